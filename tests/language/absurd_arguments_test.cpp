// Every function and operator with absurd arguments, as a user may type them
// into an index or filter expression: each is a value or one clear error,
// never a crash, an infinity or NaN shown as a number, or undefined behaviour
// (the sanitizer build runs these).
#include <gtest/gtest.h>

#include <string>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "language/value_text.h"
#include "tests/language/test_environment.h"

namespace {

using values::Value;

std::string Nines(int Count) { return std::string(static_cast<size_t>(Count), '9'); }

// "TYPE:text" as ? shows it, numbers without their padding and character
// values cut to 40 bytes with their length; or "error: message".
std::string Outcome(const std::string& Text) {
  // A new environment for every call keeps the rows independent of each other.
  language_test::TestEnvironment Env;
  try {
    // Parsing and evaluation share one try block, so a literal that is refused while parsing and a
    // value that is refused later are reported in the same form.
    const Value V = language::Evaluate(*language::ParseExpressionText(Text), Env);
    std::string Shown = language::DisplayText(V);
    // The text of a number must hold something other than blanks, or substr would throw
    // out_of_range here.
    if (V.Type == values::ValueType::Numeric) Shown = Shown.substr(Shown.find_first_not_of(' '));
    // A string of 65,535 bytes is thus reported as its first 40 bytes followed by "...(65535)".
    if (V.Type == values::ValueType::Character && Shown.size() > 40)
      Shown = Shown.substr(0, 40) + "...(" + std::to_string(Shown.size()) + ")";
    return language::TypeLetter(V.Type) + ":" + Shown;
  } catch (const language::LanguageError& E) {
    // Any other kind of exception is not caught and fails the test, which is how "one clear error"
    // is enforced.
    return std::string("error: ") + E.what();
  }
}

struct Case {
  std::string Expression;
  // A row with just "C:" asks for a character value whatever its text; "C:abc" also fixes how the
  // text begins.
  std::string Expected;  // a prefix of the outcome
};

TEST(AbsurdArguments, GiveAValueOrOneError) {
  // Huge counts and positions are brought into the range of the string before use. STUFF at 10^300
  // appends, giving "abcx"; from -(10^20) with a length of 10^20 it replaces the whole string,
  // giving "x"; at 2 with 10^19 it keeps "a" and gives "ax". Growing a string past 65,535 bytes is
  // an error instead, though 10^300 copies of an empty string are still empty. STR fills its width
  // with asterisks when the number does not fit, and VAL stops at the "e" of "1e999". TYPE answers
  // "U" for 300 nested parentheses, because the nesting bound refuses them.
  const Case Cases[] = {
      {"SPACE(-1)", "C:"},
      {"SPACE(0.5)", "C:"},
      {"SPACE(10^9)", "error: String longer than 65,535 bytes"},
      {"SPACE(10^300)", "error: String longer than 65,535 bytes"},
      {"SPACE(-(10^300))", "C:"},
      {"REPLICATE(\"x\", 10^9)", "error: String longer than 65,535 bytes"},
      {"REPLICATE(\"\", 10^300)", "C:"},
      {"REPLICATE(\"x\", -(10^20))", "C:"},
      {"SUBSTR(\"abc\", -1)", "C:"},
      {"SUBSTR(\"abc\", 0, 2)", "C:"},
      {"SUBSTR(\"abc\", 10^19)", "C:"},
      {"SUBSTR(\"abc\", 2, 10^20)", "C:bc"},
      {"SUBSTR(\"abc\", -(10^300), 10^300)", "C:"},
      {"SUBSTR(\"abc\", 2, -1)", "C:"},
      {"LEFT(\"abc\", 10^300)", "C:abc"},
      {"LEFT(\"abc\", -(10^300))", "C:"},
      {"RIGHT(\"abc\", 10^300)", "C:abc"},
      {"RIGHT(\"abc\", -(10^20))", "C:"},
      {"STUFF(\"abc\", 10^300, 10^300, \"x\")", "C:abcx"},
      {"STUFF(\"abc\", -(10^20), 10^20, \"x\")", "C:x"},
      {"STUFF(\"abc\", 2, 10^19, \"x\")", "C:ax"},
      {"STUFF(SPACE(65535), 1, 0, \"x\")", "error: String longer than 65,535 bytes"},
      {"STR(10^300, 400)", "error: STR() needs a length from 1 to 255"},
      {"STR(1, 10^300)", "error: STR() needs a length from 1 to 255"},
      {"STR(1, -5)", "error: STR() needs a length from 1 to 255"},
      {"STR(10^300)", "C:**********"},
      {"STR(-(10^300), 20, 5)", "C:********************"},
      {"STR(1.5, 10, -(10^20))", "C:         2"},
      {"STR(1, 255, 300)", "C:    "},
      {"CHR(300)", "error: CHR() needs a code from 0 to 255"},
      {"CHR(-1)", "error: CHR() needs a code from 0 to 255"},
      {"CHR(10^300)", "error: CHR() needs a code from 0 to 255"},
      {"CTOD(\"99/99/99\")", "D:  /  /  "},
      {"CTOD(\"02/30/00\")", "D:  /  /  "},
      {"CTOD(\"-1/-1/-1\")", "D:  /  /  "},
      {"CTOD(\"12/31/\" + REPLICATE(\"9\", 400))", "D:  /  /  "},
      {"CTOD(SPACE(65535))", "D:  /  /  "},
      {"CTOD(\"12/31/9999\") + 1", "error: Date out of range"},
      {"CTOD(\"12/31/99\") + 10^300", "error: Date out of range"},
      {"CTOD(\"12/31/99\") - 10^20", "error: Date out of range"},
      {"CTOD(\"01/01/1900\") - 730000", "error: Date out of range"},
      {"CTOD(\"\") + 1", "error: Date out of range"},
      {"CDOW(CTOD(\"\"))", "C:"},
      {"MOD(1, 0)", "error: Division by zero"},
      {"MOD(-7, 0.0)", "error: Division by zero"},
      {"MOD(10^300, 3)", "N:0"},
      {"0 / 0", "error: Division by zero"},
      {"0 ^ -1", "error: Division by zero"},
      {"SQRT(-1)", "error: SQRT() of a negative number"},
      {"INT(SQRT(-1))", "error: SQRT() of a negative number"},
      {"SQRT(10^300 * 10^300)", "error: Numeric overflow"},
      {"2 ** (10^300)", "error: Numeric overflow"},
      {"(-8) ^ (1/3)", "error: Power of a negative number to a fraction"},
      {"ROUND(1.5, -(10^20))", "N:0"},
      {"VAL(\"1e999\")", "N:1"},
      {"VAL(\"nan\")", "N:0"},
      {"VAL(\"inf\")", "N:0"},
      {"VAL(REPLICATE(\"9\", 400))", "N:0"},
      {"CENTER(\"abc\", 10^19)", "error: String longer than 65,535 bytes"},
      {"CENTER(\"abc\", -(10^19))", "C:"},
      {"TYPE(REPLICATE(\"(\", 300) + \"1\" + REPLICATE(\")\", 300))", "C:U"},
      {"TYPE(SPACE(65535))", "C:U"},
      {"AT(SPACE(65535), SPACE(65535))", "N:1"},
      // A numeric literal too long for a double, and a string literal over
      // the bound that every worked-out string keeps.
      {Nines(400), "error: Numeric overflow"},
      {"-" + Nines(400), "error: Numeric overflow"},
      {"MOD(" + Nines(400) + ", 3)", "error: Numeric overflow"},
      {"INT(" + Nines(400) + ")", "error: Numeric overflow"},
      {"\"" + std::string(65536, 'a') + "\"", "error: String longer than 65,535 bytes"},
      {"LEN(\"" + std::string(65535, 'a') + "\")", "N:65535"},
  };
  for (const Case& C : Cases) {
    // Some expressions are over 65,000 characters long, so the trace shows the beginning only.
    SCOPED_TRACE(C.Expression.substr(0, 80));
    const std::string Got = Outcome(C.Expression);
    // An outcome shorter than the expected prefix compares unequal without an exception, since
    // substr from position 0 stops at the end of the text.
    EXPECT_EQ(Got.substr(0, C.Expected.size()), C.Expected) << Got.substr(0, 200);
  }
}

}  // namespace
