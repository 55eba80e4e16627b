// REPORT FORM and LABEL FORM over a real table, through the executor: the
// records in master order under the filter, the scope, the pointer after the
// walk, and what reaches the printer file.
#include <gtest/gtest.h>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "language/value_text.h"
#include "runner/executor.h"
#include "tables/table.h"
#include "tests/support/script_session.h"

namespace {

using values::Value;

// One row of CLIENTS.DBF. The constructor stores the members by field number, 0 to 2, so the field
// list there has to keep this order.
struct Client {
  const char* Name;
  double Amount;
  const char* State;
};

// Record order: neither by name nor by amount.
const Client Clients[] = {
    {"SMITH", 12.5, "MA"}, {"BROWN", 3.25, "NY"}, {"JONES", 100, "NY"}, {"ADAMS", 40, "MA"}, {"MILLER", 7, "NY"},
};

// Writes one table, one report form and two label forms for each test; a test then runs program
// lines through RunLines and compares what reached the printer file, the screen or R.
class PrintTableTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Script;
  testing_support::TempDir Dir;
  // Declared last, so it is destroyed first, while Script and Dir still exist. It outlives
  // RunLines, and a further call builds the new session before the old one is released.
  std::unique_ptr<runner::Session> Run;

  PrintTableTest() {
    {
      // The inner block ends Table's life before a test's program opens the same file with USE.
      auto Table = tables::Table::Create("CLIENTS.DBF", {{"NAME", tables::FieldType::Character, 10, 0},
                                                         {"AMOUNT", tables::FieldType::Numeric, 8, 2},
                                                         {"STATE", tables::FieldType::Character, 2, 0}});
      for (const Client& Each : Clients) {
        tables::Record Made = Table->BlankRecord();
        Table->SetFieldValue(Made, 0, Value::Character(Each.Name));
        Table->SetFieldValue(Made, 1, Value::Numeric(Each.Amount));
        Table->SetFieldValue(Made, 2, Value::Character(Each.State));
        // Appending in array order fixes the record numbers the programs use: GO 2 stands on
        // BROWN.
        Table->AppendRecord(Made);
      }
    }
    forms::ReportForm Report;
    // The semicolon breaks the title into two heading lines, each centred by itself.
    Report.PageTitle = "CLIENTS;BY STATE";
    // The last member marks a column for the total; only AMOUNT has it.
    Report.Columns = {{"NAME", "NAME", 10, 0, false}, {"AMOUNT", "AMOUNT", 8, 2, true}, {"STATE", "ST", 2, 0, false}};
    Report.PageWidth = 30;
    // Seven heading lines and five records fill page 1 exactly, which pushes the total onto page
    // 2. Another record or title line moves the page break.
    Report.LinesPerPage = 12;
    Report.LeftMargin = 0;
    Dir.WriteFile("CLIENTS.FRM", forms::EncodeReportForm(Report));
    forms::LabelForm Names;
    Names.Height = 1;
    Names.Width = 10;
    // With one line a label and none between, each record prints as one line, so the output is the
    // walk's order itself.
    Names.LinesBetween = 0;
    Names.Lines = {"NAME"};
    Dir.WriteFile("NAMES.LBL", forms::EncodeLabelForm(Names));
    forms::LabelForm Across;
    Across.Height = 2;
    Across.Width = 8;
    Across.LinesBetween = 1;
    // Labels 8 wide with one blank between start at columns 1, 10 and 19.
    Across.SpacesBetween = 1;
    Across.Across = 3;
    // The comma joins the values with one blank, their outer blanks dropped: MA and " 12.50" give
    // "MA 12.50".
    Across.Lines = {"NAME", "STATE, STR(AMOUNT,6,2)"};
    Dir.WriteFile("ACROSS.LBL", forms::EncodeLabelForm(Across));
  }

