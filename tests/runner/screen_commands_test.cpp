// The screen commands as the generated programs use them, run through the
// executor: what lands on the screen, what READ and WAIT take, and the
// errors of a wrong row, picture or window.
#include <gtest/gtest.h>

#include "language/value_text.h"
#include "runner/executor.h"
#include "tests/support/script_session.h"

namespace {

class ScreenCommandsTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  runner::Session Run;

  // Programs are read once a session: each run starts a fresh one.
  void RunMain(const std::string& Source) {
    Dir.WriteFile("MAIN.PRG", Source);
    Run = runner::Session();
    runner::Executor E(Run);
    E.RunProgram("MAIN");
  }
  platform::ScriptBackend& Script() { return Session.Script(); }
  std::string Public(const std::string& Name) {
    const values::Value* V = Run.Memory.Find(Name);
    return V ? language::DisplayText(*V) : "(none)";
  }
};

TEST_F(ScreenCommandsTest, SayAndGetOnOneLineLeaveOneBlank) {
  Script().Press("\r");
  RunMain("ANSWER = \"Y\"\r\n@ 5,2 SAY \"ADD ANOTHER RECORD\"GET ANSWER PICTURE \"Y\"\r\nREAD\r\n");
  EXPECT_EQ(Script().Text(6, 1, 22), "  ADD ANOTHER RECORD Y");
  EXPECT_EQ(Script().AttrAt(6, 22), 0x70);
}

TEST_F(ScreenCommandsTest, ColourAndClearPaintTheScreen) {
  RunMain("SET COLOR TO W/B,,B\r\nCLEAR\r\n@ 2,2 SAY \"X\"\r\n");
  EXPECT_EQ(Script().AttrAt(1, 1), 0x17);
  EXPECT_EQ(Script().AttrAt(25, 80), 0x17);
  EXPECT_EQ(Script().CharAt(3, 3), 'X');
}

TEST_F(ScreenCommandsTest, WindowWritesInItsFrameClosesClean) {
  RunMain(
      "@ 7,7 SAY \"under\"\r\n"
      "WSET WINDOW PROGRAMMER TO 8,8,12,72 DOUBLE\r\n"
      "WSELECT 1\r\n"
      "WUSE PROGRAMMER\r\n"
      "@ 0,0 SAY CENTER(\"TITLE\",64)\r\n");
  EXPECT_EQ(Script().CharAt(8, 8), 0xC9);  // the double frame's corner, one cell outside
  EXPECT_EQ(Script().Text(9, 9, 64).find("TITLE"), 29u);
  Run.Display.CloseWindow(1);
  EXPECT_EQ(Script().Text(8, 8, 5), "under");
}

TEST_F(ScreenCommandsTest, ReadStoresWhatIsTyped) {
  Script().Type("ab").Press("\r");
  RunMain("X = SPACE(4)\r\n@ 1,1 GET X PICTURE \"@!\"\r\nREAD\r\nPUBLIC R\r\nR = X\r\n");
  EXPECT_EQ(Public("R"), "AB  ");
}

TEST_F(ScreenCommandsTest, WaitAndStreamOutput) {
  Script().Type("k");
  RunMain("CLEAR\r\n? \"A\", 1\r\n?? \"B\"\r\nPUBLIC K\r\nWAIT TO K\r\n");
  EXPECT_EQ(Script().Text(2, 1, 14), "A          1B ");
  EXPECT_EQ(Script().Text(3, 1, 28), "Press any key to continue...");
  EXPECT_EQ(Public("K"), "k");
}

TEST_F(ScreenCommandsTest, WrongOperandsAreRunTimeErrors) {
  struct Case {
    const char* Source;
    const char* Message;
  };
  const Case Cases[] = {
      {"@ \"A\",1 SAY \"X\"\r\n", "Data type mismatch: row must be a number"},
      {"@ 10^12,1 SAY \"X\"\r\n", "row out of range"},
      {"@ 1,1 GET NOSUCH\r\n", "Variable not found: NOSUCH"},
      {"X = 1\r\n@ 1,1 SAY X PICTURE 9\r\n", "Data type mismatch: PICTURE must be a character value"},
      {"SLEEP \"A\"\r\n", "Data type mismatch: SLEEP needs a number"},
  };
  // No key is scripted: the run stops at the dialogue, which is looked at.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Source);
    EXPECT_THROW(RunMain(C.Source), platform::ScriptExhausted);
    EXPECT_EQ(Script().RowText(23).substr(0, std::string(C.Message).size()), C.Message);
  }
  EXPECT_THROW(RunMain("WUSE NOSUCH\r\n"), platform::ScriptExhausted);
  EXPECT_EQ(Script().RowText(24).substr(0, 26), "MAIN.PRG line 1: WUSE NOSU");
}

}  // namespace

namespace {

// Lines no generated program holds, each ignored after its error if it has
// one: none may crash or leave the screen unusable for the next.
TEST_F(ScreenCommandsTest, HostileLinesAreErrorsAtWorst) {
  const char* Lines[] = {
      "WSELECT 99",
      "WSELECT -1",
      "WSET WINDOW W TO -5,-5,500,500 DOUBLE",
      "WSET WINDOW V TO 5,5,2,2",
      "WUSE W TITLE REPLICATE(\"T\", 300) RIGHT",
      "WUSE V",
      "@ -3,-3 SAY \"X\"",
      "@ 999,999 TO -999,-999 DOUBLE",
      "@ 0,0 CLEAR TO 999,999",
      "@ 24,79 SAY REPLICATE(\"Z\", 200)",
      "WSET SIZE TO 1,1,1,1",
      "WCLOSE -1",
      "WCLOSE 999",
      "SET COLOR TO X/Y,Q",
      "X = SPACE(300)",
      "@ 10,70 GET X PICTURE \"@S200\"",
      "? REPLICATE(\"LONG \", 5000)",
      "CLEAR ALL",
  };
  std::string Source;
  for (const char* Line : Lines) Source += std::string(Line) + "\r\n";
  Source += "PUBLIC R\r\nR = \"end\"\r\n";
  for (int I = 0; I < 40; ++I) Script().Type("I");
  RunMain(Source);
  EXPECT_EQ(Public("R"), "end");
}

}  // namespace
