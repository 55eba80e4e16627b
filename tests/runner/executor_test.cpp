// Running programs: control flow, memory variables and their scope, macros,
// DO, and the run-time error dialogue with Ignore and Cancel.
#include <gtest/gtest.h>

#include "language/value_text.h"
#include "runner/error_dialogue.h"
#include "runner/executor.h"
#include "tests/support/script_session.h"

namespace {

class ExecutorTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  std::unique_ptr<runner::Session> Fresh = std::make_unique<runner::Session>();
  // Must be declared after Fresh, to which it is bound. RunMain assigns a new Session into the
  // same object instead of replacing the pointer, so this reference stays valid from run to run.
  runner::Session& Run = *Fresh;

  // Writes the program files, runs MAIN.PRG in a fresh session (programs
  // are read once a session); the result is the public variable R.
  void RunMain(const std::string& Source) {
    Dir.WriteFile("MAIN.PRG", "PUBLIC R\r\nR = \"\"\r\n" + Source);
    *Fresh = runner::Session();
    runner::Executor E(Run);
    E.RunProgram("MAIN");
  }
  std::string Result() {
    const values::Value* V = Run.Memory.Find("R");
    return V ? language::DisplayText(*V) : "(released)";
  }
};

TEST_F(ExecutorTest, ControlFlowFollowsTheBlocks) {
  struct Case {
    const char* Source;
    const char* Expected;
  };
  const Case Cases[] = {
      {"IF .T.\nR = \"yes\"\nELSE\nR = \"no\"\nENDIF\n", "yes"},
      {"IF .F.\nR = \"yes\"\nELSE\nR = \"no\"\nENDIF\n", "no"},
      {"IF .F.\nR = \"yes\"\nENDIF\nR = R + \"after\"\n", "after"},
      {"N = 0\nDO WHILE N < 5\nN = N + 1\nR = R + \"x\"\nENDDO\n", "xxxxx"},
      {"N = 0\nDO WHILE .T.\nN = N + 1\nIF N > 3\nEXIT\nENDIF\nR = R + \"x\"\nENDDO (ENDS DO WHILE)\n", "xxx"},
      {"N = 0\nDO WHILE N < 4\nN = N + 1\nIF N = 2\nLOOP\nENDIF\nR = R + STR(N,1)\nENDDO\n", "134"},
      {"C = \"B\"\nDO CASE\nCASE C = \"A\"\nR = \"a\"\nCASE C = \"B\"\nR = \"b\"\nCASE C = \"B\"\nR = \"again\"\n"
       "OTHERWISE\nR = \"other\"\n   ENDCASE\n",
       "b"},
      {"C = \"Z\"\nDO CASE\nCASE C = \"A\"\nR = \"a\"\nOTHERWISE\nR = \"other\"\nENDCASE\n", "other"},
      {"C = \"Z\"\nDO CASE\nCASE C = \"A\"\nR = \"a\"\nENDCASE\nR = R + \"end\"\n", "end"},
      {"STORE .F. TO LOOPIT\nDO WHILE .NOT. LOOPIT\nDO CASE\nCASE .T.\nSTORE .T. TO LOOPIT\nR = "
       "\"out\"\nENDCASE\nENDDO\n",
       "out"},
      {"R = \"before\"\nRETURN\nR = \"after\"\n", "before"},
      {"STORE \"Y\" TO A, B\nR = A + B\n", "YY"},
      {"indexchang = \"Y\"\nR = INDEXCHANG\n", "Y"},
      {"SET EXACT ON\nR = IIF(\"ABC\" = \"A\", \"prefix\", \"exact\")\nSET EXACT OFF\n"
       "R = R + IIF(\"ABC\" = \"A\", \"prefix\", \"exact\")\n",
       "exactprefix"},
      {"X = 1\nRELEASE X\nR = TYPE(\"X\")\n", "U"},
      {"X = 1\nY = 2\nRELEASE ALL\nR = TYPE(\"X\") + TYPE(\"Y\") + TYPE(\"R\")\n", "UUC"},
      {"STOR 5 TO N\nDO WHIL N > 3\nN = N - 1\nENDD\nR = STR(N, 1)\n", "3"},
      // a quote in the remark after a closer is no string left open
      {"N = 0\nDO WHILE N < 3\nN = N + 1\nIF N > 1\nR = R + \"x\"\nENDIF \"unclosed\nDO CASE\nCASE N = 2\n"
       "R = R + \"2\"\nENDCASE it's\nENDDO (it's the main loop)\nR = R + \"end\"\n",
       "x2xend"},
      // The branch that ran ends at the next CASE, OTHERWISE or ELSE, which
      // only passes control on: its text is never read, so no dialogue comes.
      {"DO CASE\nCASE .T.\nR = R + \"a\"\nCASE 1 +\nR = R + \"b\"\nENDCASE\n", "a"},
      {"DO CASE\nCASE .T.\nR = R + \"a\"\nOTHERWISE AT ALL\nR = R + \"b\"\nENDCASE\n", "a"},
      {"IF .T.\nR = R + \"a\"\nELSE IF\nR = R + \"b\"\nENDIF\n", "a"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Source);
    RunMain(C.Source);
    EXPECT_EQ(Result(), C.Expected);
  }
}

