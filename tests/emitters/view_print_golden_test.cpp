// The view and print programs of every golden case, byte for byte against the
// programs typed from the tables, plus what holds for every program.
#include <gtest/gtest.h>

#include "emitters/emitters.h"
#include "platform/text_files.h"
#include "tests/emitters/golden_harness.h"

namespace {

class ViewAndPrint : public testing::TestWithParam<std::string> {};

TEST_P(ViewAndPrint, ViewProgramMatchesTheTable) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteViewProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("VIEW.PRG"));
  EXPECT_TRUE(Case.FollowsProgramRules("VIEW.PRG"));
  EXPECT_TRUE(Case.ShowsProgressLine("VIEW.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.InitialFieldCount()) << "the view program copies no field lines";
}

TEST_P(ViewAndPrint, PrintProgramMatchesTheTable) {
  golden::GoldenCase Case(GetParam());
  emitters::WritePrintProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("PRNT.PRG"));
  EXPECT_TRUE(Case.FollowsProgramRules("PRNT.PRG"));
  EXPECT_TRUE(Case.ShowsProgressLine("PRNT.PRG"));
  EXPECT_EQ(Case.Inputs().FieldCount, Case.InitialFieldCount()) << "the print program copies no field lines";
}

// The two last emitters one after the other, as the driver runs them: each
// progress line on its own row, the row between them left empty.
TEST_P(ViewAndPrint, ViewThenPrintEachOnItsRow) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteViewProgram(Case.Inputs());
  emitters::WritePrintProgram(Case.Inputs());
  EXPECT_TRUE(Case.ShowsProgressLine("VIEW.PRG"));
  EXPECT_TRUE(Case.ShowsProgressLine("PRNT.PRG"));
  EXPECT_EQ(Case.Session().Script().RowText(14), std::string(80, ' '));
  EXPECT_TRUE(Case.MatchesExpected("VIEW.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("PRNT.PRG"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewAndPrint, testing::ValuesIn(golden::AllCaseNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });

// Both programs are fixed text around the answers: the work files are not
// needed to write them.
TEST(ViewAndPrintPrograms, ReadNoWorkFile) {
  golden::GoldenCase Case("clients");
  for (const char* WorkFile : {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) platform::DeleteFile(WorkFile);
  emitters::WriteViewProgram(Case.Inputs());
  emitters::WritePrintProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("VIEW.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("PRNT.PRG"));
}

// A longer program of the same name from an earlier run is replaced whole,
// not overwritten from the start with its tail left behind.
TEST(ViewAndPrintPrograms, ReplaceOldFilesOfTheSameName) {
  golden::GoldenCase Case("twelve");
  const std::string Old(20000, 'x');
  Case.Dir().WriteFile(Case.ProgramFileName("VIEW.PRG"), Old);
  Case.Dir().WriteFile(Case.ProgramFileName("PRNT.PRG"), Old);
  emitters::WriteViewProgram(Case.Inputs());
  emitters::WritePrintProgram(Case.Inputs());
  EXPECT_TRUE(Case.MatchesExpected("VIEW.PRG"));
  EXPECT_TRUE(Case.MatchesExpected("PRNT.PRG"));
}

// The field list goes into the LIST line exactly as given, and nowhere else:
// two lists give programs that differ in that line only.
TEST(ViewProgram, FieldListOnlyInTheListLine) {
  golden::GoldenCase Case("clients");
  const std::string Expected = golden::ReadBytes(golden::CaseFolder("clients") + "/expected/CLIEVIEW.PRG");
  const std::string Line70 = "LIST OFF NEXT 20 FIRSTNAME,LASTNAME,COMPANY\r\n";
  ASSERT_NE(Expected.find(Line70), std::string::npos);

  Case.Inputs().FieldList = "NAME,CITY";
  emitters::WriteViewProgram(Case.Inputs());
  std::string Written = Case.WrittenProgram("VIEW.PRG");
  const size_t At = Written.find("LIST OFF NEXT 20 NAME,CITY\r\n");
  ASSERT_NE(At, std::string::npos);
  Written.replace(At, std::string("LIST OFF NEXT 20 NAME,CITY\r\n").size(), Line70);

  // Line 3 carries the time of writing: compare what follows it.
  auto AfterLine3 = [](const std::string& Bytes) {
    size_t End = 0;
    for (int Line = 0; Line < 3; ++Line) End = Bytes.find("\r\n", End) + 2;
    return Bytes.substr(End);
  };
  EXPECT_EQ(AfterLine3(Written), AfterLine3(Expected));
  EXPECT_EQ(Written.substr(0, 40), Expected.substr(0, 40));
}

}  // namespace
