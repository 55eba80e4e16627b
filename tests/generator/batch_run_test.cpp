// Batch runs from an answers file, in a scratch directory on the backend of
// a run without a terminal: every golden case gives the programs of its typed
// run, bad answers files are refused with their messages and write nothing,
// an error stop is one line, and the template of the sample screen file,
// filled in, gives the sample programs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "generator/answers_template.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "language/program_check.h"
#include "platform/cp437.h"
#include "platform/directory_lock.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "tests/generator/golden_files.h"
#include "tests/support/file_size_limit.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

// The run date given to both the typed and the batch run, so their programs can be compared byte
// for byte. The golden comparisons pass the same moment as text, "02-13-2009" and "23:31:30";
// change one and the others must change with it.
const platform::TimeOfDay FixedDate{2009, 2, 13, 23, 31, 30};
// A named string, since the typed run walks a list of pointers to strings and needs an address for
// this answer too.
const std::string Yes = "Y";

// Golden answers are held as code page 437 bytes while TOML must be UTF-8, so the text is
// converted before it is quoted.
std::string Toml(const std::string& Cp437) { return generator::TomlString(platform::Cp437TextToUtf8(Cp437)); }

// The answers file of a golden case: its work-screen answers and its fields as typed.
std::string AnswersOf(const GoldenCase& Case) {
  const WorkScreenAnswers A = Case.Answers();
  std::string Text = "author = " + Toml(A.Author) + "\nscreen_file = " + Toml(A.ScreenFile) +
                     "\ndatabase = " + Toml(A.Database) + "\nreport_form = " + Toml(A.Report) +
                     "\nlabel_form = " + Toml(A.Label) + "\nindex_key = " + Toml(A.Index) +
                     "\nsearch_prompt = " + Toml(A.Search) + "\nsystem_title = " + Toml(A.Title) + "\n";
  // An empty picture leaves its key out altogether, so the golden cases also check that a field
  // without the key gives the same programs as Enter pressed on an empty picture. A field takes
  // four lines with a picture and three without, counting the blank line before its table.
  for (const FieldAnswer& F : Case.Fields)
    Text += "\n[[field]]\nname = " + Toml(F.Name) + (F.Picture.empty() ? "" : "\npicture = " + Toml(F.Picture)) + "\n";
  return Text;
}

// The case is returned by value, so it does not depend on how long the list lives. An unknown name
// throws, which fails the test that asked instead of letting it go on with an empty case.
GoldenCase CaseNamed(const std::string& Name) {
  for (GoldenCase& Case : AllGoldenCases())
    if (Case.Name == Name) return Case;
  throw std::runtime_error("no case " + Name);
}

// Each line of a report as standard error shows it: after the program's name.
std::string FromGenform(const std::string& Lines) {
  std::string Prefixed;
  // Goes from line to line, so "a\nb\n" becomes "genform: a\ngenform: b\n" and an empty text stays
  // empty.
  for (size_t Start = 0; Start < Lines.size();) {
    const size_t End = Lines.find('\n', Start);
    // The count takes the line end along with the line, so the pieces join up without adding one.
    Prefixed += "genform: " + Lines.substr(Start, End - Start + 1);
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return Prefixed;
}

// Holds one scratch directory and one pair of output streams for a test. A test writes its input
// files, takes a snapshot with Files(), calls Batch() and compares status, streams and a second
// snapshot. The runs are given bare names such as answers.toml while the helpers go through Dir,
// so the tests count on the scratch directory being the current one.
struct BatchTest : ::testing::Test {
  BatchTest() {
    // The members are built before this body runs, so the backend exists when it is installed. The
    // typed run puts its own backend in this place and must put this one back before a batch run.
    platform::Install(Headless);
    // Sets the name that the expected lines on the error stream begin with.
    platform::SetProgramName("genform");
  }

  // Runs one answers file with the fixed date and returns the exit status. Both streams are
  // emptied first, so after a call they hold the output of that run alone, even when a test loops
  // over many cases.
  int Batch(const std::string& AnswersFile = "answers.toml") {
    Out.str("");
    Err.str("");
    generator::RunSettings Settings;
    Settings.ProgramDate = FixedDate;
    return generator::RunBatch(AnswersFile, Settings, Out, Err);
  }
  // Removes the entries but keeps the directory itself, in which the next case goes on working.
  // remove_all also takes folders with their contents, and removes a link without touching its
  // target, which matters for the links to /proc/self/mem.
  void EmptyTheDirectory() {
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
  }
  // A snapshot of the directory, name to contents. Two equal snapshots mean that no file was
  // added, removed or changed, as far as the contents are recorded.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> All;
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) {
      const std::string Name = Entry.path().filename().string();
      // Asked before the test for a regular file, because that one follows links: a link to
      // CLIEPRNT.PRG would pass as a file, and a link to /proc/self/mem must not be read.
      // Recording the target shows whether a link was replaced.
      if (Entry.is_symlink())
        All[Name] = "link to " + fs::read_symlink(Entry.path()).string();
      else if (Entry.is_regular_file() && Entry.file_size() <= (2u << 20))
        All[Name] = Dir.ReadFile(Name);
      else
        All[Name] = "(not a small file)";
    }
    return All;
  }

  testing_support::ScriptSession Session;  // every layer back to program start
  testing_support::TempDir Dir;
  platform::HeadlessBackend Headless;
  std::ostringstream Out, Err;
};