  // Runs the program lines (CR LF added) with R public; gives R.
  std::string RunLines(const std::string& Lines, const runner::RunOptions& Options = {}) {
    // PUBLIC keeps R in the session's memory after MAIN returns, where it is read below.
    Dir.WriteFile("MAIN.PRG", "PUBLIC R\r\nR = \"\"\r\n" + Lines);
    Run = std::make_unique<runner::Session>(Options);
    runner::Executor E(*Run);
    E.RunProgram("MAIN");
    const Value* V = Run->Memory.Find("R");
    return V ? language::DisplayText(*V) : "";
  }
};

// Each case runs in a new session over the same unchanged table. With the name index, the NY
// filter and FOR AMOUNT > 5, BROWN (3.25) drops out and JONES and MILLER remain. A walk that takes
// no record still ends its job with a form feed.
TEST_F(PrintTableTest, RecordsComeInMasterOrderUnderFilter) {
  struct Case {
    const char* Program;
    const char* Printed;
  };
  const Case Cases[] = {
      {"USE CLIENTS\r\nLABEL FORM NAMES TO PRINT\r\n", "SMITH\nBROWN\nJONES\nADAMS\nMILLER\n\f"},
      {"USE CLIENTS\r\nINDEX ON NAME TO BYNAME\r\nLABEL FORM NAMES TO PRINT\r\n",
       "ADAMS\nBROWN\nJONES\nMILLER\nSMITH\n\f"},
      {"USE CLIENTS\r\nINDEX ON AMOUNT TO BYAMOUNT\r\nUSE CLIENTS INDEX BYAMOUNT\r\nLABEL FORM NAMES TO PRINT\r\n",
       "BROWN\nMILLER\nSMITH\nADAMS\nJONES\n\f"},
      {"USE CLIENTS\r\nSET FILTER TO STATE = \"NY\"\r\nLABEL FORM NAMES TO PRINT\r\n", "BROWN\nJONES\nMILLER\n\f"},
      {"USE CLIENTS\r\nINDEX ON NAME TO BYNAME\r\nSET FILTER TO STATE = \"NY\"\r\n"
       "LABEL FORM NAMES FOR AMOUNT > 5 TO PRINT\r\n",
       "JONES\nMILLER\n\f"},
      {"USE CLIENTS\r\nSET FILTER TO STATE = \"ZZ\"\r\nLABEL FORM NAMES TO PRINT\r\n", "\f"},
      // The walk starts at the top, wherever the pointer stands.
      {"USE CLIENTS\r\nGO BOTTOM\r\nLABEL FORM NAMES TO PRINT FOR STATE = \"MA\"\r\n", "SMITH\nADAMS\n\f"},
      {"USE CLIENTS\r\nGO 2\r\nLABEL FORM NAMES REST TO PRINT\r\n", "BROWN\nJONES\nADAMS\nMILLER\n\f"},
      {"USE CLIENTS\r\nGO 2\r\nLABEL FORM NAMES NEXT 2 TO PRINT\r\n", "BROWN\nJONES\n\f"},
      {"USE CLIENTS\r\nSET FILTER TO STATE = \"NY\"\r\nGO TOP\r\nLABEL FORM NAMES NEXT 2 TO PRINT\r\n",
       "BROWN\nJONES\n\f"},
      // GO n stands on a record the filter rejects: REST starts after it.
      {"USE CLIENTS\r\nSET FILTER TO STATE = \"NY\"\r\nGO 1\r\nLABEL FORM NAMES REST TO PRINT\r\n",
       "BROWN\nJONES\nMILLER\n\f"},
      {"USE CLIENTS\r\nLABEL FORM NAMES WHILE AMOUNT > 10 TO PRINT\r\n", "SMITH\n\f"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Program);
    // A job is added after what the file already holds, so it is emptied before each case.
    Dir.WriteFile("PRINT.TXT", "");
    RunLines(Each.Program);
    EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), Each.Printed);
  }
}

