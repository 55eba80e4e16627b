// genform --create-files: the sample's table and forms as the table library
// and the forms readers read them back; files already there, under any
// spelling the look-up finds, left as they were; the table refused for names
// it cannot take, with the programs and the forms made all the same; and a
// typed run whose screen is the same with the option as without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "generator/system_files.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "tables/table.h"
#include "tests/generator/create_files_fixture.h"
#include "tests/generator/generator_test_support.h"
#include "tests/generator/golden_files.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

struct FileStamp {
  std::string Bytes;
  long long Seconds = 0;
  long long Nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& Name) {
  struct stat Info {};
  if (::stat(Name.c_str(), &Info) != 0) return {};
  std::ifstream In(Name, std::ios::binary);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return {Bytes.str(), static_cast<long long>(Info.st_mtim.tv_sec), static_cast<long long>(Info.st_mtim.tv_nsec)};
}

// Back to a day long past, so that any write since shows in the time.
void Age(const std::string& Name) {
  const timespec Times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Name.c_str(), Times, 0), 0) << Name;
}

TEST_F(CreateFilesTest, TheSampleGetsItsTableAndItsForms) {
  ASSERT_EQ(Batch(SampleAnswers()), 0) << Err.str();
  EXPECT_EQ(Out.str(), CreatingLines("CLIE") + "CREATED CLIENTS.DBF\nCREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n");
  EXPECT_EQ(Err.str(), "");

  struct Field {
    std::string Name;
    int Length;
  };
  const std::vector<Field> Slots = {{"FIRSTNAME", 15}, {"LASTNAME", 20}, {"COMPANY", 30}, {"STREET1", 25},
                                    {"STREET2", 25},   {"CITY", 25},     {"STATE", 2},    {"ZIPCODE", 10},
                                    {"HOME", 12},      {"WORK", 12}};
  {
    const std::unique_ptr<tables::Table> Table = tables::Table::Open("CLIENTS.DBF");
    EXPECT_EQ(Table->RecordCount(), 0u);
    ASSERT_EQ(Table->Fields().size(), Slots.size());
    for (size_t I = 0; I < Slots.size(); ++I) {
      SCOPED_TRACE(Slots[I].Name);
      EXPECT_EQ(Table->Fields()[I].Name, Slots[I].Name);
      EXPECT_EQ(Table->Fields()[I].Type, tables::FieldType::Character);
      EXPECT_EQ(Table->Fields()[I].Length, Slots[I].Length);
    }
  }

  // A column per field, on a page widened to hold them: the state's column as wide as its heading.
  const forms::ReportForm Report = forms::ReadReportForm("CLIENTS.FRM");
  EXPECT_EQ(Report.PageTitle, "C L I E N T   N A M E S");
  ASSERT_EQ(Report.Columns.size(), Slots.size());
  int Widths = 0;
  for (size_t I = 0; I < Slots.size(); ++I) {
    SCOPED_TRACE(Slots[I].Name);
    EXPECT_EQ(Report.Columns[I].Contents, Slots[I].Name);
    EXPECT_EQ(Report.Columns[I].Heading, Slots[I].Name);
    EXPECT_EQ(Report.Columns[I].Width, std::max<int>(Slots[I].Length, static_cast<int>(Slots[I].Name.size())));
    Widths += Report.Columns[I].Width + (I == 0 ? 0 : 1);
  }
  EXPECT_EQ(Report.PageWidth, Report.LeftMargin + Widths);

  // The mailing label: a line per screen row of fields.
  const forms::LabelForm Label = forms::ReadLabelForm("CLIENTS.LBL");
  const std::vector<std::string> Rows = {"FIRSTNAME,LASTNAME", "COMPANY", "STREET1,STREET2", "CITY,STATE,ZIPCODE",
                                         "HOME,WORK"};
  EXPECT_EQ(Label.Lines, Rows);
  EXPECT_EQ(Label.Width, 25 + 1 + 25);
}