TEST_F(ExecutorTest, VariablesBelongToTheirProgram) {
  Dir.WriteFile("SUB.PRG",
                "R = R + SEEN\r\n"   // the caller's variable is seen
                "OWN = \"own\"\r\n"  // released at the return
                "PRIVATE SEEN\r\n"
                "SEEN = \"hidden\"\r\n"  // the caller's SEEN stays as it was
                "R = R + SEEN\r\n");
  // The four parts in order: SUB reads the caller's SEEN, then its own private one, MAIN finds its
  // value unchanged, and OWN is undefined after the return.
  RunMain("SEEN = \"seen\"\nDO SUB\nR = R + SEEN + TYPE(\"OWN\")\n");
  EXPECT_EQ(Result(), "seenhiddenseenU");
  // MAIN's own variables are gone once it returned; the public one stays.
  EXPECT_EQ(Run.Memory.Find("SEEN"), nullptr);
}

TEST_F(ExecutorTest, DoFindsTheFileAsGenformDoes) {
  Dir.WriteFile("CLIEADD.PRG", "R = R + \"add\"\r\n");
  Dir.WriteFile("cliesub.prg", "R = R + \"sub\"\r\n");
  // The three calls cover a name with its extension, a lower-case name for an upper-case file, and
  // the reverse.
  RunMain("DO CLIEADD.PRG\nDO clieadd\nDO CLIESUB\n");
  EXPECT_EQ(Result(), "addaddsub");
}

TEST_F(ExecutorTest, MacrosAreSubstitutedWhenTheLineRuns) {
  // Y is 1+2 plus LEN(R), and R holds 13 characters with its trailing blank, so 16. An ampersand
  // before a blank is plain text, and an unknown name inside a string stays as written; outside a
  // string it is an error.
  RunMain(
      "INDEXKEY = \"LEN(R)\"\nX = \"1+2\"\nR = \"SMITH & SONS \"\nY = &X + &INDEXKEY\nR = R + STR(Y,2)\n"
      "T = \"&NOSUCH\"\nR = R + T\n");
  EXPECT_EQ(Result(), "SMITH & SONS 16&NOSUCH");
}

// A macro in a block word that only passes control on is never worked out.
TEST_F(ExecutorTest, MacrosInPassingWordsAreNotWorkedOut) {
  RunMain(
      "C = \"A\"\nDO CASE\nCASE C = \"A\"\nR = \"a\"\nCASE &NOSUCH\nR = \"b\"\nENDCASE\n"
      "N = 0\nDO WHILE N < 2\nN = N + 1\nENDDO &NOSUCH remark\nR = R + STR(N,1)\n");
  EXPECT_EQ(Result(), "a2");
}

