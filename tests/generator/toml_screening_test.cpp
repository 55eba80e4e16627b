// What is refused or rewritten before the TOML parser sees a text: nesting
// too deep (and what only looks like nesting: brackets, braces and dots
// inside strings and comments, numbers, nesting up to the limit), and
// characters past ASCII where the parser would look for a blank.
#include <gtest/gtest.h>

#include <string>

#include "generator/answers_file.h"
#include "generator/toml_screening.h"
#include "platform/cp437.h"

namespace {

// Joins Count copies of Piece, and gives an empty text for a Count of zero. "[a" + Repeated(".a",
// 7) + "]" is thus a table name of 8 parts, as the first part is written by hand.
std::string Repeated(const std::string& Piece, int Count) {
  std::string Text;
  for (int I = 0; I < Count; ++I) Text += Piece;
  return Text;
}

TEST(TomlNesting, TheFirstLineThatNestsTooDeeplyIsFound) {
  struct Case {
    const char* Why;
    std::string Text;
    int Line;  // 0: not too deep
  };
  // The first cases lie on either side of the limit of 8. A table name counts its parts: 8 pass, 9
  // do not. The double brackets of a table in an array count one more, so there 8 parts are too
  // many. A key counts its dots: 9 parts have 8 dots and pass, 10 have 9 and do not. Arrays over
  // several lines are told by the line of the ninth bracket. Stray closing brackets must leave the
  // depth at nothing, or the 9-part name after them would pass.
  const Case Cases[] = {
      {"the answers file's own shape", "author = \"A\"\n[[field]]\nname = \"X\"\npicture = \"!!\"\n", 0},
      {"a table name at the limit", "[a" + Repeated(".a", 7) + "]\n", 0},
      {"a table name past it", "[a" + Repeated(".a", 8) + "]\n", 1},
      {"a table of an array past it", "x = 1\n[[a" + Repeated(".a", 7) + "]]\n", 2},
      {"a dotted key at the limit", "a" + Repeated(".a", 8) + " = 1\n", 0},
      {"a dotted key past it", "\n\na" + Repeated(".a", 9) + " = 1\n", 3},
      {"dotted keys with blanks", "a . a . a . a . a . a . a . a . a . a = 1\n", 1},
      {"quoted parts of a dotted key", Repeated("\"q\".", 9) + "\"q\" = 1\n", 1},
      {"arrays past it", "x = " + Repeated("[", 9) + Repeated("]", 9) + "\n", 1},
      {"arrays over several lines", "x = [\n[\n[\n[\n[\n[\n[\n[\n[\n1]]]]]]]]]\n", 9},
      {"inline tables past it", "x = " + Repeated("{a = ", 9) + "1" + Repeated("}", 9) + "\n", 1},
      {"dots of a quoted key are one part", "\"" + Repeated("a.", 50) + "\" = 1\n", 0},
      {"brackets in strings of every kind",
       "a = \"[[[[[[[[[[\"\nb = '{{{{{{{{{{'\nc = \"\"\"\n[[[[[[[[[[\n\"\"\"\nd = '''\n{{{{{{{{{{\n'''\n", 0},
      {"an escaped quote does not end a string", "a = \"\\\"[[[[[[[[[[\"\n", 0},
      {"brackets in a comment", "# [[[[[[[[[[ {{{{{{{{{{ .........\n", 0},
      {"numbers with dots in an array", "x = [" + Repeated("1.5, ", 100) + "2.5]\n", 0},
      {"a multi-line string counts its lines", "a = \"\"\"\n\n\n\"\"\"\n[b" + Repeated(".b", 9) + "]\n", 5},
      {"closing brackets never go below nothing", Repeated("]", 20) + "\n[a" + Repeated(".a", 8) + "]\n", 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    // 0 stands for a text within the limit, so this one comparison checks the verdict and the line
    // together.
    EXPECT_EQ(generator::LineNestingDeeperThan(C.Text, 8), C.Line);
  }
}

// A text is refused with a line and a reason, taken unchanged, or taken with the character after a
// line-ending backslash rewritten as an escape.
TEST(TomlScreening, NonAsciiBlanksNeverReachTheParser) {
  struct Case {
    const char* Why;
    std::string Text;
    std::string Screened;  // empty: refused
    int Line;
    std::string What;
  };
  const std::string Outside = " stands outside a string; TOML takes it only in quotes";
  // The same character in a comment and in each of the four kinds of string, at the start of a
  // second line in the two multi-line kinds.
  const std::string Strings =
      "# \xC3\xA9\na = \"\xC3\xA9\"\nb = '\xC3\xA9'\nc = '''\n\xC3\xA9'''\nd = \"\"\"\n\xC3\xA9\"\"\"\n";
  // Places where a quote does open a string: as a key, after a dot, an equals sign, a bracket or a
  // comma, and after a comment inside an array. The date with a blank in it and the 1 with a #
  // right after it check that a comment is still known as one after a bare value.
  const std::string Nested =
      "\"\xC3\xA9\" = 1\na.\"\xC3\xA9\".b=\"\xC3\xA9\"\nc = [\"\xC3\xA9\",'\xC3\xA9', # x\n  \"\xC3\xA9\"\n  , [\"\xC3\xA9\"]]\n"
      "d = { e = \"\xC3\xA9\", f = [ { g='\xC3\xA9' } ] }\nh = 1979-05-27 07:32:00 # \xC3\xA9\ni = 1#\xC3\xA9\n"
      "[t.\"\xC3\xA9\"]\n[[j.\"\xC3\xA9\"]]\nk=\"\xC3\xA9\"\n";
  const Case Cases[] = {
      {"a bare key", "\xC3\xA9 = 1\n", "", 1, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"after a value", "a = 1\nb = 2 \xC3\xA9\n", "", 2, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"after a string", "a = \"x\"\xE2\x82\xAC\n", "", 1, "the character U+20AC (\xE2\x82\xAC)" + Outside},
      {"a table name", "\n\n[\xC3\xA9]\n", "", 3, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"in an inline table", "a = { \xC3\xA9 = 1 }\n", "", 1, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"in an array", "a = [ \xEF\xB9\xBF ]\n", "", 1, "the character U+FE7F (\xEF\xB9\xBF)" + Outside},
      {"a direction control: named by its code", "\xE2\x80\xAE = 1\n", "", 1, "the character U+202E" + Outside},
      {"a quote glued to a bare value", "a =0\"\xC3\x9C\"\n", "", 1, "the character U+00DC (\xC3\x9C)" + Outside},
      {"a literal quote glued to a word", "a = x'''\n\xC3\xA9'''\n", "", 2, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"a quote glued to a bare value", "a =0\"\xC3\x9C\"\n", "", 1, "the character U+00DC (\xC3\x9C)" + Outside},
      {"a quote after = inside a bare value", "a=+@=\"A\xEF\xB4\xBF\"\n", "", 1, "the character U+FD3F (\xEF\xB4\xBF)" + Outside},
      {"a quote after a date and a blank", "a = 1979-05-27 \"\xC3\xA9\"\n", "", 1, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"a literal quote glued to a word", "a = x'''\n\xC3\xA9'''\n", "", 2, "the character U+00E9 (\xC3\xA9)" + Outside},
      {"a backslash before a character past ASCII", "a = \"\"\"\n\\\xC3\xA9\"\"\"\n", "", 2,
       "the character U+00E9 (\xC3\xA9) follows a backslash, which escapes no such character"},
      {"a byte that is not UTF-8", "a = 1\n\xE9\n", "", 2, "byte E9 is not UTF-8"},
      {"in strings of every kind and comments: as it is", Strings, Strings, 0, ""},
      {"strings as keys, in arrays, inline tables and table names: as they are", Nested, Nested, 0, ""},
      {"a leading byte-order mark: as it is",
       "\xEF\xBB\xBF"
       "a = 1\n",
       "\xEF\xBB\xBF"
       "a = 1\n",
       0, ""},
      {"after a line-ending backslash: escaped", "a = \"\"\"x\\\n  \xC3\xA9y\"\"\"\n",
       "a = \"\"\"x\\\n  \\u00E9y\"\"\"\n", 0, ""},
      {"after a backslash, blanks and line ends: escaped", "a = \"\"\"\\ \t\r\n\n \xF0\x9F\x98\x80\"\"\"\n",
       "a = \"\"\"\\ \t\r\n\n \\U0001F600\"\"\"\n", 0, ""},
      {"an escaped backslash is no line end", "a = \"\"\"\\\\\xC3\xA9\"\"\"\n", "a = \"\"\"\\\\\xC3\xA9\"\"\"\n", 0,
       ""},
      {"closing quotes of the string's own", "a = \"\"\"x\"\"\"\"\"\nb = 1\n", "a = \"\"\"x\"\"\"\"\"\nb = 1\n", 0, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    std::string Screened, What;
    int Line = 0;
    const bool Taken = generator::ScreenTomlText(C.Text, Screened, Line, What);
    // The empty Screened is the mark of a refusal, so a case that is to be taken needs a text that
    // is not empty.
    EXPECT_EQ(Taken, !C.Screened.empty());
    if (Taken) {
      EXPECT_EQ(Screened, C.Screened);
    } else {
      // Line and What are compared for refusals only; the cases that are taken hold 0 and an empty
      // text there as fillers.
      EXPECT_EQ(Line, C.Line);
      EXPECT_EQ(What, C.What);
    }
  }
}

// The escape stands for the very character: the answer is what was written.
TEST(TomlScreening, AnEscapedCharGivesTheAnswerAsWritten) {
  generator::AnswersFile File;
  std::vector<generator::AnswersProblem> Problems;
  // The backslash drops the line end and the four blanks after it, so the two parts join without a
  // gap. The é is the first character after those blanks, which is where the screening puts an
  // escape in its place.
  generator::ReadAnswersText("author = \"\"\"Caf\\\n    \xC3\xA9 Owner\"\"\"\n", "a.toml", File, Problems);
  EXPECT_TRUE(File.Answers[0].Given);
  // The answer is held in code page 437, so it goes back to UTF-8 before it is compared with the
  // bytes written above.
  EXPECT_EQ(platform::Cp437TextToUtf8(File.Answers[0].Text), "Caf\xC3\xA9 Owner");
}

}  // namespace
