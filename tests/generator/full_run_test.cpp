#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "generator/genform.h"
#include "tests/generator/golden_files.h"
#include "tests/support/file_size_limit.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

const std::string RunDate = "05-14-1988";  // the script backend's clock

struct FullRunTest : GeneratorTest {
  // Puts the case's screen file in the scratch directory and scripts the
  // run on On: the answers, the field definitions and, unless told not to,
  // the field table's confirmation.
  void ScriptCase(StagedScript& On, const GoldenCase& Case, bool ConfirmTable = true) {
    const std::string ScreenFile = Case.Inputs.at("ScreenFileName");
    Dir.WriteFile(ScreenFile, ReadSourceFile(Case.Folder + "/" + ScreenFile));
    auto TypeLine = [&On](const std::string& Line) { On.Type(Line).Press(platform::keys::Enter); };
    const WorkScreenAnswers A = Case.Answers();
    for (const std::string* Answer :
         {&A.Author, &A.ScreenFile, &A.Database, &A.Report, &A.Label, &A.Index, &A.Search, &A.Title})
      TypeLine(*Answer);
    TypeLine("Y");
    for (const FieldAnswer& F : Case.Fields) TypeLine(F.Name), TypeLine(F.Picture);
    if (ConfirmTable) TypeLine("Y");
  }
  static int Run(const generator::RunSettings& Options = {}) {
    try {
      return generator::RunGenform(Options);
    } catch (const platform::ScriptExhausted&) {
      return -1;
    }
  }
  void EmptyTheDirectory() {
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
  }
};

GoldenCase ClientsCase() {
  for (GoldenCase& Case : AllGoldenCases())
    if (Case.Name == "clients") return Case;
  throw std::runtime_error("no clients case");
}

// Every golden case of the emitters as a whole run, from the opening screens
// on: screen file, answers and field definitions typed in, the six programs
// compared with the case's expected programs.
TEST_F(FullRunTest, EveryGoldenCaseTypedInGivesItsPrograms) {
  const std::vector<GoldenCase> Cases = AllGoldenCases();
  ASSERT_GE(Cases.size(), 6u);
  for (const GoldenCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EmptyTheDirectory();
    StagedScript Fresh;
    platform::Install(Fresh);
    ScriptCase(Fresh, Case);
    ASSERT_EQ(Run(), 0) << Fresh.RowText(24);
    const std::string Prefix = Case.Inputs.at("SystemPrefix");
    for (const std::string& Suffix : ProgramSuffixes()) {
      const std::string Expected = ReadSourceFile(Case.Folder + "/expected/" + Prefix + Suffix);
      ASSERT_FALSE(Expected.empty()) << Prefix + Suffix;
      EXPECT_EQ(ProgramDifferences(Dir.ReadFile(Prefix + Suffix), Expected, RunDate, Fresh.Text(1, 54, 8)), "")
          << Prefix + Suffix;
    }
    EXPECT_FALSE(AnyWorkFile());
  }
}

// A quick start asks the first question before any time has passed, and
// the run then goes on as any other: the same programs.
TEST_F(FullRunTest, QuickRunStartsAtWorkScreenSamePrograms) {
  const GoldenCase Case = ClientsCase();
  generator::RunSettings Quick;
  Quick.Quick = true;
  StagedScript Waiting;
  platform::Install(Waiting);
  EXPECT_EQ(Run(Quick), -1);
  EXPECT_DOUBLE_EQ(Waiting.Elapsed(), 0);
  EXPECT_EQ(Waiting.Text(1, 33, 14), "G E N  F O R M");
  EXPECT_EQ(Waiting.Text(5, 1, 10), "Your Name ");

  StagedScript Whole;
  platform::Install(Whole);
  ScriptCase(Whole, Case);
  ASSERT_EQ(Run(Quick), 0) << Whole.RowText(24);
  const std::string Prefix = Case.Inputs.at("SystemPrefix");
  for (const std::string& Suffix : ProgramSuffixes())
    EXPECT_EQ(
        ProgramDifferences(Dir.ReadFile(Prefix + Suffix), ReadSourceFile(Case.Folder + "/expected/" + Prefix + Suffix),
                           RunDate, Whole.Text(1, 54, 8)),
        "")
        << Prefix + Suffix;
}

// A fixed program date (SOURCE_DATE_EPOCH) is what line 3 of every program
// carries; the START and FINISH times on the screen stay the clock's.
TEST_F(FullRunTest, AFixedProgramDateGoesIntoLineThreeOnly) {
  const GoldenCase Case = ClientsCase();
  generator::RunSettings Fixed;
  Fixed.ProgramDate = platform::TimeOfDay{2003, 1, 2, 4, 5, 6};
  ScriptCase(Script, Case);
  ASSERT_EQ(Run(Fixed), 0) << Row(24);
  const std::string Prefix = Case.Inputs.at("SystemPrefix");
  for (const std::string& Suffix : ProgramSuffixes())
    EXPECT_EQ(
        ProgramDifferences(Dir.ReadFile(Prefix + Suffix), ReadSourceFile(Case.Folder + "/expected/" + Prefix + Suffix),
                           "01-02-2003", "04:05:06"),
        "")
        << Prefix + Suffix;
  EXPECT_EQ(Text(1, 54, 5), "09:31");  // the script clock, after the 72 seconds of opening screens
  EXPECT_EQ(Text(2, 54, 5), "09:31");
}

