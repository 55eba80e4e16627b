// REPORT FORM and LABEL FORM over records a small walk gives (each record a
// set of memory variables, which the form's expressions find as they would
// find fields): the text that reaches the printer and the screen, one job per
// command, FOR and WHILE, and the failures that must name what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "forms/label_form.h"
#include "forms/report_engine.h"
#include "forms/report_form.h"
#include "language/command.h"
#include "platform/cp437.h"
#include "runner/executor.h"
#include "runner/print_commands.h"
#include "runner/printer.h"
#include "runner/session.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/script_session.h"

namespace {

using values::Value;
using Record = std::map<std::string, Value>;

// Title, two columns (the second totalled), 40 wide, 10 lines a page, a left margin of 2.
forms::ReportForm ClientReport(const std::string& AmountContents = "AMOUNT") {
  // AmountContents replaces the expression of the second column while its heading stays AMOUNT, so
  // the failure tests can plant a bad expression in an otherwise valid form.
  forms::ReportForm Form;
  Form.PageTitle = "CLIENT LIST";
  Form.Columns = {{"NAME", "NAME", 10, 0, false}, {AmountContents, "AMOUNT", 8, 2, true}};
  Form.PageWidth = 40;
  // Six heading lines, three records and the blank line before the totals make ten, so the totals
  // fall on a second page.
  Form.LinesPerPage = 10;
  Form.LeftMargin = 2;
  return Form;
}

// Two across, 12 wide, two blanks between, a margin of 1, a blank line after each row.
forms::LabelForm AddressLabels(const std::string& FirstLine = "NAME") {
  // FirstLine lets a test put a faulty expression in the label; the lines below it stay valid.
  forms::LabelForm Form;
  Form.Height = 3;
  Form.Width = 12;
  Form.LeftMargin = 1;
  Form.LinesBetween = 1;
  Form.SpacesBetween = 2;
  Form.Across = 2;
  Form.Lines = {FirstLine, "CITY, STATE", ""};
  return Form;
}

// One name a line: what a walk went over, in order.
forms::LabelForm NameList() {
  // Height 1 with no lines between prints one line for each record, so the expected text of a test
  // reads as the list of records visited.
  forms::LabelForm Form;
  Form.Height = 1;
  Form.Width = 10;
  Form.LinesBetween = 0;
  Form.Lines = {"NAME"};
  return Form;
}

// The amounts carry 1, 2 and 0 decimals, while the report prints 2 for each of them; they add up
// to 115.75. BROWN's empty CITY shows what a comma list does with an empty part.
std::vector<Record> Clients() {
  return {{{"NAME", Value::Character("SMITH")},
           {"AMOUNT", Value::Numeric(12.5, 1)},
           {"CITY", Value::Character("BOSTON")},
           {"STATE", Value::Character("MA")}},
          {{"NAME", Value::Character("BROWN")},
           {"AMOUNT", Value::Numeric(3.25, 2)},
           {"CITY", Value::Character("")},
           {"STATE", Value::Character("NY")}},
          {{"NAME", Value::Character("JONES")},
           {"AMOUNT", Value::Numeric(100)},
           {"CITY", Value::Character("ALBANY")},
           {"STATE", Value::Character("NY")}}};
}

// The report of ClientReport over Clients on the printer, its leading form
// feed left to the caller. The date is the script clock's.
const char* const ClientReportText =
    "  Page No.     1\n"
    "  05/14/88\n"
    "\n"
    "               CLIENT LIST\n"
    "\n"
    "  NAME       AMOUNT\n"
    "  SMITH         12.50\n"
    "  BROWN          3.25\n"
    "  JONES        100.00\n"
    "\n"
    "\f  Page No.     2\n"
    "  05/14/88\n"
    "\n"
    "               CLIENT LIST\n"
    "\n"
    "  NAME       AMOUNT\n"
    "  *** Total ***\n"
    "               115.75\n"
    "\f";

// The client report with Text after the page number of each page.
std::string WithHeading(const std::string& Text) {
  // Inserts Text at the end of the lines that hold a page number. The insertion lies behind At, so
  // At stays valid and the next search goes on from At + 1; with two pages there are two
  // insertions.
  std::string Report = ClientReportText;
  for (size_t At = Report.find("Page No."); At != std::string::npos; At = Report.find("Page No.", At + 1))
    Report.insert(Report.find('\n', At), Text);
  return Report;
}

// The margin of 1, a label of 12 and two blanks put the second label at column 15. Three label
// lines and one between make four lines a row. BROWN's empty city leaves "NY" without a leading
// blank, and the odd third record stands alone in its row.
const char* const AddressLabelsText =
    " SMITH         BROWN\n"
    " BOSTON MA     NY\n"
    "\n"
    "\n"
    " JONES\n"
    " ALBANY NY\n"
    "\n"
    "\n"
    "\f";

class PrintCommandsTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Script;
  testing_support::TempDir Dir;
  runner::Session Run;
  // A member and not a local, because the walks read it through this while a command prints.
  std::vector<Record> Records = Clients();

