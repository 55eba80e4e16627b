// The menu and add programs of every golden case, byte for byte against the
// programs typed from the tables, plus what holds for every program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "emitters/emitters.h"
#include "platform/text_files.h"
#include "tests/emitters/golden_harness.h"

namespace {

class MenuAndAdd : public testing::TestWithParam<std::string> {};

TEST_P(MenuAndAdd, MenuProgramMatchesTheTable) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteMenuProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("MENU.PRG"));
  EXPECT_TRUE(Case.FollowsProgramRules("MENU.PRG"));
  EXPECT_TRUE(Case.ShowsProgressLine("MENU.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.InitialFieldCount()) << "the menu copies no field lines";
}

TEST_P(MenuAndAdd, AddProgramMatchesTheTable) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteAddProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("ADD.PRG"));
  EXPECT_TRUE(Case.FollowsProgramRules("ADD.PRG"));
  EXPECT_TRUE(Case.ShowsProgressLine("ADD.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.FieldLineCount()) << "lowered to 10 for the emitters after it";
}

// The whole generation phase: six programs in the order menu, add, edit,
// delete, view, print, each on its own progress row.
TEST_P(MenuAndAdd, AllSixProgramsFollowTheRules) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteAllPrograms(Case.Inputs());
  for (const char* Suffix : {"MENU.PRG", "ADD.PRG", "EDIT.PRG", "DELT.PRG", "VIEW.PRG", "PRNT.PRG"}) {
    EXPECT_TRUE(Case.FollowsProgramRules(Suffix));
    EXPECT_TRUE(Case.ShowsProgressLine(Suffix));
  }
  EXPECT_TRUE(Case.MatchesExpected("MENU.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("ADD.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.FieldLineCount());
  for (int Row : {6, 8, 10, 12, 14}) EXPECT_EQ(Case.Session().Script().RowText(Row), std::string(80, ' ')) << Row;
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuAndAdd, testing::ValuesIn(golden::AllCaseNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });

TEST(MenuProgram, ReadsNoWorkFile) {
  golden::GoldenCase Case("clients");
  for (const char* WorkFile : {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) platform::DeleteFile(WorkFile);
  emitters::WriteMenuProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("MENU.PRG"));
}

// A program that cannot be created stops the run there: the programs before
// it stay, none after it is started.
TEST(AllPrograms, StopAtTheFirstProgramThatCannotBeWritten) {
  const char* const Suffixes[] = {"MENU.PRG", "ADD.PRG", "EDIT.PRG", "DELT.PRG", "VIEW.PRG", "PRNT.PRG"};
  for (int Failing = 0; Failing < 6; ++Failing) {
    golden::GoldenCase Case("twelve");
    const std::string Blocked = Case.ProgramFileName(Suffixes[Failing]);
    ASSERT_EQ(::mkdir((Case.Dir().Path() + "/" + Blocked).c_str(), 0755), 0);
    try {
      emitters::WriteAllPrograms(Case.Inputs());
      ADD_FAILURE() << Blocked << ": no error";
    } catch (const platform::FileFailure& Failure) {
      EXPECT_EQ(Failure.Name, Blocked);
    }
    for (int I = 0; I < Failing; ++I) EXPECT_TRUE(Case.FollowsProgramRules(Suffixes[I])) << Blocked;
    for (int I = Failing + 1; I < 6; ++I)
      EXPECT_FALSE(Case.Dir().Exists(Case.ProgramFileName(Suffixes[I]))) << Suffixes[I] << " after " << Blocked;
    EXPECT_TRUE(Case.ShowsProgressLine(Suffixes[Failing])) << "the progress line comes before the file";
    if (Failing < 5) {
      EXPECT_EQ(Case.Session().Script().RowText(golden::ProgressRow(Suffixes[Failing + 1])), std::string(80, ' '));
    }
  }
}

}  // namespace