TEST_F(CreateFilesTest, ASecondRunLeavesTheFilesAsTheyAre) {
  ASSERT_EQ(Batch(SampleAnswers()), 0) << Err.str();
  const std::vector<std::string> Made = {"CLIENTS.DBF", "CLIENTS.FRM", "CLIENTS.LBL"};
  std::vector<FileStamp> Before;
  for (const std::string& Name : Made) {
    Age(Name);
    Before.push_back(StampOf(Name));
  }
  ASSERT_EQ(Batch(SampleAnswers()), 0) << Err.str();
  EXPECT_EQ(Out.str(), CreatingLines("CLIE"));
  EXPECT_EQ(Err.str(), "");
  for (size_t I = 0; I < Made.size(); ++I) EXPECT_TRUE(StampOf(Made[I]) == Before[I]) << Made[I];
}

// A file the look-up finds under its name is the system's file, whatever its
// letter case: it is neither replaced nor made a second time beside it.
TEST_F(CreateFilesTest, AFileTheLookUpFindsCountsAsThere) {
  struct Case {
    std::string OnDisk;  // the file there before the run
    std::string Answers;
    std::string Created;  // the CREATED lines
  };
  const std::string Sample = SampleAnswers();
  const std::vector<Case> Cases = {
      {"clients.dbf", Sample, "CREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n"},
      {"Clients.Frm", Sample, "CREATED CLIENTS.DBF\nCREATED CLIENTS.LBL\n"},
      {"CLIENTS.LBL", Sample, "CREATED CLIENTS.DBF\nCREATED CLIENTS.FRM\n"},
      // Typed in small letters, the names are looked up and made upper-cased.
      {"CLIENTS.DBF",
       Replaced(Replaced(Replaced(Sample, "\"CLIENTS\"", "\"clients\""), "\"CLIENTS.FRM\"", "\"clients.frm\""),
                "\"CLIENTS.LBL\"", "\"clients.lbl\""),
       "CREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.OnDisk);
    for (const char* Name : {"CLIENTS.DBF", "CLIENTS.FRM", "CLIENTS.LBL"}) fs::remove(Name);
    Dir.WriteFile(C.OnDisk, "not ours");
    Age(C.OnDisk);
    const FileStamp Before = StampOf(C.OnDisk);
    ASSERT_EQ(Batch(C.Answers), 0) << Err.str();
    EXPECT_EQ(Out.str(), CreatingLines("CLIE") + C.Created);
    EXPECT_TRUE(StampOf(C.OnDisk) == Before);
    size_t Entries = 0;
    for ([[maybe_unused]] const auto& Entry : fs::directory_iterator(Dir.Path())) ++Entries;
    EXPECT_EQ(Entries, 2u + ProgramSuffixes().size() + 3u);  // screen file, answers, programs, three files
    fs::remove(C.OnDisk);
  }
}

// The table takes the slots' names as its fields' names: one the table cannot
// have, or that the programs keep a variable under, refuses the table with
// one line and status 1; the programs and the forms are written all the same.
TEST_F(CreateFilesTest, ATableIsRefusedForNamesItCannotTake) {
  const std::string Sample = SampleAnswers();
  auto Named = [&Sample](const std::string& Old, const std::string& New) {
    return Replaced(Sample, "name = \"" + Old + "\"", "name = \"" + New + "\"");
  };
  const std::string NoSlotAnswers =
      Replaced(Sample.substr(0, Sample.find("[[field]]")), "\"CLIENTS.ASC\"", "\"NOSLOTS.ASC\"");
  struct Case {
    std::string Why, Answers, Prefix, Refusal;  // Refusal empty: the table is made
  };
  const std::string NoName = "is no dBASE field name (at most 10 letters, digits or _, starting with a letter)";
  const std::string Variable = "is a variable of the generated programs, whose place a field of that name would take";
  const std::vector<Case> Cases = {
      {"a digit first", Named("COMPANY", "1COMPANY"), "CLIE",
       "CLIENTS.DBF not created: field 3, \"1COMPANY\", " + NoName},
      {"a hyphen", Named("ZIPCODE", "ZIP-CODE"), "CLIE", "CLIENTS.DBF not created: field 8, \"ZIP-CODE\", " + NoName},
      {"a blank", Named("ZIPCODE", "ZIP CODE"), "CLIE", "CLIENTS.DBF not created: field 8, \"ZIP CODE\", " + NoName},
      {"an underscore first", Named("HOME", "_HOME"), "CLIE", "CLIENTS.DBF not created: field 9, \"_HOME\", " + NoName},
      {"a letter beyond ASCII", Named("CITY", "STADT\u00e4"), "CLIE",
       "CLIENTS.DBF not created: field 6, \"STADT\x8e\", " + NoName},
      {"a variable", Named("FIRSTNAME", "ANSWER"), "CLIE", "CLIENTS.DBF not created: field 1, \"ANSWER\", " + Variable},
      {"a variable typed in small letters", Named("STATE", "printtype"), "CLIE",
       "CLIENTS.DBF not created: field 7, \"PRINTTYPE\", " + Variable},
      {"the variable of ten letters", Named("WORK", "INDEXCHANG"), "CLIE",
       "CLIENTS.DBF not created: field 10, \"INDEXCHANG\", " + Variable},
      {"two faults in one line", Replaced(Named("HOME", "MAIN"), "name = \"STREET1\"", "name = \"2ND\""), "CLIE",
       "CLIENTS.DBF not created: field 4, \"2ND\", " + NoName + "; field 9, \"MAIN\", " + Variable},
      {"no slot at all", NoSlotAnswers, "NOSL",
       "CLIENTS.DBF not created: the screen file NOSLOTS.ASC has no field slot, and a table needs a field"},
      // Names the table takes: letters, digits and _ after a letter, ten at most,
      // and a variable's name with a letter more or less.
      {"digits and underscores", Named("ZIPCODE", "ZIP_CODE_5"), "CLIE", ""},
      {"near a variable's name", Named("FIRSTNAME", "ANSWERS"), "CLIE", ""},
  };
  Dir.WriteFile("NOSLOTS.ASC", CrLfLines({"A screen with no slot", "", "only text"}));
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    for (const auto& Entry : fs::directory_iterator(Dir.Path()))
      if (Entry.path().extension() != ".ASC") fs::remove(Entry.path());
    const int Status = Batch(C.Answers);
    EXPECT_TRUE(AllProgramsWritten(C.Prefix));
    EXPECT_TRUE(Dir.Exists("CLIENTS.FRM"));
    EXPECT_TRUE(Dir.Exists("CLIENTS.LBL"));
    if (C.Refusal.empty()) {
      EXPECT_EQ(Status, 0) << Err.str();
      EXPECT_EQ(Err.str(), "");
      EXPECT_TRUE(Dir.Exists("CLIENTS.DBF"));
      continue;
    }
    EXPECT_EQ(Status, 1);
    // The programs the bad names break are warned of too; the refusal is one line.
    EXPECT_EQ(WithoutWarnings(Err.str()), platform::MessageLine(platform::Cp437TextToUtf8(C.Refusal)) + "\n");
    EXPECT_EQ(Out.str(), CreatingLines(C.Prefix) + "CREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n");
    EXPECT_FALSE(Dir.Exists("CLIENTS.DBF"));
  }
}

