// Hostile and careless program text: every line that cannot run is the error
// dialogue (here answered with Cancel, status 1), never a crash, an abort, a
// stack overflow or a hang. Each row is one program that once found, or could
// find, a fault.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "tests/runner/attack_fixture.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/script_session.h"

namespace {

// Zero or negative Times gives an empty string. The deep rows put one call on each side of a core,
// so that Repeat("(", 10000) + "1" + Repeat(")", 10000) nests ten thousand levels around a single
// 1.
std::string Repeat(const std::string& Piece, int Times) {
  std::string Out;
  for (int I = 0; I < Times; ++I) Out += Piece;
  return Out;
}

using attack_fixture::Ending;

struct AttackCase {
  // Goes into the test's name, where gtest accepts only letters, digits and underscores and no two
  // names alike.
  const char* Name;
  // A function, not a string, so that a program is built when its own test runs and freed after
  // it: HugeLine alone is over two million bytes, and MegabyteProgram is 150000 lines of 7 bytes,
  // or 1050000. Copying the table for gtest then copies no program text.
  std::function<std::string()> Source;
  // Normal is as strict as Cancelled: rows of odd but legal text fail when the runner refuses too
  // much.
  Ending Expected;
};

// Neighbouring rows show where a limit lies, so a changed limit must still suit both sides.
// Nesting ten thousand deep is refused, but a chain as long (DeepPower, LongSum) runs. A string of
// 65535 characters is accepted in ReplaceHuge and one of 70000 refused in SpacePastLimit;
// ReplicatePastLimit asks for 40000 copies of two characters, 80000 in all. DoublingLoop has 2 to
// the n characters after n rounds, so it must stop by the seventeenth, at 131072. NulBytes passes
// its length, as a string made from the pointer alone would end at the first NUL.
const AttackCase Cases[] = {
    {"DeepIf", [] { return Repeat("IF .T.\r\n", 10000) + Repeat("ENDIF\r\n", 10000); }, Ending::Cancelled},
    {"DeepDoWhile", [] { return Repeat("DO WHILE .T.\r\n", 10000) + Repeat("ENDDO\r\n", 10000); }, Ending::Cancelled},
    {"DeepDoCase", [] { return Repeat("DO CASE\r\nCASE .T.\r\n", 10000) + Repeat("ENDCASE\r\n", 10000); },
     Ending::Cancelled},
    {"DeepParentheses", [] { return "X = " + Repeat("(", 10000) + "1" + Repeat(")", 10000) + "\r\n"; },
     Ending::Cancelled},
    {"DeepUnaryMinus", [] { return "X = " + Repeat("-", 10000) + "1\r\n"; }, Ending::Cancelled},
    {"DeepUnaryPlus", [] { return "X = " + Repeat("+", 10000) + "1\r\n"; }, Ending::Cancelled},
    {"DeepNot", [] { return "X = " + Repeat(".NOT. ", 10000) + ".T.\r\n"; }, Ending::Cancelled},
    {"DeepCalls", [] { return "X = " + Repeat("ABS(", 10000) + "1" + Repeat(")", 10000) + "\r\n"; }, Ending::Cancelled},
    {"DeepPower", [] { return "X = 1" + Repeat("^1", 10000) + "\r\n"; }, Ending::Normal},
    {"LongSum", [] { return "X = 1" + Repeat("+1", 100000) + "\r\n"; }, Ending::Normal},
    {"HugeLine", [] { return "X = \"" + std::string(2000000, 'a') + "\"\r\n"; }, Ending::Cancelled},
    {"HugeNumber", [] { return "X = " + std::string(400, '9') + "\r\nY = MOD(X, 3)\r\n"; }, Ending::Cancelled},
    {"JoinPastLimit", [] { return "X = SPACE(40000) + SPACE(40000)\r\n"; }, Ending::Cancelled},
    {"ReplicatePastLimit", [] { return "X = REPLICATE(\"ab\", 40000)\r\n"; }, Ending::Cancelled},
    {"SpacePastLimit", [] { return "X = SPACE(70000)\r\n"; }, Ending::Cancelled},
    {"SpaceHuge", [] { return "X = SPACE(1E9)\r\n"; }, Ending::Cancelled},
    {"SpaceHugerThanInt", [] { return "X = SPACE(1E300)\r\n"; }, Ending::Cancelled},
    {"ReplicateHuge", [] { return "X = REPLICATE(\"x\", 1E9)\r\n"; }, Ending::Cancelled},
    {"DoublingLoop", [] { return "X = \"x\"\r\nDO WHILE .T.\r\nX = X + X\r\nENDDO\r\n"; }, Ending::Cancelled},
    {"MacroYieldsMacro", [] { return "A = \"&B\"\r\nB = \"&A\"\r\nX = &A\r\n"; }, Ending::Cancelled},
    {"MacroOfItself", [] { return "A = \"&A\"\r\nX = \"&A&A&A\"\r\n&A\r\n"; }, Ending::Cancelled},
    {"MacroAtLineEnd", [] { return "X = 1 &\r\n"; }, Ending::Cancelled},
    {"MacroAlone", [] { return "&\r\n"; }, Ending::Cancelled},
    {"MacroDotAlone", [] { return "&.\r\n"; }, Ending::Cancelled},
    {"MacroGrowing",
     [] { return "A = \"&A&A\"\r\nN = 0\r\nDO WHILE N < 40\r\nA = \"&A&A\"\r\nN = N + 1\r\nENDDO\r\n"; },
     Ending::Cancelled},
    {"UnterminatedString", [] { return "X = \"abc\r\n"; }, Ending::Cancelled},
    {"UnterminatedBracketString", [] { return "X = [abc\r\n"; }, Ending::Cancelled},
    {"UnterminatedParenthesis", [] { return "X = (1 + (2\r\n"; }, Ending::Cancelled},
    {"StrayCloser", [] { return "X = 1)\r\n"; }, Ending::Cancelled},
    {"NulBytes", [] { return std::string("X = \"a\0b\"\r\nY\0 = 1\r\n\0\0\0\r\n", 22); }, Ending::Cancelled},
    {"CarriageReturnsAlone", [] { return "X = 1\rY = 2\rZ = X + Y\r"; }, Ending::Normal},
    {"OnlyContinuations", [] { return Repeat(";\r\n", 10000); }, Ending::Normal},
    {"ContinuationAtEnd", [] { return "X = 1 + ;"; }, Ending::Cancelled},
    {"ManyContinuations", [] { return "X = 1" + Repeat(" + ;\r\n1", 20000) + "\r\n"; }, Ending::Normal},
    {"MegabyteProgram", [] { return Repeat("X = 1\r\n", 150000); }, Ending::Normal},
    {"ReturnAtTop", [] { return "RETURN\r\nRETURN\r\n"; }, Ending::Normal},
    {"ExitOutsideLoop", [] { return "EXIT\r\n"; }, Ending::Cancelled},
    {"LoopOutsideLoop", [] { return "LOOP\r\n"; }, Ending::Cancelled},
    {"EnddoWithoutDo", [] { return "ENDDO\r\n"; }, Ending::Cancelled},
    {"EndifWithoutIf", [] { return "ENDIF\r\n"; }, Ending::Cancelled},
    {"ElseWithoutIf", [] { return "ELSE\r\n"; }, Ending::Cancelled},
    {"CaseOutsideDoCase", [] { return "CASE .T.\r\n"; }, Ending::Cancelled},
    {"OtherwiseOutsideDoCase", [] { return "OTHERWISE\r\n"; }, Ending::Cancelled},
    {"EndcaseWithoutDoCase", [] { return "ENDCASE\r\n"; }, Ending::Cancelled},
    {"CommandsBeforeFirstCase", [] { return "DO CASE\r\nX = 1\r\nCASE .T.\r\nENDCASE\r\n"; }, Ending::Normal},
    {"CrossedBlocks", [] { return "IF .T.\r\nDO WHILE .T.\r\nENDIF\r\nENDDO\r\n"; }, Ending::Cancelled},
    {"DoMissingFile", [] { return "DO NOSUCHFILE\r\n"; }, Ending::Cancelled},
    {"DoDirectory", [] { return "DO ADIR\r\n"; }, Ending::Cancelled},
    {"DoFifo", [] { return "DO AFIFO\r\n"; }, Ending::Cancelled},
    {"DoItself", [] { return "DO MAIN\r\n"; }, Ending::Cancelled},
    {"DoEmptyName", [] { return "DO\r\n"; }, Ending::Cancelled},
    {"DoWhileWithoutCondition", [] { return "DO WHILE\r\nENDDO\r\n"; }, Ending::Cancelled},
    {"IfWithoutCondition", [] { return "IF\r\nENDIF\r\n"; }, Ending::Cancelled},
    {"NumericCondition", [] { return "IF 1\r\nENDIF\r\n"; }, Ending::Cancelled},
    {"StoreWithoutTarget", [] { return "STORE 1 TO\r\n"; }, Ending::Cancelled},
    {"AssignNothing", [] { return "X =\r\n"; }, Ending::Cancelled},
    {"MacroEmptyGet", [] { return "V = \"\"\r\n@ 1,1 GET &V\r\nREAD\r\n"; }, Ending::Cancelled},
    {"MacroEmptyStore", [] { return "V = \"\"\r\nSTORE 1 TO &V\r\n"; }, Ending::Cancelled},
    {"MacroEmptyDo", [] { return "V = \"\"\r\nDO &V\r\n"; }, Ending::Cancelled},
    {"MacroIf", [] { return "V = \"IF\"\r\n&V .T.\r\nX = 1\r\nENDIF\r\n"; }, Ending::Cancelled},
    {"MacroEnddo", [] { return "V = \"ENDDO\"\r\nDO WHILE .F.\r\n&V\r\n"; }, Ending::Cancelled},
    {"MacroEmptyUse", [] { return "V = \"\"\r\nUSE &V\r\n"; }, Ending::Normal},
    {"MacroEmptyIndex", [] { return "USE T\r\nV = \"\"\r\nINDEX ON &V TO X\r\n"; }, Ending::Cancelled},
    {"FilterWithoutTable", [] { return "SET FILTER TO .T.\r\n"; }, Ending::Cancelled},
    {"ListWithoutTable", [] { return "LIST\r\n"; }, Ending::Cancelled},
    {"SkipHuge", [] { return "USE T\r\nSKIP -(10^300)\r\n"; }, Ending::Cancelled},
    {"SkipPastBothEnds", [] { return "USE T\r\nSKIP -100\r\nSKIP 100\r\nSKIP 100000\r\nSKIP -100000\r\n"; },
     Ending::Cancelled},
    {"GoHuge", [] { return "USE T\r\nGO 10^300\r\n"; }, Ending::Cancelled},
    {"GoZero", [] { return "USE T\r\nGO 0\r\n"; }, Ending::Cancelled},
    {"GoNegative", [] { return "USE T\r\nGO -1\r\n"; }, Ending::Cancelled},
    {"ListNextHuge", [] { return "USE T\r\nLIST NEXT 10^300\r\nLIST NEXT -5\r\nLIST NEXT 0\r\n"; }, Ending::Normal},
    {"ReplaceHuge", [] { return "USE T\r\nREPLACE NAME WITH SPACE(65535)\r\n"; }, Ending::Normal},
    {"ReplaceWrongType", [] { return "USE T\r\nREPLACE NAME WITH 1\r\n"; }, Ending::Cancelled},
    {"SeekWrongType", [] { return "USE T\r\nINDEX ON NAME TO T\r\nSEEK 1\r\n"; }, Ending::Cancelled},
    {"SeekHuge", [] { return "USE T\r\nINDEX ON NAME TO T\r\nSEEK SPACE(65535)\r\n"; }, Ending::Normal},
    {"IndexHugeKey", [] { return "USE T\r\nINDEX ON NAME + SPACE(60000) TO T\r\n"; }, Ending::Cancelled},
    {"UseItself", [] { return "USE T\r\nUSE T\r\nUSE T INDEX T, T, T\r\n"; }, Ending::Cancelled},
    {"EraseOpenTable", [] { return "USE T\r\nERASE T.DBF\r\nAPPEND BLANK\r\n"; }, Ending::Cancelled},
    {"EraseProgram", [] { return "ERASE MAIN.PRG\r\nX = 1\r\n"; }, Ending::Normal},
    {"VariablesWithoutEnd",
     [] { return "N = 0\r\nDO WHILE .T.\r\nV = \"V\" + LTRIM(STR(N))\r\n&V = SPACE(100)\r\nN = N + 1\r\nENDDO\r\n"; },
     Ending::Cancelled},
    {"PublicsWithoutEnd",
     [] { return "N = 0\r\nDO WHILE .T.\r\nV = \"P\" + LTRIM(STR(N))\r\nPUBLIC &V\r\nN = N + 1\r\nENDDO\r\n"; },
     Ending::Cancelled},
    {"PrivatesWithoutEnd",
     [] { return "N = 0\r\nDO WHILE .T.\r\nV = \"Q\" + LTRIM(STR(N))\r\nPRIVATE &V\r\nN = N + 1\r\nENDDO\r\n"; },
     Ending::Cancelled},
    {"ManyVariablesAreFine",
     [] {
       // The other side of VariablesWithoutEnd: V0 to V999, 100 characters each, exist beside N
       // and V, so a limit on variables must leave room for at least 1002 of them and for 100000
       // characters of text.
       return "N = 0\r\nDO WHILE N < 1000\r\nV = \"V\" + LTRIM(STR(N))\r\n&V = SPACE(100)\r\nN = N + 1\r\nENDDO\r\n";
     },
     Ending::Normal},
    {"HighBytes", [] { return "X = \"\xff\xfe\x80\"\r\nY = X + X\r\n"; }, Ending::Normal},
};

// Gives each row a keyboard script and a folder of its own. That folder is the current one while
// the test runs, which is why MakeTable and RunMain can use bare names.
class AttackProgram : public ::testing::TestWithParam<AttackCase> {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
};

// Cleanly: normally or with the error dialogue, as the row says.
TEST_P(AttackProgram, EndsCleanly) {
  const AttackCase& Case = GetParam();
  Dir.WriteFile("MAIN.PRG", Case.Source());
  // ASSERT on the setup, because a folder that was not made would go unnoticed: DO ADIR would then
  // end like DoMissingFile, also Cancelled, and the row would pass without meeting a directory.
  ASSERT_EQ(::mkdir((Dir.Path() + "/ADIR.PRG").c_str(), 0755), 0);
  // A plain open of a FIFO for reading blocks until some process opens it for writing, and here
  // none does. A runner that opened the name without looking at its kind would hang in DoFifo.
  ASSERT_EQ(::mkfifo((Dir.Path() + "/AFIFO.PRG").c_str(), 0644), 0);
  // The table behind the rows that say USE T: two records in a field of ten characters, stored as
  // B, A so that an index on NAME has to change their order. With two records GO 0 and GO 10^300
  // are both out of range, and ReplaceHuge has 65535 spaces to fit into 10.
  data_fixture::MakeTable("T.DBF", {{"NAME", tables::FieldType::Character, 10, 0}},
                          {{data_fixture::C("B")}, {data_fixture::C("A")}});
  // Queued before the run, since nobody can type during it. A Normal row that asks for no key
  // leaves the C unused; a program still waiting when the script is empty is reported by RunMain
  // as a failure.
  Session.Script().Type("C");
  EXPECT_EQ(attack_fixture::RunMain(), Case.Expected);
}

// The empty first argument leaves the prefix off the test names; the last one supplies a name for
// each row in place of its bare index.
INSTANTIATE_TEST_SUITE_P(, AttackProgram, ::testing::ValuesIn(Cases), testing_support::NameOfCase());

}  // namespace