// The key STATE + NAME puts the MA clients before the NY ones, each group by name. The total is 40
// + 12.5 + 3.25 + 100 + 7 = 162.75.
TEST_F(PrintTableTest, ReportHasHeadingsColumnsTotalsPages) {
  RunLines("USE CLIENTS\r\nINDEX ON STATE + NAME TO BYSTATE\r\nREPORT FORM CLIENTS TO PRINT\r\n");
  const char* Page1 =
      "\fPage No.     1\n"
      "05/14/88\n"
      "\n"
      "           CLIENTS\n"
      "           BY STATE\n"
      "\n"
      "NAME       AMOUNT   ST\n"
      "ADAMS         40.00 MA\n"
      "SMITH         12.50 MA\n"
      "BROWN          3.25 NY\n"
      "JONES        100.00 NY\n"
      "MILLER         7.00 NY\n"
      "\fPage No.     2\n"
      "05/14/88\n"
      "\n"
      "           CLIENTS\n"
      "           BY STATE\n"
      "\n"
      "NAME       AMOUNT   ST\n"
      "\n"
      "*** Total ***\n"
      "             162.75\n"
      "\f";
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), Page1);
}

// Five records three across make a row of three and a row of two. "NY 100.00" is nine characters
// and is cut to the label's width of 8, giving "NY 100.0".
TEST_F(PrintTableTest, LabelsStandSideBySide) {
  RunLines("USE CLIENTS\r\nLABEL FORM ACROSS TO PRINT\r\n");
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"),
            "SMITH    BROWN    JONES\n"
            "MA 12.50 NY 3.25  NY 100.0\n"
            "\n"
            "ADAMS    MILLER\n"
            "MA 40.00 NY 7.00\n"
            "\n"
            "\f");
}

// A full walk over five records ends at record 6 with EOF() true; NEXT 2 from record 2 ends on
// record 3 with EOF() false.
TEST_F(PrintTableTest, PointerEndsPastLastOrOnTheLastOfNext) {
  EXPECT_EQ(
      RunLines("USE CLIENTS\r\nREPORT FORM CLIENTS NOEJECT\r\nR = STR(RECNO(), 2) + IIF(EOF(), \"E\", \"-\")\r\n"),
      " 6E");
  EXPECT_EQ(
      RunLines("USE CLIENTS\r\nGO 2\r\nLABEL FORM NAMES NEXT 2\r\nR = STR(RECNO(), 2) + IIF(EOF(), \"E\", \"-\")\r\n"),
      " 3-");
}

TEST_F(PrintTableTest, ConsoleOffKeepsTheScreenClean) {
  RunLines(
      "USE CLIENTS\r\nCLEAR\r\nSET CONSOLE OFF\r\nREPORT FORM CLIENTS TO PRINT\r\nLABEL FORM NAMES TO PRINT\r\n"
      "SET CONSOLE ON\r\n");
  // CLEAR ran before the console went off, so a row that is not 80 blanks was written by one of
  // the two commands.
  for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Script.Script().RowText(Row), std::string(80, ' ')) << Row;
  const std::string Printed = Dir.ReadFile("PRINT.TXT");
  EXPECT_EQ(Printed.substr(0, 15), "\fPage No.     1");
  // The last 33 bytes are the report's closing form feed and the whole label job, so nothing may
  // stand between the two jobs.
  EXPECT_EQ(Printed.substr(Printed.size() - 33), "\fSMITH\nBROWN\nJONES\nADAMS\nMILLER\n\f");
}

TEST_F(PrintTableTest, ACommandPrinterGetsTheJob) {
  runner::RunOptions Options;
  // The bar makes the rest a shell command that reads the job as its input.
  Options.Printer = "|cat > out.txt";
  RunLines("USE CLIENTS\r\nLABEL FORM NAMES FOR STATE = \"MA\" TO PRINT\r\n", Options);
  // Read while the session is still alive: the job has to be complete when the command ends, not
  // when the session goes.
  EXPECT_EQ(Dir.ReadFile("out.txt"), "SMITH\nADAMS\n\f");
  EXPECT_FALSE(Dir.Exists("PRINT.TXT"));
}

}  // namespace