  PrintCommandsTest() {
    Dir.WriteFile("CLIENTS.FRM", forms::EncodeReportForm(ClientReport()));
    Dir.WriteFile("CLIENTS.LBL", forms::EncodeLabelForm(AddressLabels()));
    Dir.WriteFile("NAMES.LBL", forms::EncodeLabelForm(NameList()));
  }

  // Each step makes the next record's values the current ones.
  forms::RecordWalk Walk() {
    // Next belongs to the returned function, so each call of Walk starts again at the first
    // record, while repeated calls of one walk move on. After the last record it returns false and
    // leaves that record's values in memory.
    return [this, Next = std::size_t{0}]() mutable {
      if (Next >= Records.size()) return false;
      // The records share the same four names, so assigning one replaces the previous one
      // completely and no old value is left for an expression to find.
      for (const auto& [Name, V] : Records[Next]) Run.Memory.Assign(Name, V);
      ++Next;
      return true;
    };
  }

  // Runs a REPORT FORM or LABEL FORM line over the records.
  void Print(const std::string& Line) {
    const language::Command C = language::ParseCommandNow(Line, 1);
    // ASSERT returns from Print only, not from the calling test; the test goes on with nothing
    // printed.
    ASSERT_TRUE(C.Problem.empty()) << C.Problem;
    // The parsed verb picks the command. Both are given a function that makes a walk, not a walk
    // already begun, so the command decides when the records start.
    if (C.Kind == language::Verb::ReportForm)
      runner::PrintReportForm(Run, C, [this] { return Walk(); });
    else
      runner::PrintLabelForm(Run, C, [this] { return Walk(); });
  }