// A word out of place among the blocks is still an error when it is reached:
// here the ENDDO that closes over an IF never closed (both ignored).
TEST_F(ExecutorTest, AMisplacedBlockWordIsAnErrorWhenReached) {
  Session.Script().Type("II");
  RunMain("DO WHILE .T.\nIF .F.\nENDDO\nR = R + \"after\"\n");
  EXPECT_EQ(Result(), "after");
}

TEST_F(ExecutorTest, ClearAllReleasesEveryVariable) {
  // R goes too, though it is public. Without the second PUBLIC the new R would belong to MAIN and
  // be released when it returns.
  RunMain("X = 1\nCLEAR ALL\nPUBLIC R\nR = TYPE(\"X\")\n");
  EXPECT_EQ(Result(), "U");
}

TEST_F(ExecutorTest, QuitEndsTheRunAtOnce) {
  try {
    RunMain("R = \"before\"\nQUIT\nR = \"after\"\n");
    FAIL() << "QUIT did not end the run";
  } catch (const runner::RunEnded& End) {
    EXPECT_EQ(End.Status, 0);
  }
  EXPECT_EQ(Result(), "before");
}

TEST_F(ExecutorTest, TheDialogueShowsTheErrorAndWaits) {
  // The dialogue uses up this key and then finds the script empty. The exception leaves it on the
  // screen, where its rows can be read.
  Session.Script().Type("x");  // not an answer: a beep, and the dialogue stays
  EXPECT_THROW(RunMain("R = \"before\"\nX = 1 / 0\nR = \"after\"\n"), platform::ScriptExhausted);
  const platform::ScriptBackend& S = Session.Script();
  EXPECT_EQ(S.RowText(23).substr(0, 16), "Division by zero");
  EXPECT_EQ(S.RowText(24).substr(0, 28), "MAIN.PRG line 4: X = 1 / 0  ");
  EXPECT_EQ(S.RowText(25).substr(0, 24), "Cancel or Ignore? (C/I) ");
  EXPECT_EQ(S.AttrAt(23, 1), 0x07);
  EXPECT_EQ(S.BeepCount(), 1);
  EXPECT_EQ(Result(), "before");
}

// The print program prints under SET CONSOLE OFF: its errors must still be seen.
TEST_F(ExecutorTest, TheDialogueIsDrawnUnderConsoleOff) {
  Session.Script().Type("i");
  RunMain("SET CONSOLE OFF\nX = NOSUCH\nR = \"after\"\n");
  EXPECT_EQ(Result(), "after");
  Session.Script().Type("x");
  EXPECT_THROW(RunMain("SET CONSOLE OFF\nX = 1 / 0\n"), platform::ScriptExhausted);
  EXPECT_EQ(Session.Script().RowText(23).substr(0, 16), "Division by zero");
  EXPECT_EQ(Session.Script().RowText(25).substr(0, 24), "Cancel or Ignore? (C/I) ");
}

TEST_F(ExecutorTest, IgnoreGoesOnAndRestoresTheScreen) {
  Session.Script().Type("i");
  // Q and Z lie on rows the dialogue draws over. ScreenCell counts from 0 and RowText from 1, so
  // the dialogue's rows 23 to 25 are 22 to 24 here. Cell 23,0 would still hold the M of MAIN.PRG
  // if the screen were not restored.
  RunMain("@ 22,5 SAY \"Q\"\n@ 24,79 SAY \"Z\"\nR = \"before\"\nX = NOSUCH\nR = R + \"after\"\n");
  EXPECT_EQ(Result(), "beforeafter");
  EXPECT_EQ(platform::ScreenCell(22, 5).Char, 'Q');
  EXPECT_EQ(platform::ScreenCell(24, 79).Char, 'Z');
  EXPECT_EQ(platform::ScreenCell(23, 0).Char, ' ');
}

