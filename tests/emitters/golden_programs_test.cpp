// The six programs of every golden case, each written alone and all six as a
// run writes them: byte for byte against the case's expected programs, plus
// what holds for every program (line ends, line count, file name, progress
// row).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <tuple>
#include <vector>

#include "emitters/emitters.h"
#include "platform/text_files.h"
#include "tests/emitters/golden_harness.h"
#include "tests/support/case_names.h"

namespace {

const char* const WorkFiles[] = {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"};

// Where the program with this suffix stands in the emitters' table.
size_t PositionOf(const std::string& Suffix) {
  for (size_t Position = 0; Position < emitters::ProgramEmitters.size(); ++Position)
    if (Suffix == emitters::ProgramEmitters[Position].Suffix) return Position;
  throw std::invalid_argument("no emitter writes " + Suffix);
}

void WriteProgram(golden::GoldenCase& Case, const std::string& Suffix) {
  emitters::WriteProgram(PositionOf(Suffix), Case.Inputs());
}

std::string Blank() { return std::string(80, ' '); }

TEST(ProgramTable, WritesMenuAddEditDeleteViewPrintInOrder) {
  std::vector<std::string> Suffixes;
  for (const emitters::ProgramEmitter& Emitter : emitters::ProgramEmitters) Suffixes.push_back(Emitter.Suffix);
  EXPECT_EQ(Suffixes, golden::ProgramSuffixes());
}

// One program of one case: (case name, suffix).
class GoldenProgram : public testing::TestWithParam<std::tuple<std::string, std::string>> {
 protected:
  const std::string& CaseName() const { return std::get<0>(GetParam()); }
  const std::string& Suffix() const { return std::get<1>(GetParam()); }
};

// Written alone, a program is the same as in a whole run, shows only its own
// progress line and only reads the work files.
TEST_P(GoldenProgram, MatchesWrittenAlone) {
  golden::GoldenCase Case(CaseName());
  std::vector<std::string> WorkFilesBefore;
  for (const char* WorkFile : WorkFiles) WorkFilesBefore.push_back(Case.Dir().ReadFile(WorkFile));

  WriteProgram(Case, Suffix());
  EXPECT_TRUE(Case.MatchesExpected(Suffix()));
  EXPECT_TRUE(Case.FollowsProgramRules(Suffix()));
  EXPECT_TRUE(Case.ShowsProgressLine(Suffix()));
  for (int Row = 1; Row <= 25; ++Row) {
    if (Row != golden::ProgressRow(Suffix())) {
      EXPECT_EQ(Case.Session().Script().RowText(Row), Blank()) << Row;
    }
  }
  for (size_t I = 0; I < WorkFilesBefore.size(); ++I)
    EXPECT_EQ(Case.Dir().ReadFile(WorkFiles[I]), WorkFilesBefore[I]) << WorkFiles[I];
}

// A longer program of the same name from an earlier run is replaced whole,
// not overwritten from the start with its tail left behind.
TEST_P(GoldenProgram, ReplacesALongerOldFile) {
  golden::GoldenCase Case(CaseName());
  Case.Dir().WriteFile(Case.ProgramFileName(Suffix()), std::string(20000, 'x'));
  WriteProgram(Case, Suffix());
  EXPECT_TRUE(Case.MatchesExpected(Suffix()));
}

INSTANTIATE_TEST_SUITE_P(, GoldenProgram,
                         testing::Combine(testing::ValuesIn(golden::AllCaseNames()),
                                          testing::ValuesIn(golden::ProgramSuffixes())),
                         [](const testing::TestParamInfo<GoldenProgram::ParamType>& Info) {
                           const std::string& Suffix = std::get<1>(Info.param);
                           return testing_support::CaseName(std::get<0>(Info.param) + "_" +
                                                            Suffix.substr(0, Suffix.find('.')));
                         });

class GoldenRun : public testing::TestWithParam<std::string> {};

// The whole generation phase: six programs in the order menu, add, edit,
// delete, view, print, each on its own progress row with an empty row between.
TEST_P(GoldenRun, AllSixMatchAndShowTheirRows) {
  golden::GoldenCase Case(GetParam());
  emitters::WriteAllPrograms(Case.Inputs());
  for (const std::string& Suffix : golden::ProgramSuffixes()) {
    EXPECT_TRUE(Case.MatchesExpected(Suffix));
    EXPECT_TRUE(Case.FollowsProgramRules(Suffix));
    EXPECT_TRUE(Case.ShowsProgressLine(Suffix));
  }
  for (int Row : {6, 8, 10, 12, 14}) EXPECT_EQ(Case.Session().Script().RowText(Row), Blank()) << Row;
}

INSTANTIATE_TEST_SUITE_P(, GoldenRun, testing::ValuesIn(golden::AllCaseNames()), testing_support::NameOfText());

// The work files each program copies from; the others it never opens.
struct WorkFilesRead {
  std::string Suffix;
  std::vector<std::string> Names;
};
const WorkFilesRead ReadsOfEachProgram[] = {
    {"MENU.PRG", {}},
    {"ADD.PRG", {"NS2.DAT", "POS1.DAT"}},
    {"EDIT.PRG", {"NS2.DAT", "SAYS.DAT", "POS1.DAT"}},
    {"DELT.PRG", {"NS2.DAT", "SAYS2.DAT"}},
    {"VIEW.PRG", {}},
    {"PRNT.PRG", {}},
};

bool Reads(const WorkFilesRead& Program, const std::string& WorkFile) {
  for (const std::string& Name : Program.Names)
    if (Name == WorkFile) return true;
  return false;
}

TEST(GoldenPrograms, NeedNoWorkFileBesidesTheOnesTheyCopy) {
  for (const WorkFilesRead& Program : ReadsOfEachProgram) {
    golden::GoldenCase Case("clients");
    for (const char* WorkFile : WorkFiles)
      if (!Reads(Program, WorkFile)) platform::DeleteFile(WorkFile);
    WriteProgram(Case, Program.Suffix);
    EXPECT_TRUE(Case.MatchesExpected(Program.Suffix));
  }
}

// A work file that cannot be read is an error stop, not a program with a
// block left out.
TEST(GoldenPrograms, AMissingWorkFileTheyCopyStopsTheRun) {
  for (const WorkFilesRead& Program : ReadsOfEachProgram) {
    for (const std::string& Missing : Program.Names) {
      golden::GoldenCase Case("clients");
      platform::DeleteFile(Missing);
      try {
        WriteProgram(Case, Program.Suffix);
        ADD_FAILURE() << Program.Suffix << " without " << Missing << ": no error";
      } catch (const platform::FileNotFound& Failure) {
        EXPECT_EQ(Failure.Name, Missing) << Program.Suffix;
      }
    }
  }
}

// A program that cannot be created stops the run there: the programs before
// it stay, none after it is started.
TEST(GoldenPrograms, StopAtFirstProgramThatCannotBeWritten) {
  const std::vector<std::string>& Suffixes = golden::ProgramSuffixes();
  for (size_t Failing = 0; Failing < Suffixes.size(); ++Failing) {
    golden::GoldenCase Case("twelve");
    const std::string Blocked = Case.ProgramFileName(Suffixes[Failing]);
    ASSERT_EQ(::mkdir((Case.Dir().Path() + "/" + Blocked).c_str(), 0755), 0);
    try {
      emitters::WriteAllPrograms(Case.Inputs());
      ADD_FAILURE() << Blocked << ": no error";
    } catch (const platform::FileFailure& Failure) {
      EXPECT_EQ(Failure.Name, Blocked);
    }
    for (size_t I = 0; I < Failing; ++I) EXPECT_TRUE(Case.FollowsProgramRules(Suffixes[I])) << Blocked;
    for (size_t I = Failing + 1; I < Suffixes.size(); ++I)
      EXPECT_FALSE(Case.Dir().Exists(Case.ProgramFileName(Suffixes[I]))) << Suffixes[I] << " after " << Blocked;
    EXPECT_TRUE(Case.ShowsProgressLine(Suffixes[Failing])) << "the progress line comes before the file";
    if (Failing + 1 < Suffixes.size()) {
      EXPECT_EQ(Case.Session().Script().RowText(golden::ProgressRow(Suffixes[Failing + 1])), Blank());
    }
  }
}

// Twelve slots: the add, edit and delete programs hold the lines of the first
// ten only, and the run leaves the slot count as it was.
TEST(GoldenPrograms, SlotsElevenAndTwelveReachNoProgram) {
  golden::GoldenCase Case("twelve");
  ASSERT_EQ(Case.Inputs().FieldCount, 12);
  emitters::WriteAllPrograms(Case.Inputs());
  EXPECT_EQ(Case.Inputs().FieldCount, 12);
  const auto LinesAfterTen = [](const std::string& Bytes) {
    size_t Start = 0;
    for (int Line = 0; Line < 10; ++Line) Start = Bytes.find("\r\n", Start) + 2;
    std::vector<std::string> Lines;
    for (size_t End = Bytes.find("\r\n", Start); End != std::string::npos;
         Start = End + 2, End = Bytes.find("\r\n", Start))
      Lines.push_back(Bytes.substr(Start, End - Start) + "\r\n");
    return Lines;
  };
  for (const char* FieldFile : {"POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) {
    const std::vector<std::string> Lines = LinesAfterTen(Case.Dir().ReadFile(FieldFile));
    ASSERT_EQ(Lines.size(), 2u) << FieldFile;
    for (const char* Suffix : {"ADD.PRG", "EDIT.PRG", "DELT.PRG"}) {
      for (const std::string& Line : Lines)
        EXPECT_EQ(Case.WrittenProgram(Suffix).find(Line), std::string::npos) << Suffix << ": " << Line;
    }
  }
}

// The field list goes into the LIST line exactly as given, and nowhere else:
// two lists give programs that differ in that line only.
TEST(GoldenPrograms, ViewHasTheFieldListOnlyInItsListLine) {
  golden::GoldenCase Case("clients");
  const std::string Expected = golden::ReadBytes(golden::CaseFolder("clients") + "/expected/CLIEVIEW.PRG");
  const std::string Line70 = "LIST OFF NEXT 20 FIRSTNAME,LASTNAME,COMPANY\r\n";
  ASSERT_NE(Expected.find(Line70), std::string::npos);

  Case.Inputs().FieldList = "NAME,CITY";
  WriteProgram(Case, "VIEW.PRG");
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
