// The edit and the delete program against the hand-typed programs of every
// golden case, and what must hold for both in every case.
#include <gtest/gtest.h>

#include <string>

#include "emitters/emitters.h"
#include "platform/text_files.h"
#include "tests/emitters/golden_harness.h"

namespace {

const char* const WorkFiles[] = {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"};

class EditDeleteEveryCase : public testing::TestWithParam<std::string> {};

// Edit then delete, as the generator runs them: the delete program sees the
// FieldCount the edit emitter left.
TEST_P(EditDeleteEveryCase, WritesTheHandTypedPrograms) {
  golden::GoldenCase Case(GetParam());
  std::string WorkFilesBefore[4];
  for (int I = 0; I < 4; ++I) WorkFilesBefore[I] = Case.Dir().ReadFile(WorkFiles[I]);

  emitters::WriteEditProgram(Case.Inputs());
  EXPECT_TRUE(Case.ShowsProgressLine("EDIT.PRG"));
  emitters::WriteDeleteProgram(Case.Inputs());
  EXPECT_TRUE(Case.ShowsProgressLine("DELT.PRG"));
  // The edit line stays above the delete line.
  EXPECT_TRUE(Case.ShowsProgressLine("EDIT.PRG"));

  for (const char* Suffix : {"EDIT.PRG", "DELT.PRG"}) {
    EXPECT_TRUE(Case.FollowsProgramRules(Suffix));
    EXPECT_TRUE(Case.MatchesExpected(Suffix));
  }
  EXPECT_EQ(Case.Inputs().FieldCount, Case.FieldLineCount());
  // The emitters only read the work files.
  for (int I = 0; I < 4; ++I) EXPECT_EQ(Case.Dir().ReadFile(WorkFiles[I]), WorkFilesBefore[I]) << WorkFiles[I];
}

// The delete emitter on its own lowers FieldCount just the same.
TEST_P(EditDeleteEveryCase, DeleteProgramAloneIsTheSame) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteDeleteProgram(Case.Inputs());
  EXPECT_TRUE(Case.FollowsProgramRules("DELT.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("DELT.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.FieldLineCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditDeleteEveryCase, testing::ValuesIn(golden::AllCaseNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });

TEST(EditDeletePrograms, EditEmitterLowersTwelveFieldsToTen) {
  golden::GoldenCase Case("twelve");
  ASSERT_EQ(Case.Inputs().FieldCount, 12);
  emitters::WriteEditProgram(Case.Inputs());
  EXPECT_EQ(Case.Inputs().FieldCount, 10);
  // Neither block holds the lines of slots 11 and 12.
  const std::string Edit = Case.WrittenProgram("EDIT.PRG");
  const std::string Says = Case.Dir().ReadFile("SAYS.DAT");
  const std::string Gets = Case.Dir().ReadFile("POS1.DAT");
  const auto LastLines = [](const std::string& Bytes) {
    size_t Start = 0;
    for (int Line = 0; Line < 10; ++Line) Start = Bytes.find("\r\n", Start) + 2;
    return Bytes.substr(Start);
  };
  ASSERT_FALSE(LastLines(Says).empty());
  for (const std::string& Field : {LastLines(Says), LastLines(Gets)}) {
    size_t Start = 0;
    for (size_t End = Field.find("\r\n"); End != std::string::npos; Start = End + 2, End = Field.find("\r\n", Start))
      EXPECT_EQ(Edit.find(Field.substr(Start, End - Start) + "\r\n"), std::string::npos)
          << Field.substr(Start, End - Start);
  }
}

TEST(EditDeletePrograms, ReplaceAnOlderProgramOfTheSameName) {
  golden::GoldenCase Case("noslot");
  const std::string Stale(20000, 'x');
  Case.Dir().WriteFile("NOTEEDIT.PRG", Stale);
  Case.Dir().WriteFile("NOTEDELT.PRG", Stale);
  emitters::WriteEditProgram(Case.Inputs());
  emitters::WriteDeleteProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("EDIT.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("DELT.PRG"));
}

// A work file that cannot be read is an error stop, not a program with a
// block left out.
TEST(EditDeletePrograms, MissingWorkFileStopsTheRun) {
  {
    golden::GoldenCase Case("clients");
    platform::DeleteFile("POS1.DAT");
    EXPECT_THROW(emitters::WriteEditProgram(Case.Inputs()), platform::FileNotFound);
  }
  {
    golden::GoldenCase Case("clients");
    platform::DeleteFile("SAYS2.DAT");
    EXPECT_THROW(emitters::WriteDeleteProgram(Case.Inputs()), platform::FileNotFound);
  }
}

}  // namespace