  // The screen's rows 1 to Count (from 0), blanks trimmed at the end.
  std::vector<std::string> ScreenRows(int Count) {
    std::vector<std::string> Rows;
    for (int Row = 1; Row <= Count; ++Row) {
      // Row counts from 0 here and RowText from 1, hence the added one. Row 0 is left out because
      // the output begins with a line feed.
      std::string Text = Script.Script().RowText(Row + 1);
      // On a blank row the search finds nothing and returns npos; adding 1 wraps it to 0, so the
      // whole text is erased as wanted.
      Text.erase(Text.find_last_not_of(' ') + 1);
      Rows.push_back(Text);
    }
    return Rows;
  }
  bool ScreenIsBlank() {
    for (int Row = 1; Row <= 25; ++Row)
      if (Script.Script().RowText(Row).find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
};

// NOEJECT removes the leading form feed but not the closing one. PLAIN drops the page number, the
// date and the page break, so the totals follow the records directly. SUMMARY leaves out the
// record lines and still totals them.
TEST_F(PrintCommandsTest, EachCommandIsOneJobOnThePrinter) {
  struct Case {
    const char* Line;
    std::string Printed;
  };
  const Case Cases[] = {
      {"REPORT FORM CLIENTS TO PRINT", std::string("\f") + ClientReportText},
      {"REPORT FORM CLIENTS.FRM TO PRINT NOEJECT", ClientReportText},
      {"report form clients to print noeject", ClientReportText},
      {"LABEL FORM CLIENTS TO PRINT", AddressLabelsText},
      {"LABEL FORM CLIENTS.LBL TO PRINT", AddressLabelsText},
      {"REPORT FORM CLIENTS NOEJECT PLAIN TO PRINT",
       "               CLIENT LIST\n\n  NAME       AMOUNT\n  SMITH         12.50\n  BROWN          3.25\n"
       "  JONES        100.00\n\n  *** Total ***\n               115.75\n\f"},
      // HEADING: an expression, centred on the line of the page number.
      {"REPORT FORM CLIENTS HEADING \"Q\" + \"1\" NOEJECT TO PRINT", WithHeading("    Q1")},
      {"REPORT FORM CLIENTS TO PRINT SUMMARY NOEJECT",
       "  Page No.     1\n  05/14/88\n\n               CLIENT LIST\n\n  NAME       AMOUNT\n\n  *** Total ***\n"
       "               115.75\n\f"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Line);
    // The text already in the file must survive in front of the new job, which shows that a
    // command appends and does not overwrite.
    Dir.WriteFile("PRINT.TXT", "EARLIER JOB\n\f");
    Print(Each.Line);
    EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), "EARLIER JOB\n\f" + Each.Printed);
  }
}

TEST_F(PrintCommandsTest, TwoCommandsAreTwoJobs) {
  Print("LABEL FORM NAMES TO PRINT");
  // The condition compares with "J" alone and still finds JONES: a character comparison with = is
  // satisfied when the left side begins with the right.
  Print("LABEL FORM NAMES TO PRINT FOR NAME = \"J\"");
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), "SMITH\nBROWN\nJONES\n\fJONES\n\f");
}

TEST_F(PrintCommandsTest, ACommandPrinterGetsTheSameText) {
  Run.Options.Printer = "|cat > out.txt";
  Print("REPORT FORM CLIENTS TO PRINT");
  EXPECT_EQ(Dir.ReadFile("out.txt"), std::string("\f") + ClientReportText);
  // The shell's > empties out.txt when the command starts. Finding just the labels afterwards
  // shows that each print command started its own process.
  Print("LABEL FORM CLIENTS TO PRINT");
  EXPECT_EQ(Dir.ReadFile("out.txt"), AddressLabelsText);
  EXPECT_FALSE(Dir.Exists("PRINT.TXT"));
}

TEST_F(PrintCommandsTest, TheEchoGoesToScreenAsStreamOutput) {
  struct Case {
    const char* Line;
    std::vector<std::string> Rows;  // from row 1, the first line feed's
    bool Printed;
  };
  const Case Cases[] = {
      {"REPORT FORM CLIENTS",
       {"  Page No.     1", "  05/14/88", "", "               CLIENT LIST", "", "  NAME       AMOUNT",
        "  SMITH         12.50", "  BROWN          3.25", "  JONES        100.00", "", "  Page No.     2"},
       false},
      {"LABEL FORM CLIENTS TO PRINT", {" SMITH         BROWN", " BOSTON MA     NY", "", "", " JONES"}, true},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Line);
    Run.Display.Reset();
    Print(Each.Line);
    EXPECT_EQ(ScreenRows(static_cast<int>(Each.Rows.size())), Each.Rows);
    EXPECT_EQ(Dir.Exists("PRINT.TXT"), Each.Printed);
  }
}