// A run state of the sample as the field dialog leaves it.
generator::RunState SampleState() {
  generator::RunState State;
  State.ScreenFileName = "CLIENTS.ASC";
  State.DatabaseName = "CLIENTS";
  State.ReportFormName = "CLIENTS.FRM";
  State.LabelFormName = "CLIENTS.LBL";
  State.SystemTitle = "T";
  State.IndexKey = "LASTNAME";
  State.FieldTable = {{"LASTNAME", 20, "", {tables::FieldType::Character, 20, 0}, ""},
                      {"CITY", 25, "", {tables::FieldType::Character, 25, 0}, ""}};
  return State;
}

TEST_F(CreateFilesTest, AnEmptyFormNameMakesNoFile) {
  generator::RunState State = SampleState();
  State.ReportFormName.clear();
  State.LabelFormName.clear();
  const generator::SystemFilesReport Report = generator::CreateSystemFiles(State);
  EXPECT_EQ(Report.Created, std::vector<std::string>{"CLIENTS.DBF"});
  EXPECT_TRUE(Report.Problems.empty());
  size_t Entries = 0;
  for ([[maybe_unused]] const auto& Entry : fs::directory_iterator(Dir.Path())) ++Entries;
  EXPECT_EQ(Entries, 2u);  // the screen file and the table
}

