// What a message on standard error shows of a value from outside: nothing a
// terminal takes as a command, nothing that reorders or breaks the line, and
// no more than a line's worth.
#include <gtest/gtest.h>

#include <string>

#include "platform/messages.h"

namespace {

TEST(ShownValue, ControlsBidiMarksAndStrayBytesAreEscaped) {
  struct Case {
    const char* Why;
    std::string Value, Shown;
  };
  const Case Cases[] = {
      {"plain text stays", "CLIENTS.toml", "CLIENTS.toml"},
      {"letters of any script stay", "\u00e9cran \u65e5\u672c.toml", "\u00e9cran \u65e5\u672c.toml"},
      {"a window title (OSC)", "evil\x1b]0;PWNED\a.toml", "evil\\u001B]0;PWNED\\u0007.toml"},
      {"a screen clear (CSI)", "\x1b[2J", "\\u001B[2J"},
      {"line ends", "a\nb\rc", "a\\u000Ab\\u000Dc"},
      {"DEL and a C1 control", "\x7f\u009b", "\\u007F\\u009B"},
      {"a right-to-left override", "gpj.\u202eexe", "gpj.\\u202Eexe"},
      {"isolates and marks", "\u2066\u2067\u2068\u2069\u200e\u200f\u061c",
       "\\u2066\\u2067\\u2068\\u2069\\u200E\\u200F\\u061C"},
      {"line and paragraph separators", "\u2028\u2029", "\\u2028\\u2029"},
      {"bytes that are not UTF-8", "caf\xe9 \xc3", "caf\\xE9 \\xC3"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(platform::ShownValue(C.Value), C.Shown);
    EXPECT_EQ(platform::EscapeText(C.Value), C.Shown);
    // The backslash is not escaped itself, so a value that has been through ShownValue can go into
    // a MessageLine, which escapes again, without changing.
    EXPECT_EQ(platform::EscapeText(C.Shown), C.Shown) << "escaped text escapes to itself";
  }
}

TEST(ShownValue, LongValueIsCutAtEightyNeverInsideAnEscape) {
  struct Case {
    const char* Why;
    std::string Value, Shown;
  };
  const std::string Eighty(80, 'x');
  const Case Cases[] = {
      {"eighty characters stay whole", Eighty, Eighty},
      {"one more is cut", Eighty + "y", Eighty + "..."},
      {"fifty megabytes are cut", std::string(50 << 20, 'z'), std::string(80, 'z') + "..."},
      {"letters of more than one byte count one each",
       std::string(40, 'a') +
           [] {
             std::string E;
             // With the 40 a's this makes 81 characters in 122 bytes; a limit counted in bytes
             // would cut sooner.
             for (int I = 0; I < 41; ++I) E += "\u00e9";
             return E;
           }(),
       std::string(40, 'a') +
           [] {
             std::string E;
             for (int I = 0; I < 40; ++I) E += "\u00e9";
             return E;
           }() +
           "..."},
      {"an escape that would pass the limit is left out whole", std::string(78, 'x') + "\x1b",
       std::string(78, 'x') + "..."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(platform::ShownValue(C.Value), C.Shown);
  }
}

TEST(MessageLine, StartsWithProgramsNameAndIsEscapedWhole) {
  // The name is kept outside the test and must be set before the lines are made.
  platform::SetProgramName("genform");
  EXPECT_EQ(platform::MessageLine("x.toml: cannot be read"), "genform: x.toml: cannot be read");
  EXPECT_EQ(platform::MessageLine("a\x1b[2Jb"), "genform: a\\u001B[2Jb");
}

}  // namespace