// A report of many pages, far past one write's worth: names that wrap onto
// one to three lines and hold code page 437 letters and lines, a group and
// totals. The printer file and a command get the same bytes, those of the
// report's lines one by one (as UTF-8, each with its line end, a form feed
// between pages and after the job); a file that stops taking bytes part way
// is the command's error, naming the printer, and keeps what it took.
TEST_F(PrintCommandsTest, ALongReportIsTheSameOnFileAndPipe) {
  forms::ReportForm Form = ClientReport();
  Form.GroupOn = "STATE";
  Form.LinesPerPage = 50;
  Dir.WriteFile("LONG.FRM", forms::EncodeReportForm(Form));
  Records.clear();
  for (int N = 0; N < 8000; ++N) {
    std::string Name = "N" + std::to_string(N) + std::string(N % 3 == 0 ? "\x82\xC9\xCD" : "");
    if (N % 4 == 1) Name += " AND SONS OF";
    if (N % 7 == 2) Name += " LONGFELLOW COMPANY";
    Records.push_back({{"NAME", Value::Character(Name)},
                       {"AMOUNT", Value::Numeric(N * 1.25, 2)},
                       {"STATE", Value::Character(N < 5000 ? "MA" : "NY")}});
  }
  struct Lines : forms::PrintSink {
    void WriteLine(const std::string& Line) override {
      for (const char C : Line) Bytes += platform::Cp437ToUtf8(static_cast<unsigned char>(C));
      Bytes += '\n';
    }
    void FormFeed() override { Bytes += '\f'; }
    std::string Bytes;
  } Expected;
  std::size_t At = 0;
  forms::ReportOptions Options;
  Options.Date = "05/14/88";
  forms::PrintReport(
      Form, Options, [&] { return ++At <= Records.size(); },
      [&](const std::string& Name) { return Records[At - 1].at(Name); }, Expected);
  Expected.Bytes += '\f';
  ASSERT_GT(Expected.Bytes.size(), 200000u);
  ASSERT_NE(Expected.Bytes.find("LONGFELLOW"), std::string::npos);

  Run.Display.SetConsole(false);
  Print("REPORT FORM LONG TO PRINT NOEJECT");
  EXPECT_TRUE(Dir.ReadFile("PRINT.TXT") == Expected.Bytes);
  Run.Options.Printer = "|cat > out.txt";
  Print("REPORT FORM LONG TO PRINT NOEJECT");
  EXPECT_TRUE(Dir.ReadFile("out.txt") == Expected.Bytes);

  Run.Options.Printer = "FULL.TXT";
  constexpr std::size_t Room = 100000;
  try {
    testing_support::FileSizeLimit Full(Room);
    Print("REPORT FORM LONG TO PRINT NOEJECT");
    ADD_FAILURE() << "no failure";
  } catch (const runner::PrinterFailure& Failure) {
    EXPECT_NE(std::string(Failure.what()).find("printer FULL.TXT: File too large"), std::string::npos)
        << Failure.what();
  }
  const std::string Kept = Dir.ReadFile("FULL.TXT");
  EXPECT_GT(Kept.size(), 0u);
  EXPECT_LE(Kept.size(), Room);
  EXPECT_TRUE(Expected.Bytes.compare(0, Kept.size(), Kept) == 0);
}

TEST_F(PrintCommandsTest, ConsoleOffShowsNothingPrintsAll) {
  Run.Display.SetConsole(false);
  Print("REPORT FORM CLIENTS TO PRINT");
  Print("LABEL FORM CLIENTS TO PRINT");
  EXPECT_TRUE(ScreenIsBlank());
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), std::string("\f") + ClientReportText + AddressLabelsText);
}