// The work files of the client case, seen just before the generation phase,
// against the ones the emitters' tests read from the case folder.
TEST_F(FullRunTest, TheClientCaseWritesTheWorkFilesOfItsCase) {
  const GoldenCase Case = ClientsCase();
  ScriptCase(Script, Case, false);
  EXPECT_EQ(Run(), -1);  // waiting at the field table
  const std::string ScreenFile = Case.Inputs.at("ScreenFileName");
  for (const char* Name : {"POS1.DAT", "SAYS.DAT", "SAYS2.DAT"})
    EXPECT_EQ(Dir.ReadFile(Name), ReadSourceFile(Case.Folder + "/" + Name)) << Name;
  std::string Background = ReadSourceFile(Case.Folder + "/" + ScreenFile);
  std::replace(Background.begin(), Background.end(), '_', ' ');
  EXPECT_EQ(Dir.ReadFile("NS1.DAT"), Background);
  EXPECT_FALSE(Dir.Exists("NS2.DAT"));
}

// A work file that cannot be written: the run stops with a report naming the
// file and the error; what was written before stays. A file-size limit that
// the first work file fits under and POS1.DAT does not makes the disk full
// for POS1.DAT, the first of the scan's files to be closed.
TEST_F(FullRunTest, AFullDiskWhileScanningStopsWithAReport) {
  const GoldenCase Case = ClientsCase();
  const std::string ScreenFile = ReadSourceFile(Case.Folder + "/" + Case.Inputs.at("ScreenFileName"));
  const size_t Limit = ReadSourceFile(Case.Folder + "/POS1.DAT").size() - 1;
  ASSERT_LT(ScreenFile.size() + static_cast<size_t>(std::count(ScreenFile.begin(), ScreenFile.end(), '\n')), Limit)
      << "SCREEN.DAT must fit under the limit";
  testing_support::FileSizeLimit Full(Limit);
  ScriptCase(Script, Case);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Row(25), "ERROR 27 ON FILE POS1.DAT: File too large" + std::string(39, ' '));
  // The screen stays as it was: the screen file with its slots, the dialog line.
  EXPECT_EQ(Row(4).substr(0, 61), " First Name: _______________  Last Name: ____________________");
  EXPECT_EQ(Text(24, 1, 13), "Field Name 10");
  EXPECT_EQ(Dir.ReadFile("SAYS.DAT"), ReadSourceFile(Case.Folder + "/SAYS.DAT"));
  EXPECT_EQ(Dir.ReadFile("SAYS2.DAT"), ReadSourceFile(Case.Folder + "/SAYS2.DAT"));
  EXPECT_TRUE(Dir.Exists("SCREEN.DAT"));
  EXPECT_TRUE(Dir.Exists("NS1.DAT"));
  EXPECT_FALSE(Dir.Exists("NS2.DAT"));
}

// A program that cannot be written whole: the report names it, the programs
// before it are complete, and the edit program of an earlier run is left as
// it was rather than cut in the middle. A file-size limit that the menu and
// add programs fit under, but the edit program does not, fills the disk.
TEST_F(FullRunTest, FullDiskWhileWritingStopsWithAReport) {
  const GoldenCase Case = ClientsCase();
  const size_t Limit = ReadSourceFile(Case.Folder + "/expected/CLIEADD.PRG").size();
  ASSERT_LE(ReadSourceFile(Case.Folder + "/expected/CLIEMENU.PRG").size(), Limit);
  ASSERT_GT(ReadSourceFile(Case.Folder + "/expected/CLIEEDIT.PRG").size(), Limit);
  Dir.WriteFile("CLIEEDIT.PRG", "* THE EDIT PROGRAM OF THE LAST RUN\r\n");
  testing_support::FileSizeLimit Full(Limit);
  ScriptCase(Script, Case);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Row(25), "ERROR 27 ON FILE CLIEEDIT.PRG: File too large" + std::string(35, ' '));
  EXPECT_EQ(Text(1, 1, 53), "G E N  F O R M       IS BUILDING YOUR SYSTEM  START  ");
  EXPECT_EQ(Row(2), std::string(80, ' '));  // no finish line
  EXPECT_EQ(Text(9, 1, 21), "CREATING CLIEEDIT.PRG");
  EXPECT_EQ(Row(11), std::string(80, ' '));
  for (const char* Program : {"CLIEMENU.PRG", "CLIEADD.PRG"})
    EXPECT_EQ(ProgramDifferences(Dir.ReadFile(Program), ReadSourceFile(Case.Folder + "/expected/" + Program), RunDate,
                                 Text(1, 54, 8)),
              "")
        << Program;
  EXPECT_EQ(Dir.ReadFile("CLIEEDIT.PRG"), "* THE EDIT PROGRAM OF THE LAST RUN\r\n");
  EXPECT_FALSE(Dir.Exists("CLIEDELT.PRG"));
  for (const std::string& Name : WorkFileNames()) EXPECT_TRUE(Dir.Exists(Name)) << Name;
  size_t Entries = 0;
  for (const auto& Entry : fs::directory_iterator(Dir.Path())) {
    ++Entries;
    EXPECT_NE(Entry.path().filename().string()[0], '.') << "a temporary file was left: " << Entry.path();
  }
  EXPECT_EQ(Entries, 1 + WorkFileNames().size() + 3) << "the screen file, the work files, three programs";
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"), ReadSourceFile(Case.Folder + "/POS1.DAT"));
  EXPECT_EQ(Dir.ReadFile("NS2.DAT"), ReadSourceFile(Case.Folder + "/NS2.DAT"));
}

}  // namespace
}  // namespace generator_test