// Each case typed in and then run from its answers file, with the same fixed
// date: the same six programs byte for byte, and those are the case's.
TEST_F(BatchTest, EachGoldenCaseGivesTheProgramsOfATypedRun) {
  const std::vector<GoldenCase> Cases = AllGoldenCases();
  // Without a lower bound, an empty list of cases would skip the loop and the test would pass
  // without checking anything.
  ASSERT_GE(Cases.size(), 6u);
  for (const GoldenCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::string ScreenFile = Case.Inputs.at("ScreenFileName");
    // The prefix comes before each program suffix: CLIE and MENU.PRG make CLIEMENU.PRG.
    const std::string Prefix = Case.Inputs.at("SystemPrefix");

    // Programs left by the case before would otherwise be counted in this case's snapshot.
    EmptyTheDirectory();
    Dir.WriteFile(ScreenFile, ReadSourceFile(Case.Folder + "/" + ScreenFile));
    // A new script for each case, so that no keys are left over from the last one. It is installed
    // first and given its keys afterwards, which works because the installed backend is this very
    // object and not a copy.
    StagedScript Typed;
    platform::Install(Typed);
    const WorkScreenAnswers A = Case.Answers();
    // The answers are typed in the order in which the work screen asks for them, with a Y after
    // the eighth. An answer out of place would be taken for the next question.
    for (const std::string* Answer :
         {&A.Author, &A.ScreenFile, &A.Database, &A.Report, &A.Label, &A.Index, &A.Search, &A.Title, &Yes})
      Typed.Type(*Answer).Press(platform::keys::Enter);
    // Each field takes two entries, name and picture. An empty picture is typed as Enter alone,
    // which keeps the names and pictures in step.
    for (const FieldAnswer& F : Case.Fields)
      Typed.Type(F.Name).Press(platform::keys::Enter).Type(F.Picture).Press(platform::keys::Enter);
    // One more Y after the last field, apart from the one that closed the work screen.
    Typed.Type("Y").Press(platform::keys::Enter);
    generator::RunSettings Settings;
    Settings.ProgramDate = FixedDate;
    ASSERT_EQ(generator::RunGenform(Settings), 0);
    // Must be taken before the directory is emptied for the batch run; the comparison further down
    // rests on it.
    const std::map<std::string, std::string> TypedFiles = Files();

    EmptyTheDirectory();
    // Back to the backend without keys, so the batch run has nothing typed to fall back on and
    // must get its answers from the file.
    platform::Install(Headless);
    Dir.WriteFile(ScreenFile, ReadSourceFile(Case.Folder + "/" + ScreenFile));
    Dir.WriteFile("answers.toml", AnswersOf(Case));
    ASSERT_EQ(Batch(), 0) << Err.str();
    EXPECT_EQ(Out.str(), CreatingLines(Prefix));
    // Each line the answers break is a warning, as genrun --check lists it.
    std::string Checked;
    // Starts from the menu program alone, just written by the batch run into the current
    // directory. The expected warnings are thus worked out from the programs themselves and not
    // kept as fixed texts.
    for (const std::string& Line : language::LinesThatCannotRun({Prefix + "MENU.PRG"}, platform::TextEncoding::Auto))
      Checked += "genform: warning: " + Line + "\n";
    EXPECT_EQ(Err.str(), Checked);
    // Compares two truth values: for the case "quote" there must be at least one warning, for the
    // other cases none. This keeps the comparison above from passing on two empty texts where a
    // warning is due.
    EXPECT_EQ(Checked.empty(), Case.Name != "quote");
    std::map<std::string, std::string> BatchFiles = Files();
    // The typed run had no answers file, so this entry would make the two snapshots differ.
    BatchFiles.erase("answers.toml");
    // Compared as a truth value, so a failure does not print the full text of all the programs;
    // the loop below reports the differences program by program.
    EXPECT_TRUE(BatchFiles == TypedFiles);  // the screen file and the six programs; no work file
    EXPECT_EQ(BatchFiles.size(), 7u);
    // A program that was not written is looked up as an empty text by the map and so shows as a
    // difference, not as an exception.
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
  // Makes a bad file from the good one by a single replacement, so each case has just the fault it
  // names. Cases that need two faults wrap the result in another Replaced.
  auto With = [&Good](const std::string& From, const std::string& To) { return Replaced(Good, From, To); };
  // One line more than the 24 that a screen file may have.
  std::string TwentyFiveLines;
  for (int I = 0; I < 25; ++I) TwentyFiveLines += "line\r\n";
  // Expected holds the lines without the program's name in front, each with its line end;
  // FromGenform adds the name.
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
       Replaced(With("\"Sample Maker\"", "\" \""), "\"ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR\"", "\"\""),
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
      {"a right-to-left override in an answer: named by its code only", With("Sample Maker", "Sample\u202eMaker"),
       "answers.toml:1: author: the character U+202E cannot be typed: code page 437 has no such key\n"},
      {"a quoted key holding a right-to-left override: shown escaped", With("database", "\"ab\u202ecd\" = 1\ndatabase"),
       "answers.toml:3: unknown key 'ab\\u202Ecd'\n"},
      {"an answer far too long: shown cut", With("\"Sample Maker\"", "\"" + std::string(100000, 'A') + "\""),
       "answers.toml:1: author \"" + std::string(80, 'A') + "...\" has 100000 characters, at most 25 can be given\n"},
      {"a key far too long: shown cut", With("database", std::string(5000, 'k') + " = 1\ndatabase"),
       "answers.toml:3: unknown key '" + std::string(80, 'k') + "...'\n"},
      {"several problems, in the order of their lines",
       Replaced(With("CLIENTS.FRM", "X"), "author = \"Sample Maker\"", "author = 3"),
       "answers.toml:1: author must be a string\nanswers.toml:4: report_form \"X\" does not end in .FRM\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EmptyTheDirectory();
    // All the files that some case may name are written for each case, so the answers are the only
    // thing that differs between them.
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    Dir.WriteFile("LONGFILE.ASC", TwentyFiveLines);
    // Serves twice: as the old program that a refused run must leave alone, and as the screen file
    // of the case that names a program of the run.
    Dir.WriteFile("CLIEMENU.PRG", "old\r\n");
    Dir.WriteFile("answers.toml", C.Answers);
    // Taken once the setup is complete, so any difference afterwards comes from the run.
    const std::map<std::string, std::string> Before = Files();
    EXPECT_EQ(Batch(), 1);
    EXPECT_EQ(Err.str(), FromGenform(C.Expected));
    EXPECT_EQ(Out.str(), "");
    EXPECT_TRUE(Files() == Before);
  }
  // With no file to read there is no line to name, so the message gives the path alone.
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
  // The edit program is listed although it failed, since its line comes out before the program is
  // written; the programs after it are not reached.
  EXPECT_EQ(Out.str(), "CREATING CLIEMENU.PRG\nCREATING CLIEADD.PRG\nCREATING CLIEEDIT.PRG\n");
  EXPECT_EQ(Err.str(), "genform: ERROR 27 ON FILE CLIEEDIT.PRG: File too large\n");
  // What had been written of the failed program must be gone, while the work files stay.
  EXPECT_FALSE(Dir.Exists("CLIEEDIT.PRG"));
  for (const std::string& Name : WorkFileNames()) EXPECT_TRUE(Dir.Exists(Name)) << Name;
}

// An answers file that cannot be taken as a whole: one line, exit status 1,
// nothing written, removed or changed, and no more of it read than the limit.
TEST_F(BatchTest, BadAnswersFilesAreRefusedInOneLine) {
  const std::string Good = AnswersOf(CaseNamed("clients"));
  const std::string Deep40000 = std::string(40000, 'a');
  // Builds one line with a name of 40000 parts: one "a" and then 39,999 times ".a", between the
  // opening and closing text. With "[" and "]" it is a table, with "[[" and "]]" a table of an
  // array, with "x." and " = 1" a key with its value.
  auto Dotted = [](const std::string& Open, const std::string& Close) {
    std::string Text = Open + "a";
    for (int I = 1; I < 40000; ++I) Text += ".a";
    return Text + Close + "\n";
  };
  // Prepare makes the file or link, Path is what the run is given, and Expected is the message
  // without the program's name and the line end, both of which the loop adds.
  struct Case {
    std::string Why;
    std::function<void()> Prepare;
    std::string Path, Expected;
  };
  // Most files here hold the good answers, so the refusal comes from size, nesting or name and not
  // from an answer. The big file is Good, "#" and 1 MiB less the size of Good in x, thus 1 MiB and
  // one byte, the surplus being a plain TOML comment. /dev/zero has no end, so the limit must hold
  // while reading. In the last case six keys have an underscore and there are six field tables, so
  // the slots match and only the shared file is at fault.
  const std::vector<Case> Cases = {
      {"a folder", [&] { fs::create_directory(Dir.Path() + "/answers.d"); }, "answers.d",
       "answers.d: cannot be read: Is a directory"},
      {"a read error", [] {}, "/proc/self/mem", "/proc/self/mem: cannot be read: Input/output error"},
      {"a name with terminal commands", [] {}, "evil\x1b]0;PWNED\a.toml",
       "evil\\u001B]0;PWNED\\u0007.toml: cannot be read: No such file or directory"},
      {"one byte over 1 MiB",
       [&] { Dir.WriteFile("big.toml", Good + "#" + std::string((1 << 20) - Good.size(), 'x')); }, "big.toml",
       "big.toml: is larger than 1 MiB, the most an answers file may be"},
      {"a sparse file of 3 GB",
       [&] { fs::resize_file((Dir.WriteFile("sparse.toml", ""), Dir.Path() + "/sparse.toml"), 3ull << 30); },
       "sparse.toml", "sparse.toml: is larger than 1 MiB, the most an answers file may be"},
      {"a device without end", [] {}, "/dev/zero", "/dev/zero: is larger than 1 MiB, the most an answers file may be"},
      {"table names nested 40000 deep", [&] { Dir.WriteFile("deep.toml", Dotted("[", "]")); }, "deep.toml",
       "deep.toml:1: tables, arrays or dotted keys nest deeper than 8 levels; an answers file needs three"},
      {"tables of an array nested 40000 deep", [&] { Dir.WriteFile("deep.toml", Dotted("[[", "]]")); }, "deep.toml",
       "deep.toml:1: tables, arrays or dotted keys nest deeper than 8 levels; an answers file needs three"},
      {"a dotted key 40000 deep", [&] { Dir.WriteFile("deep.toml", Good + Dotted("x.", " = 1")); }, "deep.toml",
       "deep.toml:46: tables, arrays or dotted keys nest deeper than 8 levels; an answers file needs three"},
      {"arrays nested 40000 deep",
       [&] { Dir.WriteFile("deep.toml", "x = " + std::string(40000, '[') + std::string(40000, ']') + "\n"); },
       "deep.toml", "deep.toml:1: tables, arrays or dotted keys nest deeper than 8 levels; an answers file needs three"},
      {"inline tables nested 40000 deep",
       [&] {
         std::string Text = "x = ";
         // Opens 40000 tables, which the same number of closing braces below ends, so the text is
         // well formed and only its depth is refused.
         for (int I = 0; I < 40000; ++I) Text += "{a=";
         Dir.WriteFile("deep.toml", Text + "1" + std::string(40000, '}') + "\n");
       },
       "deep.toml", "deep.toml:1: tables, arrays or dotted keys nest deeper than 8 levels; an answers file needs three"},
      {"a screen file that cannot be read",
       [&] {
         Dir.WriteFile("answers.toml", Good);
         // The name must be free first, since create_symlink fails on one that exists. The answers
         // themselves are good, so the message names the line of screen_file.
         fs::remove(Dir.Path() + "/CLIENTS.ASC");
         fs::create_symlink("/proc/self/mem", Dir.Path() + "/CLIENTS.ASC");
       },
       "answers.toml", "answers.toml:2: screen_file: ERROR 5 ON FILE CLIENTS.ASC: Input/output error"},
      {"the first work file", [&] { Dir.WriteFile("SCREEN.DAT", Good); }, "SCREEN.DAT",
       "SCREEN.DAT: is the work file SCREEN.DAT of GENFORM, which the run overwrites and deletes; keep the answers "
       "under another name"},
      {"a work file named with its folder", [&] { Dir.WriteFile("NS1.DAT", Good); }, "./NS1.DAT",
       "./NS1.DAT: is the work file NS1.DAT of GENFORM, which the run overwrites and deletes; keep the answers under "
       "another name"},
      {"a work file named from elsewhere", [&] { Dir.WriteFile("SAYS2.DAT", Good); }, Dir.Path() + "/SAYS2.DAT",
       Dir.Path() + "/SAYS2.DAT: is the work file SAYS2.DAT of GENFORM, which the run overwrites and deletes; keep "
                    "the answers under another name"},
      {"the menu program of the run", [&] { Dir.WriteFile("CLIEMENU.PRG", Good); }, "CLIEMENU.PRG",
       "CLIEMENU.PRG: is CLIEMENU.PRG, which the run overwrites with a generated program; keep the answers under "
       "another name"},
      {"a link to the last program",
       [&] {
         Dir.WriteFile("CLIEPRNT.PRG", Good);
         // The path given is link.toml, but the message names CLIEPRNT.PRG: the run must see which
         // file the path leads to, and comparing names would not be enough.
         fs::create_symlink("CLIEPRNT.PRG", Dir.Path() + "/link.toml");
       },
       "link.toml",
       "link.toml: is CLIEPRNT.PRG, which the run overwrites with a generated program; keep the answers under "
       "another name"},
      {"the screen file itself",
       [&] {
         // Answers that are a screen file too: each key with an underscore is a slot.
         Dir.WriteFile("ANSWERS.ASC",
                       "author = \"A\"\nscreen_file = \"ANSWERS.ASC\"\ndatabase = \"X\"\nreport_form = \"X.FRM\"\n"
                       "label_form = \"X.LBL\"\nindex_key = \"N\"\nsearch_prompt = \"N\"\nsystem_title = \"T\"\n"
                       "field = [{name = \"A\"}, {name = \"B\"}, {name = \"C\"},\n"
                       "         {name = \"D\"}, {name = \"E\"}, {name = \"F\"}]\n");
       },
       "ANSWERS.ASC", "ANSWERS.ASC: is the screen file ANSWERS.ASC; the answers need a file of their own"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EmptyTheDirectory();
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    // Runs after the sample screen file is in place, because one case replaces that file by a
    // link.
    C.Prepare();
    // Includes what Prepare made, so the answers file itself is covered too: a refused run must
    // not overwrite it.
    const std::map<std::string, std::string> Before = Files();
    EXPECT_EQ(Batch(C.Path), 1);
    EXPECT_EQ(Err.str(), "genform: " + C.Expected + "\n");
    EXPECT_EQ(Out.str(), "");
    EXPECT_TRUE(Files() == Before);
  }
  // At the limit exactly, the file is taken; the same answers from a pipe too.
  EmptyTheDirectory();
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  // One x fewer than in the refused file: Good, "#" and the rest add up to 1 MiB exactly. The two
  // cases together fix the limit to the byte.
  Dir.WriteFile("full.toml", Good + "#" + std::string((1 << 20) - Good.size() - 1, 'x'));
  EXPECT_EQ(Batch("full.toml"), 0) << Err.str();
  ASSERT_EQ(::mkfifo((Dir.Path() + "/pipe.toml").c_str(), 0600), 0);
  // Opening a pipe waits until the other end is opened as well, so writer and reader cannot share
  // a thread. The stream is a temporary and closes at the end of the statement, which gives the
  // reader its end of file.
  std::thread Writer([&] { std::ofstream(Dir.Path() + "/pipe.toml") << Good; });
  // An EXPECT and not an ASSERT: a failure must still reach the join below, because destroying a
  // thread that was not joined ends the whole program.
  EXPECT_EQ(Batch("pipe.toml"), 0) << Err.str();
  Writer.join();
}

// The screen file changes between the checks and the run (removed, made a
// folder, grown past the limits, given other slots or other text): the run
// stops with one line and exit status 1 before it writes anything.
TEST_F(BatchTest, ScreenFileChangedAfterChecksWritesNothing) {
  std::string TwentyFiveLines;
  for (int I = 0; I < 25; ++I) TwentyFiveLines += "line\r\n";
  // Change is made after the checks have passed. Expected has no answers file or line in front,
  // unlike the messages of the checks, since by then it is the run that stops.
  struct Case {
    std::string Why;
    std::function<void()> Change;
    std::string Expected;
  };
  // The last two cases differ in what they change: one adds a slot, the other puts an X before the
  // first line and leaves the number of slots alone. Both must be noticed, so comparing the count
  // of slots would not do.
  const std::vector<Case> Cases = {
      {"removed", [&] { fs::remove(Dir.Path() + "/CLIENTS.ASC"); }, "FILE CLIENTS.ASC NOT FOUND...."},
      {"a folder now",
       [&] {
         fs::remove(Dir.Path() + "/CLIENTS.ASC");
         fs::create_directory(Dir.Path() + "/CLIENTS.ASC");
       },
       "FILE CLIENTS.ASC IS NOT A REGULAR FILE...."},
      {"a read error now",
       [&] {
         fs::remove(Dir.Path() + "/CLIENTS.ASC");
         fs::create_symlink("/proc/self/mem", Dir.Path() + "/CLIENTS.ASC");
       },
       "ERROR 5 ON FILE CLIENTS.ASC: Input/output error"},
      {"grown past the limits", [&] { Dir.WriteFile("CLIENTS.ASC", TwentyFiveLines); },
       "FILE CLIENTS.ASC HAS 25 LINES, AT MOST 24 CAN BE USED...."},
      {"one slot more", [&] { Dir.WriteFile("CLIENTS.ASC", ClientScreenFile() + "Extra: ___\r\n"); },
       "GENFORM STOPPED: the screen file CLIENTS.ASC has changed since it was checked"},
      {"other text, the same slots", [&] { Dir.WriteFile("CLIENTS.ASC", "X" + ClientScreenFile()); },
       "GENFORM STOPPED: the screen file CLIENTS.ASC has changed since it was checked"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EmptyTheDirectory();
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    Dir.WriteFile("answers.toml", AnswersOf(CaseNamed("clients")));
    // Reading, checking and running are called one by one here instead of through Batch, which
    // leaves a gap in which to change the screen file. State and Fields carry the result of the
    // checks across that gap.
    generator::AnswersFile File;
    std::vector<generator::AnswersProblem> Problems;
    generator::RunState State;
    std::vector<generator::CheckedField> Fields;
    ASSERT_TRUE(generator::ReadAnswersFile("answers.toml", File, Problems));
    ASSERT_TRUE(generator::CheckAnswers(File, State, Fields, Problems));
    C.Change();
    // Taken after the change, so that the change itself does not count as something the run did.
    const std::map<std::string, std::string> Before = Files();
    // Batch empties the streams on its own; this test does not call it and has to do so by hand.
    Out.str("");
    Err.str("");
    EXPECT_EQ(generator::RunCheckedAnswers(State, Fields, Out, Err), 1);
    EXPECT_EQ(Err.str(), "genform: " + C.Expected + "\n");
    EXPECT_EQ(Out.str(), "");
    EXPECT_TRUE(Files() == Before);
  }
}

// A screen file that auto reads as code page 437 although it is UTF-8 with
// characters code page 437 lacks: one warning naming the file and the way to
// read it as UTF-8, and the run or the template goes on as before.
TEST_F(BatchTest, AUtf8ScreenFileReadAsCodePage437IsWarnedOf) {
  // Names one character only, the first that code page 437 lacks.
  const std::string Warning =
      "genform: warning: the screen file PRICES.ASC is UTF-8, but is read as code page 437 bytes, since code page "
      "437 has no U+20AC; --encoding=utf-8 reads it as UTF-8 and shows where such characters stand\n";
  struct Case {
    std::string Why, Bytes, Expected;
  };
  // In the second case U+65E5 stands before the euro sign and is the one named. In the third the é
  // is in code page 437, so nothing is lost by naming no character. In the fourth the byte E9
  // would open a sequence of three bytes in UTF-8 but a blank follows, so the file is not UTF-8 at
  // all.
  const std::vector<Case> Cases = {
      {"a euro sign", "Price in \xE2\x82\xAC: ____\r\n", Warning},
      {"a euro sign after Japanese", "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC ____\r\n",
       Replaced(Warning, "U+20AC", "U+65E5")},
      {"UTF-8 that code page 437 has: no warning", "Caf\xC3\xA9 ____\r\n", ""},
      {"Latin-1 bytes: no warning", "Caf\xE9 ____\r\n", ""},
  };
  // One field table for the single slot that each of the screen files has. The empty system_title
  // is accepted, unlike an empty author or search_prompt.
  const std::string Answers =
      "author = \"A\"\nscreen_file = \"PRICES.ASC\"\ndatabase = \"P\"\nreport_form = \"P.FRM\"\nlabel_form = "
      "\"P.LBL\"\nindex_key = \"N\"\nsearch_prompt = \"N\"\nsystem_title = \"\"\n[[field]]\nname = \"PRICE\"\n";
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    EmptyTheDirectory();
    Dir.WriteFile("PRICES.ASC", C.Bytes);
    Dir.WriteFile("answers.toml", Answers);
    EXPECT_EQ(Batch(), 0);
    EXPECT_EQ(Err.str(), C.Expected);
    // The prefix is the first four characters of PRICES.ASC. All six programs are announced, so
    // the warning does not stop the run.
    EXPECT_EQ(Out.str(), CreatingLines("PRIC"));
    std::ostringstream Template;
    // The template writes into the same error stream, which still holds the warning of the batch
    // run.
    Err.str("");
    EXPECT_EQ(generator::PrintAnswersTemplate("PRICES.ASC", {}, Template, Err), 0);
    EXPECT_EQ(Err.str(), C.Expected);
    EXPECT_NE(Template.str().find("[[field]]"), std::string::npos);
  }
}

// A folder another run holds: the batch run stops before its first work file.
TEST_F(BatchTest, AFolderInUseStopsTheRunBeforeAnyFileIsMade) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  Dir.WriteFile("answers.toml", AnswersOf(CaseNamed("clients")));
  // Held until the test ends. It belongs to the same process as the run, so the test counts on the
  // lock refusing a second holder within one process as well.
  platform::DirectoryLock FirstRun;
  ASSERT_TRUE(FirstRun.TryLock());
  // Taken with the lock already held, so anything that locking may leave in the directory is in
  // both snapshots.
  const std::map<std::string, std::string> Before = Files();
  EXPECT_EQ(Batch(), 1);
  EXPECT_EQ(Err.str(), "genform: ANOTHER GENFORM IS RUNNING IN THIS DIRECTORY....\n");
  EXPECT_EQ(Out.str(), "");
  EXPECT_TRUE(Files() == Before);
}

// The template of the sample screen file, filled in with the sample's
// answers, gives the sample's programs.
TEST_F(BatchTest, FilledInTemplateGivesTheSamplePrograms) {
  const GoldenCase Clients = CaseNamed("clients");
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  std::ostringstream Template;
  // Asked for in small letters while the file is CLIENTS.ASC: the file must be found all the same,
  // and the template keeps the name as it was given.
  ASSERT_EQ(generator::PrintAnswersTemplate("clients.asc", {}, Template, Err), 0) << Err.str();
  std::string Text = Template.str();
  EXPECT_NE(Text.find("\nscreen_file = \"clients.asc\"\n"), std::string::npos);
  // Each slot is described by its place and its line of the screen, so that the person filling in
  // the template can tell which field a table stands for.
  EXPECT_NE(Text.find("\n# field 3: row 6, column 14, 30 wide\n#       Company: ______________________________\n"
                      "[[field]]\nname = \"\"\npicture = \"\"\n"),
            std::string::npos)
      << Text;

  const WorkScreenAnswers A = Clients.Answers();
  // Puts a value in place of the empty quotes: the last two characters of the pattern are cut off
  // and the quoted value takes their place, so author = "" becomes author = "Sample Maker". The
  // screen file needs no such call, since the template has its name already. A pattern that is not
  // found fails the test, but the ASSERT leaves only this function and the test goes on.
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
    // Name and picture are matched as one piece, so both values of a field go into the same table.
    const std::string Empty = "name = \"\"\npicture = \"\"";
    From = Text.find(Empty, From);
    ASSERT_NE(From, std::string::npos) << F.Name;
    const std::string Filled = "name = " + Toml(F.Name) + "\npicture = " + Toml(F.Picture);
    Text.replace(From, Empty.size(), Filled);
    // The next search starts behind the text just put in, which keeps the answers in the order of
    // the slots.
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

// The template is asked for by file name alone, so its messages stand without an answers file and
// line. In each case nothing may reach the template's stream, or a redirected output would hold
// half a template.
TEST_F(BatchTest, TheTemplateRefusesWhatTheWorkScreenRefuses) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  struct Case {
    // Expected is the full error text here, with the program's name and the line end.
    std::string ScreenFile, Expected;
  };
  // A screen file whose reading fails: one line too.
  fs::create_symlink("/proc/self/mem", Dir.Path() + "/MEMORY.ASC");
  // MEMORY.ASC has ten characters and so passes the check of the length, which lets the case reach
  // the read error. The three names with a folder check how the advice is made up: the part before
  // the last slash goes after cd, ".." stays as it is, and a file in the root gives "cd /" and not
  // an empty folder.
  for (const Case& C :
       {Case{"MEMORY.ASC", "genform: ERROR 5 ON FILE MEMORY.ASC: Input/output error\n"},
        Case{"CLIE.ASC", "genform: screen file name \"CLIE.ASC\" has 8 characters, at least 9 are needed\n"},
        Case{"NOSUCH.ASC", "genform: FILE NOSUCH.ASC NOT FOUND....\n"},
        Case{"/some/path/CLIENTS.ASC",
             "genform: screen file name \"/some/path/CLIENTS.ASC\" names a folder: give the name as it stands in the "
             "current directory, from that folder: cd /some/path && genform --template CLIENTS.ASC\n"},
        Case{"../CLIENTS.ASC",
             "genform: screen file name \"../CLIENTS.ASC\" names a folder: give the name as it stands in the current "
             "directory, from that folder: cd .. && genform --template CLIENTS.ASC\n"},
        Case{"/CLIENTS.ASC",
             "genform: screen file name \"/CLIENTS.ASC\" names a folder: give the name as it stands in the current "
             "directory, from that folder: cd / && genform --template CLIENTS.ASC\n"}}) {
    std::ostringstream Template;
    Err.str("");
    EXPECT_EQ(generator::PrintAnswersTemplate(C.ScreenFile, {}, Template, Err), 1);
    EXPECT_EQ(Template.str(), "");
    EXPECT_EQ(Err.str(), C.Expected);
  }
}

}  // namespace
}  // namespace generator_test