// With amounts 12.5, 3.25 and 100, FOR AMOUNT > 10 skips the second record and goes on to the
// third, while WHILE stops at the second for good. FOR also limits the totals: JONES alone gives
// 100.00. When no record is chosen the job is a bare form feed.
TEST_F(PrintCommandsTest, ForAndWhileChooseTheRecords) {
  struct Case {
    const char* Line;
    const char* Printed;
  };
  const Case Cases[] = {
      {"LABEL FORM NAMES TO PRINT", "SMITH\nBROWN\nJONES\n\f"},
      {"LABEL FORM NAMES TO PRINT FOR AMOUNT > 10", "SMITH\nJONES\n\f"},
      {"LABEL FORM NAMES TO PRINT WHILE AMOUNT > 10", "SMITH\n\f"},
      {"LABEL FORM NAMES FOR STATE = \"NY\" TO PRINT", "BROWN\nJONES\n\f"},
      {"LABEL FORM NAMES TO PRINT FOR .F.", "\f"},
      {"REPORT FORM CLIENTS TO PRINT NOEJECT FOR NAME = \"JONES\"",
       "  Page No.     1\n  05/14/88\n\n               CLIENT LIST\n\n  NAME       AMOUNT\n"
       "  JONES        100.00\n\n  *** Total ***\n               100.00\n\f"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Line);
    Dir.WriteFile("PRINT.TXT", "");
    Print(Each.Line);
    EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), Each.Printed);
  }
}

TEST_F(PrintCommandsTest, TheFormIsFoundByTheLookupRule) {
  struct Case {
    const char* Given;
    const char* Extension;
    const char* Name;
  };
  // The default extension is added only when the name has none of its own. Trailing blanks are
  // dropped first, and a dot in a directory name doesn't count, so OLD.D/CLIENTS still gets .FRM.
  const Case Cases[] = {
      {"CLIENTS", ".FRM", "CLIENTS.FRM"},
      {"CLIENTS.FRM", ".FRM", "CLIENTS.FRM"},
      {"CLIENTS.TXT", ".LBL", "CLIENTS.TXT"},
      {"CLIENTS   ", ".LBL", "CLIENTS.LBL"},
      {"OLD.D/CLIENTS", ".FRM", "OLD.D/CLIENTS.FRM"},
  };
  for (const Case& Each : Cases) EXPECT_EQ(runner::FormFileName(Each.Given, Each.Extension), Each.Name) << Each.Given;

  // Another letter case, and a form under a name of its own.
  Dir.WriteFile("Mixed.frm", forms::EncodeReportForm(ClientReport()));
  // Stored in capitals and asked for in small letters below, with an extension that is not the
  // usual .LBL.
  Dir.WriteFile("ADDRESS.TXT", forms::EncodeLabelForm(NameList()));
  Print("REPORT FORM mixed TO PRINT NOEJECT");
  Print("LABEL FORM address.txt TO PRINT");
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), std::string(ClientReportText) + "SMITH\nBROWN\nJONES\n\f");
}

