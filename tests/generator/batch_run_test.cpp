// Batch runs from an answers file, in a scratch directory on the backend of
// a run without a terminal: every golden case gives the programs of its typed
// run, bad answers files are refused with their messages and write nothing,
// an error stop is one line, and the template of the sample screen file,
// filled in, gives the sample programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "generator/answers_template.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "platform/cp437.h"
#include "platform/directory_lock.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "tests/generator/golden_files.h"
#include "tests/support/file_size_limit.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

const platform::TimeOfDay FixedDate{2009, 2, 13, 23, 31, 30};
const std::string Yes = "Y";

std::string Toml(const std::string& Cp437) { return generator::TomlString(platform::Cp437TextToUtf8(Cp437)); }

// The answers file of a golden case: its work-screen answers and its fields as typed.
std::string AnswersOf(const GoldenCase& Case) {
  const WorkScreenAnswers A = Case.Answers();
  std::string Text = "author = " + Toml(A.Author) + "\nscreen_file = " + Toml(A.ScreenFile) +
                     "\ndatabase = " + Toml(A.Database) + "\nreport_form = " + Toml(A.Report) +
                     "\nlabel_form = " + Toml(A.Label) + "\nindex_key = " + Toml(A.Index) +
                     "\nsearch_prompt = " + Toml(A.Search) + "\nsystem_title = " + Toml(A.Title) + "\n";
  for (const FieldAnswer& F : Case.Fields)
    Text += "\n[[field]]\nname = " + Toml(F.Name) + (F.Picture.empty() ? "" : "\npicture = " + Toml(F.Picture)) + "\n";
  return Text;
}

GoldenCase CaseNamed(const std::string& Name) {
  for (GoldenCase& Case : AllGoldenCases())
    if (Case.Name == Name) return Case;
  throw std::runtime_error("no case " + Name);
}

std::string CreatingLines(const std::string& Prefix) {
  std::string Lines;
  for (const std::string& Suffix : ProgramSuffixes()) Lines += "CREATING " + Prefix + Suffix + "\n";
  return Lines;
}