TEST_F(ExecutorTest, IgnoredConditionsCountAsFalse) {
  struct Case {
    const char* Source;
    const char* Expected;
  };
  const Case Cases[] = {
      {"IF 1/0 = 1\nR = \"then\"\nELSE\nR = \"else\"\nENDIF\n", "else"},
      {"IF NOSUCH\nR = \"then\"\nENDIF\nR = R + \"end\"\n", "end"},
      {"IF 1\nR = \"then\"\nENDIF\nR = R + \"end\"\n", "end"},
      {"DO WHILE NOSUCH\nR = \"body\"\nENDDO\nR = R + \"end\"\n", "end"},
      {"DO CASE\nCASE NOSUCH\nR = \"first\"\nCASE .T.\nR = \"second\"\nENDCASE\n", "second"},
      // a condition that cannot even be read counts as false as well
      {"IF CENTER(\"THE \"BEST\" QUOTES\")\nR = \"then\"\nELSE\nR = \"else\"\nENDIF\n", "else"},
      {"DO WHILE 1 +\nR = \"body\"\nENDDO\nR = R + \"end\"\n", "end"},
      {"DO CASE\nCASE \"A\"B\"\nR = \"first\"\nOTHERWISE\nR = \"other\"\nENDCASE\n", "other"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Source);
    // One answer per case: a condition evaluated twice, or a second error in the block, would find
    // no key and throw.
    Session.Script().Type("I");
    RunMain(C.Source);
    EXPECT_EQ(Result(), C.Expected);
  }
}

TEST_F(ExecutorTest, CancelEndsWithStatusOneAndTheMessage) {
  const char* Keys[] = {"C", "c"};
  for (const char* Key : Keys) {
    Session.Script().Type(Key);
    try {
      RunMain("X = 1\nFROBNICATE THE DATA\nR = \"after\"\n");
      FAIL() << "Cancel did not end the run";
    } catch (const runner::RunEnded& End) {
      EXPECT_EQ(End.Status, 1);
      EXPECT_EQ(End.Message, "MAIN.PRG:4: UNRECOGNIZED COMMAND VERB: FROBNICATE THE DATA");
    }
  }
  // Esc cancels just as C does.
  Session.Script().Type("\x1b");  // Esc
  EXPECT_THROW(RunMain("X = \"A\" + 1\n"), runner::RunEnded);
}

TEST_F(ExecutorTest, EveryLineThatCannotRunIsAnError) {
  // Among these are blocks without their other half, a macro that leaves an expression incomplete,
  // one that yields a block word, and a line that grows to over 80,000 characters when Y is put in
  // twice.
  const char* Sources[] = {
      "@ 0,0 SAY CENTER(\"THE \"BEST\" QUOTES\",64)\n",
      "DO NOSUCH\n",
      "IF .T.\nR = 1\n",
      "ENDDO\n",
      "X = &NOSUCH\n",
      "Y = \"1+\"\nX = &Y\n",
      "Y = \"ENDIF\"\n&Y\n",
      "DO MAIN WITH 1\n",
      "SPACE(10)\n",
      "Y = SPACE(40000)\nX = \"&Y&Y\"\n",
  };
  for (const char* Source : Sources) {
    SCOPED_TRACE(Source);
    Session.Script().Type("C");
    try {
      RunMain(Source);
      // ADD_FAILURE, unlike FAIL, does not return, so the remaining sources are still tried.
      ADD_FAILURE() << "ran without an error";
    } catch (const runner::RunEnded& End) {
      EXPECT_EQ(End.Status, 1);
    }
  }
}

TEST_F(ExecutorTest, DeepDoIsAnErrorNotACrash) {
  Dir.WriteFile("SELF.PRG", "DO SELF\r\n");
  // A single answer is enough: only the innermost DO fails, Ignore skips it, and each level above
  // returns normally until MAIN goes on.
  Session.Script().Type("I");
  RunMain("DO SELF\nR = \"back\"\n");
  EXPECT_EQ(Result(), "back");
}

}  // namespace