TEST_F(PrintCommandsTest, FailuresSayWhyBadFormPrintsNothing) {
  struct Case {
    const char* Line;
    std::string FormFile;  // written as CASE.FRM or CASE.LBL when not empty
    const char* Printer;
    std::vector<std::string> Said;  // parts of the message
    bool JobStarted;
  };
  std::string Cut = forms::EncodeReportForm(ClientReport());
  Cut.resize(1000);
  std::string WrongSignature = forms::EncodeLabelForm(NameList());
  WrongSignature[0] = 7;
  const Case Cases[] = {
      {"REPORT FORM NOSUCH TO PRINT", "", "PRINT.TXT", {"File does not exist: NOSUCH.FRM"}, false},
      {"LABEL FORM NOSUCH TO PRINT", "", "PRINT.TXT", {"File does not exist: NOSUCH.LBL"}, false},
      {"REPORT FORM CASE TO PRINT", Cut, "PRINT.TXT", {"CASE.FRM: damaged form file"}, false},
      {"LABEL FORM CASE TO PRINT", WrongSignature, "PRINT.TXT", {"CASE.LBL: damaged form file"}, false},
      {"REPORT FORM CASE TO PRINT",
       forms::EncodeReportForm(ClientReport("AMOUNT * NOSUCH")),
       "PRINT.TXT",
       {"CASE.FRM: ", "NOSUCH", "AMOUNT * NOSUCH"},
       true},
      {"REPORT FORM CASE TO PRINT",
       forms::EncodeReportForm(ClientReport("AMOUNT +")),
       "PRINT.TXT",
       {"CASE.FRM: ", "AMOUNT +"},
       true},
      {"LABEL FORM CASE TO PRINT",
       forms::EncodeLabelForm(AddressLabels("NAME + 1")),
       "PRINT.TXT",
       {"CASE.LBL: ", "Data type mismatch", "NAME + 1"},
       true},
      {"LABEL FORM NAMES TO PRINT FOR NAME", "", "PRINT.TXT", {"Data type mismatch"}, true},
      {"REPORT FORM CLIENTS TO PRINT HEADING 1990",
       "",
       "PRINT.TXT",
       {"Data type mismatch: HEADING needs a character value"},
       false},
      {"LABEL FORM NAMES TO PRINT", "", "NOSUCHDIR/OUT.TXT", {"printer NOSUCHDIR/OUT.TXT: No such file"}, false},
      {"LABEL FORM NAMES TO PRINT", "", "|echo jammed; exit 3", {"failed (exit status 3): jammed"}, true},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Line + std::string(" ") + Each.Printer);
    const std::string Line(Each.Line);
    if (!Each.FormFile.empty()) Dir.WriteFile(Line.find("REPORT") == 0 ? "CASE.FRM" : "CASE.LBL", Each.FormFile);
    std::remove("PRINT.TXT");
    Run.Options.Printer = Each.Printer;
    try {
      Print(Line);
      ADD_FAILURE() << "no failure";
    } catch (const std::exception& Error) {
      for (const std::string& Part : Each.Said)
        EXPECT_NE(std::string(Error.what()).find(Part), std::string::npos) << Error.what();
    }
    if (std::string(Each.Printer) == "PRINT.TXT") {
      EXPECT_EQ(Dir.Exists("PRINT.TXT"), Each.JobStarted);
    }
  }
}

// Through the executor: what cannot be printed is the error dialogue, and
// Cancel ends the run with the message.
TEST(PrintCommandsRun, UnusableFormIsTheErrorDialogue) {
  struct Case {
    const char* Program;
    const char* Shown;  // the dialogue's first row
    const char* Message;
  };
  const Case Cases[] = {
      {"REPORT FORM BAD TO PRINT\r\n", "BAD.FRM: damaged form file", "MAIN.PRG:1: BAD.FRM: damaged form file"},
      {"NAME = \"BAD.LBL\"\r\nLABEL FORM &NAME TO PRINT\r\n", "BAD.LBL: damaged form file",
       "MAIN.PRG:2: BAD.LBL: damaged form file"},
      {"REPORT FORM GONE\r\n", "File does not exist: GONE.FRM", "MAIN.PRG:1: File does not exist: GONE.FRM"},
      {"REPORT FORM GOOD TO PRINT\r\n", "No database is in use", "MAIN.PRG:1: No database is in use"},
      {"LABEL FORM GOOD\r\n", "No database is in use", "MAIN.PRG:1: No database is in use"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Program);
    testing_support::ScriptSession Script;
    testing_support::TempDir Dir;
    Dir.WriteFile("BAD.FRM", std::string(1990, '\x02'));
    Dir.WriteFile("BAD.LBL", "\x02 too short");
    Dir.WriteFile("GOOD.FRM", forms::EncodeReportForm(ClientReport()));
    Dir.WriteFile("GOOD.LBL", forms::EncodeLabelForm(NameList()));
    Dir.WriteFile("MAIN.PRG", Each.Program);
    runner::Session Run;
    runner::Executor E(Run);
    Script.Script().Type("C");
    try {
      E.RunProgram("MAIN");
      ADD_FAILURE() << "no error";
    } catch (const runner::RunEnded& End) {
      EXPECT_EQ(End.Status, 1);
      EXPECT_EQ(End.Message.find(Each.Message), 0u) << End.Message;
    }
    EXPECT_EQ(Script.Script().RowText(23).find(Each.Shown), 0u) << Script.Script().RowText(23);
    EXPECT_FALSE(Dir.Exists("PRINT.TXT"));
  }
}

}  // namespace