// Each line of a report as standard error shows it: after the program's name.
std::string FromGenform(const std::string& Lines) {
  std::string Prefixed;
  for (size_t Start = 0; Start < Lines.size();) {
    const size_t End = Lines.find('\n', Start);
    Prefixed += "genform: " + Lines.substr(Start, End - Start + 1);
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return Prefixed;
}

struct BatchTest : ::testing::Test {
  BatchTest() {
    platform::Install(Headless);
    platform::SetProgramName("genform");
  }

  int Batch(const std::string& AnswersFile = "answers.toml") {
    Out.str("");
    Err.str("");
    generator::RunSettings Settings;
    Settings.ProgramDate = FixedDate;
    return generator::RunBatch(AnswersFile, Settings, Out, Err);
  }
  void EmptyTheDirectory() {
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> All;
    for (const auto& Entry : fs::directory_iterator(Dir.Path()))
      All[Entry.path().filename().string()] = Dir.ReadFile(Entry.path().filename().string());
    return All;
  }

  testing_support::ScriptSession Session;  // every layer back to program start
  testing_support::TempDir Dir;
  platform::HeadlessBackend Headless;
  std::ostringstream Out, Err;
};

// Each case typed in and then run from its answers file, with the same fixed
// date: the same six programs byte for byte, and those are the case's.
TEST_F(BatchTest, EveryGoldenCaseGivesTheProgramsOfItsTypedRun) {
  const std::vector<GoldenCase> Cases = AllGoldenCases();
  ASSERT_GE(Cases.size(), 6u);
  for (const GoldenCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::string ScreenFile = Case.Inputs.at("ScreenFileName");
    const std::string Prefix = Case.Inputs.at("SystemPrefix");

    EmptyTheDirectory();
    Dir.WriteFile(ScreenFile, ReadSourceFile(Case.Folder + "/" + ScreenFile));
    StagedScript Typed;
    platform::Install(Typed);
    const WorkScreenAnswers A = Case.Answers();
    for (const std::string* Answer :
         {&A.Author, &A.ScreenFile, &A.Database, &A.Report, &A.Label, &A.Index, &A.Search, &A.Title, &Yes})
      Typed.Type(*Answer).Press(platform::keys::Enter);
    for (const FieldAnswer& F : Case.Fields)
      Typed.Type(F.Name).Press(platform::keys::Enter).Type(F.Picture).Press(platform::keys::Enter);
    Typed.Type("Y").Press(platform::keys::Enter);
    generator::RunSettings Settings;
    Settings.ProgramDate = FixedDate;
    ASSERT_EQ(generator::RunGenform(Settings), 0);
    const std::map<std::string, std::string> TypedFiles = Files();

    EmptyTheDirectory();
    platform::Install(Headless);
    Dir.WriteFile(ScreenFile, ReadSourceFile(Case.Folder + "/" + ScreenFile));
    Dir.WriteFile("answers.toml", AnswersOf(Case));
    ASSERT_EQ(Batch(), 0) << Err.str();
    EXPECT_EQ(Out.str(), CreatingLines(Prefix));
    EXPECT_EQ(Err.str(), "");
    std::map<std::string, std::string> BatchFiles = Files();
    BatchFiles.erase("answers.toml");
    EXPECT_TRUE(BatchFiles == TypedFiles);  // the screen file and the six programs; no work file
    EXPECT_EQ(BatchFiles.size(), 7u);
    for (const std::string& Suffix : ProgramSuffixes())
      EXPECT_EQ(
          ProgramDifferences(BatchFiles[Prefix + Suffix], ReadSourceFile(Case.Folder + "/expected/" + Prefix + Suffix),
                             "02-13-2009", "23:31:30"),
          "")
          << Prefix + Suffix;
  }
}

// A file that cannot be used: one line per problem, exit status 1, and not a
// file written or changed (an old program stays as it was).
TEST_F(BatchTest, BadAnswersFilesAreRefusedWithTheirMessages) {
  const GoldenCase Clients = CaseNamed("clients");
  const std::string Good = AnswersOf(Clients);
  auto Replace = [](std::string Text, const std::string& From, const std::string& To) {
    const size_t At = Text.find(From);
    if (At == std::string::npos) throw std::runtime_error("no " + From + " in the answers");
    return Text.replace(At, From.size(), To);
  };
  auto With = [&Good, &Replace](const std::string& From, const std::string& To) { return Replace(Good, From, To); };
  std::string TwentyFiveLines;
  for (int I = 0; I < 25; ++I) TwentyFiveLines += "line\r\n";
  struct Case {
    std::string Why, Answers, Expected;
  };
  const std::vector<Case> Cases = {
      {"not TOML", With("author = \"Sample Maker\"", "author = \"Sample"),
       "answers.toml:1: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
       "explicitly prohibited\n"},
      {"a parse error quoting a line end: shown escaped, on one line", With("author = \"Sample Maker\"", "author = t"),
       "answers.toml:1: Error while parsing boolean: expected 'true', saw 't\\u000A'\n"},
      {"unknown key", With("database", "datenbank = \"X\"\ndatabase"), "answers.toml:3: unknown key 'datenbank'\n"},
      {"a quoted key holding controls: shown escaped, on one line",
       With("database", "\"a\\nb\\u001B[2J\\u007F\u00e9\" = 1\ndatabase"),
       "answers.toml:3: unknown key 'a\\u000Ab\\u001B[2J\\u007F\u00e9'\n"},
      {"a quoted key of a field holding a carriage return",
       With("name = \"COMPANY\"", "name = \"COMPANY\"\n\"\\r\" = 1"),
       "answers.toml:20: field 3: unknown key '\\u000D'\n"},
      {"missing key", With("index_key = \"LASTNAME\"\n", ""), "answers.toml: missing key 'index_key'\n"},
      {"wrong type", With("database = \"CLIENTS\"", "database = 5"), "answers.toml:3: database must be a string\n"},
      {"too long", With("Sample Maker", "Sample Maker Sample Maker!"),
       "answers.toml:1: author \"Sample Maker Sample Maker!\" has 26 characters, at most 25 can be given\n"},
      {"empty", With("\"Sample Maker\"", "\"\""), "answers.toml:1: author is empty\n"},
      {"blanks are an answer, empty search prompt is not",
       Replace(With("\"Sample Maker\"", "\" \""), "\"ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR\"", "\"\""),
       "answers.toml:7: search_prompt is empty\n"},
      {"short screen file name", With("CLIENTS.ASC", "CLIE.ASC"),
       "answers.toml:2: screen_file \"CLIE.ASC\" has 8 characters, at least 9 are needed\n"},
      {"report form", With("CLIENTS.FRM", "CLIENTS.REP"),
       "answers.toml:4: report_form \"CLIENTS.REP\" does not end in .FRM\n"},
      {"label form", With("CLIENTS.LBL", "clients.frm"),
       "answers.toml:5: label_form \"clients.frm\" does not end in .LBL\n"},
      {"missing screen file", With("CLIENTS.ASC", "NOSUCHFILE.ASC"),
       "answers.toml:2: screen_file \"NOSUCHFILE.ASC\" has 14 characters, at most 12 can be given\n"},
      {"screen file not there", With("CLIENTS.ASC", "NOSUCH.ASC"),
       "answers.toml:2: screen_file: FILE NOSUCH.ASC NOT FOUND....\n"},
      {"screen file too long", With("CLIENTS.ASC", "LONGFILE.ASC"),
       "answers.toml:2: screen_file: FILE LONGFILE.ASC HAS 25 LINES, AT MOST 24 CAN BE USED....\n"},
      {"a work file as the screen file", With("CLIENTS.ASC", "screen.dat"),
       "answers.toml:2: screen_file: FILE SCREEN.DAT IS A WORK FILE OF GENFORM....\n"},
      {"a program of the run as the screen file", With("CLIENTS.ASC", "CLIEMENU.PRG"),
       "answers.toml:2: screen_file: FILE CLIEMENU.PRG WOULD BE OVERWRITTEN BY A GENERATED PROGRAM....\n"},
      {"a screen file in another folder", With("CLIENTS.ASC", "../CLIENTS.A"),
       "answers.toml:2: screen_file: FILE ../CLIENTS.A CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED....\n"},
      {"a character code page 437 lacks", With("C L I E N T", "C L I E N T \xE2\x82\xAC"),
       "answers.toml:8: system_title: the character U+20AC (\xE2\x82\xAC) cannot be typed: code page 437 has no such "
       "key\n"},
      {"a control character", With("ENTER THE", "ENTER\\tTHE"),
       "answers.toml:7: search_prompt: the character U+0009 cannot be typed: code page 437 has no such key\n"},
      {"a name already given", With("\"COMPANY\"", "\"lastname\""),
       "answers.toml:19: field 3 (row 6, column 14, 30 wide): name LASTNAME is already given to field 2\n"},
      {"an empty name", With("\"COMPANY\"", "\"\""),
       "answers.toml:19: field 3 (row 6, column 14, 30 wide): name is empty\n"},
      {"a name too long", With("\"COMPANY\"", "\"COMPANYNAME\""),
       "answers.toml:19: field 3 (row 6, column 14, 30 wide): name COMPANYNAME has 11 characters, at most 10 can be "
       "given\n"},
      {"a picture longer than its slot", With("\"!!\"", "\"!!!\""),
       "answers.toml:33: field 7 (row 10, column 48, 2 wide): picture has 3 characters, the slot is 2 wide\n"},
      {"a field without a name", With("name = \"COMPANY\"", "nam = \"COMPANY\""),
       "answers.toml:18: field 3: missing key 'name'\nanswers.toml:19: field 3: unknown key 'nam'\n"},
      {"one field too many", Good + "\n[[field]]\nname = \"EXTRA\"\n",
       "answers.toml:47: 11 [[field]] tables, but the screen file CLIENTS.ASC has 10 slots\n"},
      {"one field too few", Good.substr(0, Good.rfind("\n[[field]]") + 1),
       "answers.toml:41: 9 [[field]] tables, but the screen file CLIENTS.ASC has 10 slots; field 10 (row 12, column "
       "41, 12 wide) has none\n"},
      {"several problems, in the order of their lines",
       Replace(With("CLIENTS.FRM", "X"), "author = \"Sample Maker\"", "author = 3"),
       "answers.toml:1: author must be a string\nanswers.toml:4: report_form \"X\" does not end in .FRM\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EmptyTheDirectory();
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    Dir.WriteFile("LONGFILE.ASC", TwentyFiveLines);
    Dir.WriteFile("CLIEMENU.PRG", "old\r\n");
    Dir.WriteFile("answers.toml", C.Answers);
    const std::map<std::string, std::string> Before = Files();
    EXPECT_EQ(Batch(), 1);
    EXPECT_EQ(Err.str(), FromGenform(C.Expected));
    EXPECT_EQ(Out.str(), "");
    EXPECT_TRUE(Files() == Before);
  }
  EXPECT_EQ(Batch("nosuch.toml"), 1);
  EXPECT_EQ(Err.str(), "genform: nosuch.toml: cannot be read: No such file or directory\n");
}

// A program that cannot be written stops the run as a typed run stops: the
// lines before it on the standard output, one line on the error output, the
// work files left behind.
TEST_F(BatchTest, AnErrorStopIsOneLine) {
  const GoldenCase Clients = CaseNamed("clients");
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  Dir.WriteFile("answers.toml", AnswersOf(Clients));
  // A disk that fills up in the edit program: the menu and add programs fit.
  testing_support::FileSizeLimit Full(ReadSourceFile(Clients.Folder + "/expected/CLIEADD.PRG").size());
  EXPECT_EQ(Batch(), 1);
  EXPECT_EQ(Out.str(), "CREATING CLIEMENU.PRG\nCREATING CLIEADD.PRG\nCREATING CLIEEDIT.PRG\n");
  EXPECT_EQ(Err.str(), "genform: ERROR 27 ON FILE CLIEEDIT.PRG: File too large\n");
  EXPECT_FALSE(Dir.Exists("CLIEEDIT.PRG"));
  for (const std::string& Name : WorkFileNames()) EXPECT_TRUE(Dir.Exists(Name)) << Name;
}

// A folder another run holds: the batch run stops before its first work file.
TEST_F(BatchTest, AFolderInUseStopsTheRunBeforeAnyFileIsWritten) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  Dir.WriteFile("answers.toml", AnswersOf(CaseNamed("clients")));
  platform::DirectoryLock FirstRun;
  ASSERT_TRUE(FirstRun.TryLock());
  const std::map<std::string, std::string> Before = Files();
  EXPECT_EQ(Batch(), 1);
  EXPECT_EQ(Err.str(), "genform: ANOTHER GENFORM IS RUNNING IN THIS DIRECTORY....\n");
  EXPECT_EQ(Out.str(), "");
  EXPECT_TRUE(Files() == Before);
}

// The template of the sample screen file, filled in with the sample's
// answers, gives the sample's programs.
TEST_F(BatchTest, TheFilledInTemplateOfTheSampleGivesTheSamplePrograms) {
  const GoldenCase Clients = CaseNamed("clients");
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  std::ostringstream Template;
  ASSERT_EQ(generator::PrintAnswersTemplate("clients.asc", {}, Template, Err), 0) << Err.str();
  std::string Text = Template.str();
  EXPECT_NE(Text.find("\nscreen_file = \"clients.asc\"\n"), std::string::npos);
  EXPECT_NE(Text.find("\n# field 3: row 6, column 14, 30 wide\n#       Company: ______________________________\n"
                      "[[field]]\nname = \"\"\npicture = \"\"\n"),
            std::string::npos)
      << Text;

  const WorkScreenAnswers A = Clients.Answers();
  auto Fill = [&Text](const std::string& Empty, const std::string& Value) {
    const size_t At = Text.find(Empty);
    ASSERT_NE(At, std::string::npos) << Empty;
    Text.replace(At, Empty.size(), Empty.substr(0, Empty.size() - 2) + Toml(Value));
  };
  Fill("author = \"\"", A.Author);
  Fill("database = \"\"", A.Database);
  Fill("report_form = \"\"", A.Report);
  Fill("label_form = \"\"", A.Label);
  Fill("index_key = \"\"", A.Index);
  Fill("search_prompt = \"\"", A.Search);
  Fill("system_title = \"\"", A.Title);
  size_t From = 0;  // the fields in turn: a picture left empty reads as one still to fill
  for (const FieldAnswer& F : Clients.Fields) {
    const std::string Empty = "name = \"\"\npicture = \"\"";
    From = Text.find(Empty, From);
    ASSERT_NE(From, std::string::npos) << F.Name;
    const std::string Filled = "name = " + Toml(F.Name) + "\npicture = " + Toml(F.Picture);
    Text.replace(From, Empty.size(), Filled);
    From += Filled.size();
  }
  Dir.WriteFile("answers.toml", Text);
  ASSERT_EQ(Batch(), 0) << Err.str();
  for (const std::string& Suffix : ProgramSuffixes())
    EXPECT_EQ(ProgramDifferences(Dir.ReadFile("CLIE" + Suffix),
                                 ReadSourceFile(Clients.Folder + "/expected/CLIE" + Suffix), "02-13-2009", "23:31:30"),
              "")
        << Suffix;
}

TEST_F(BatchTest, TheTemplateRefusesWhatTheWorkScreenRefuses) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  struct Case {
    std::string ScreenFile, Expected;
  };
  for (const Case& C :
       {Case{"CLIE.ASC", "genform: screen file name \"CLIE.ASC\" has 8 characters, at least 9 are needed\n"},
        Case{"NOSUCH.ASC", "genform: FILE NOSUCH.ASC NOT FOUND....\n"}}) {
    std::ostringstream Template;
    Err.str("");
    EXPECT_EQ(generator::PrintAnswersTemplate(C.ScreenFile, {}, Template, Err), 1);
    EXPECT_EQ(Template.str(), "");
    EXPECT_EQ(Err.str(), C.Expected);
  }
}

}  // namespace
}  // namespace generator_test