// A file that cannot be written is no success: it is a problem of its own,
// and the files after it are made all the same.
TEST_F(CreateFilesTest, AFileThatCannotBeWrittenIsAProblem) {
  generator::RunState State = SampleState();
  State.DatabaseName = "NO/DB";
  const generator::SystemFilesReport Report = generator::CreateSystemFiles(State);
  EXPECT_EQ(Report.Problems, std::vector<std::string>{"NO/DB.DBF not created: No such file or directory"});
  const std::vector<std::string> Created = {"CLIENTS.FRM", "CLIENTS.LBL"};
  EXPECT_EQ(Report.Created, Created);
  EXPECT_FALSE(generator::TellSystemFiles(Report, Out, Err));
  EXPECT_EQ(Out.str(), "CREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n");
  EXPECT_EQ(Err.str(), platform::MessageLine("NO/DB.DBF not created: No such file or directory") + "\n");
}

// In a typed run the option shows nothing: the last screen is the same cell
// for cell, and the files made are handed back for after the terminal.
TEST_F(GeneratorTest, TypedRunLooksAlikeAndReturnsWhatItMade) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  auto Run = [this](const bool& CreateFiles, generator::SystemFilesReport& Made,
                    const std::string& Title = "C L I E N T S") {
    StagedScript Typed;
    platform::Install(Typed);
    for (const std::string& Answer : {std::string("Sample Maker"), std::string("CLIENTS.ASC"), std::string("CLIENTS"),
                                      std::string("CLIENTS.FRM"), std::string("CLIENTS.LBL"), std::string("LASTNAME"),
                                      std::string("ENTER THE LAST NAME"), Title, std::string("Y")})
      Typed.Type(Answer).Press(platform::keys::Enter);
    for (const FieldAnswer& F : ClientFields())
      Typed.Type(F.Name).Press(platform::keys::Enter).Type(F.Picture).Press(platform::keys::Enter);
    Typed.Type("Y").Press(platform::keys::Enter);
    generator::RunSettings Settings;
    Settings.Quick = true;
    Settings.CreateFiles = CreateFiles;
    EXPECT_EQ(generator::RunGenform(Settings, &Made), 0);
    std::string Cells;
    for (int R = 1; R <= platform::ScreenRows; ++R)
      for (int C = 1; C <= platform::ScreenColumns; ++C) {
        Cells += static_cast<char>(Typed.CharAt(R, C));
        Cells += static_cast<char>(Typed.AttrAt(R, C));
      }
    return Cells + "@" + std::to_string(Typed.CursorRow());
  };
  generator::SystemFilesReport Made;
  const std::string Without = Run(false, Made);
  EXPECT_TRUE(Made.Created.empty());
  EXPECT_FALSE(Dir.Exists("CLIENTS.DBF"));
  const std::string With = Run(true, Made);
  EXPECT_EQ(With, Without);
  const std::vector<std::string> Created = {"CLIENTS.DBF", "CLIENTS.FRM", "CLIENTS.LBL"};
  EXPECT_EQ(Made.Created, Created);
  EXPECT_TRUE(Made.Problems.empty());
  EXPECT_TRUE(Made.Warnings.empty());
  for (const std::string& Name : Created) EXPECT_TRUE(Dir.Exists(Name)) << Name;
  // A title that breaks the programs: the lines it breaks are told after the run too.
  Run(false, Made, "THE \"BEST\"");
  ASSERT_FALSE(Made.Warnings.empty());
  EXPECT_EQ(Made.Warnings[0].rfind("warning: CLIEMENU.PRG:19: ')' expected to close CENTER(, not BEST: ", 0), 0u)
      << Made.Warnings[0];
}

}  // namespace
}  // namespace generator_test
