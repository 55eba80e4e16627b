// The forms an answers file chooses and what a batch run warns of: each
// wrong [report] or [label] key refused with its line and nothing written;
// the index key, the strings that break the programs and a program of
// another database warned of with status 0; and the forms made, the default
// ones and those chosen, printed by genrun's REPORT FORM and LABEL FORM.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "generator/answers_template.h"
#include "language/value_text.h"
#include "platform/messages.h"
#include "runner/executor.h"
#include "tables/table.h"
#include "tests/generator/create_files_fixture.h"
#include "values/calendar.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

// Counts line ends, not lines. It gives the number of the sample's last line as long as that line
// ends in a newline, and the text added after it then begins on the next line.
int LineCount(const std::string& Text) { return static_cast<int>(std::count(Text.begin(), Text.end(), '\n')); }

// The sample's answers with Added after them: a line of Added is its
// number there plus the sample's.
struct AddedCase {
  std::string Name;
  // Appended directly to the sample, so its first line becomes the line after the sample's last
  // one.
  std::string Added;
  int Line;  // of Added, from 1
  // The message without its "answers.toml:" prefix and line number, which the test puts in front
  // before comparing.
  std::string What;
};

// The middle of the messages about expressions. The quoted expression goes before it, and the
// reason why it was refused goes after it.
const std::string NoExpression = " is no expression over the fields: ";

// Each case: the sample's answers with a [report] or [label] that is wrong.
TEST_F(CreateFilesTest, AWrongFormKeyIsOneLineNothingWritten) {
  const std::vector<AddedCase> Cases = {
      {"Unparsed", "[report]\n[[report.column]]\ncontents = \"TRIM(CITY\"\n", 3,
       "report.column 1.contents \"TRIM(CITY\"" + NoExpression + "')' expected to close TRIM(, not end of line"},
      {"NoField", "[[report.column]]\ncontents = \"PRICE\"\n", 2,
       "report.column 1.contents \"PRICE\"" + NoExpression + "Variable not found: PRICE"},
      {"NoFunction", "[[report.column]]\ncontents = \"NOSUCH(CITY)\"\n", 2,
       "report.column 1.contents \"NOSUCH(CITY)\"" + NoExpression + "Unknown function: NOSUCH()"},
      {"Mixed", "[[report.column]]\ncontents = \"CITY + 1\"\n", 2,
       "report.column 1.contents \"CITY + 1\"" + NoExpression + "Data type mismatch: character + numeric"},
      {"Group", "[report]\ngroup = \"REGION\"\n", 2,
       "report.group \"REGION\"" + NoExpression + "Variable not found: REGION"},
      {"LabelLine", "[label]\nlines = [\"FIRSTNAME\", \"CITY,NICKNAME\"]\n", 2,
       "label.lines 2 \"NICKNAME\"" + NoExpression + "Variable not found: NICKNAME"},
      {"LongLine", "[label]\nlines = [\"" + std::string(55, ' ') + "CITY,CITY\"]\n", 2,
       "label.lines 1 has 64 characters, at most 60 can be given"},
      {"SixLines", "[label]\nlines = [\"CITY\",\"CITY\",\"CITY\",\"CITY\",\"CITY\",\"CITY\"]\n", 2,
       "label.lines has 6 lines, at most 5 can be given"},
      {"Height", "[label]\nheight = 2\n", 2, "label.height is 2, but the label has 5 lines"},
      {"Across", "[label]\nacross = 6\n", 2, "label.across is 6, it must be 1 to 5"},
      {"TitleLines", "[report]\ntitle = \"A;B;C;D;E\"\n", 2,
       "report.title has 5 lines (split at ';'), at most 4 can be given"},
      {"PageLength", "[report]\npage_length = 0\n", 2, "report.page_length is 0, it must be 1 to 500"},
      {"Margin", "[report]\npage_width = 40\nleft_margin = 40\n", 3, "report.left_margin is 40, it must be 0 to 39"},
      {"Decimals", "[[report.column]]\ncontents = \"VAL(ZIPCODE)\"\ndecimals = 16\n", 3,
       "report.column 1.decimals is 16, it must be 0 to 15"},
      {"TextTotal", "[[report.column]]\ncontents = \"CITY\"\ntotal = true\n", 3,
       "report.column 1.total: only a number can be totalled, and \"CITY\" is no number"},
      {"NoContents", "[[report.column]]\nheading = \"CITY\"\n", 1, "report.column 1: missing key 'contents'"},
      {"UnknownKey", "[report]\ncolour = \"RED\"\n", 2, "report: unknown key 'colour'"},
      {"TextNumber", "[report]\npage_length = \"58\"\n", 2, "report.page_length must be a whole number"},
      {"TextFlag", "[report]\nplain = 1\n", 2, "report.plain must be true or false"},
      {"LinesText", "[label]\nlines = \"CITY\"\n", 2, "label.lines must be an array of strings"},
  };
  // Read once, outside the loop, because it serves both as the start of each answers file and as
  // the base of the expected line numbers.
  const std::string Sample = SampleAnswers();
  for (const AddedCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Batch(Sample + C.Added), 1);
    EXPECT_EQ(
        Err.str(),
        platform::MessageLine("answers.toml:" + std::to_string(LineCount(Sample) + C.Line) + ": " + C.What) + "\n");
    EXPECT_EQ(Out.str(), "");
    // A program and a form stand for the rest of the output. The scratch directory is shared by
    // the cases, so a file written in one of them would also fail those after it.
    EXPECT_FALSE(Dir.Exists("CLIEMENU.PRG"));
    EXPECT_FALSE(Dir.Exists("CLIENTS.FRM"));
  }
}

// What the run warns of keeps its status: the programs are the ones asked for.
struct WarnedCase {
  std::string Name;
  std::string From, To;  // a line of the sample's answers and its replacement
  std::string Warning;   // one of the warning lines
};

// A run that only warns must still do all its work: status 0, the full list of created files on
// the output, and nothing but warnings on the error stream.
TEST_F(CreateFilesTest, WhatTheRunWarnsOfKeepsStatusZero) {
  // The first two cases change only the index key, once to an unknown name and once to an
  // expression that ends too early. In QuotedTitle the TOML escapes give the title real quotes, so
  // the string in the generated line closes after THE and the parser meets BEST where it expects
  // the bracket. That warning names the program and its line.
  const std::vector<WarnedCase> Cases = {
      {"KeyNamesNoField", "index_key = \"LASTNAME\"", "index_key = \"CODE\"",
       "the index key CODE is no expression over the fields of CLIENTS.DBF (Variable not found: CODE): "
       "the programs stop at their INDEX ON"},
      {"KeyUnparsed", "index_key = \"LASTNAME\"", "index_key = \"LASTNAME+(\"",
       "the index key LASTNAME+( is no expression over the fields of CLIENTS.DBF (expression expected, "
       "not end of line): the programs stop at their INDEX ON"},
      {"QuotedTitle", "system_title = \"C L I E N T   N A M E S\"", "system_title = \"THE \\\"BEST\\\"\"",
       "CLIEMENU.PRG:19: ')' expected to close CENTER(, not BEST: @ 0,0 SAY CENTER(\"THE \"BEST\"\",64)"},
  };
  for (const WarnedCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The expected output has a CREATED line for the table and both forms, so what the case before
    // made is taken away. For the first case there is nothing to remove, which fs::remove accepts
    // without an error.
    for (const char* Made : {"CLIENTS.DBF", "CLIENTS.FRM", "CLIENTS.LBL"}) fs::remove(Made);
    ASSERT_EQ(Batch(Replaced(SampleAnswers(), C.From, C.To)), 0) << Err.str();
    EXPECT_EQ(Out.str(), CreatingLines("CLIE") + "CREATED CLIENTS.DBF\nCREATED CLIENTS.FRM\nCREATED CLIENTS.LBL\n");
    const std::string Warnings = WarningsOf(Err.str());
    // WarningsOf picks the warnings out of the error text. Equality with the whole text means that
    // nothing else was written there.
    EXPECT_EQ(Warnings, Err.str());
    // A search and not a comparison, because a case may bring further warnings. The line end
    // belongs to the search, so the warning has to stop where the expected text does.
    EXPECT_NE(Warnings.find(platform::MessageLine("warning: " + C.Warning) + "\n"), std::string::npos) << Warnings;
  }
}

// Two screen files of the same first four letters: the second run replaces
// the programs of the first and says so, naming both databases.
TEST_F(CreateFilesTest, AnotherDatabasesProgramsAreWarnedOf) {
  // The first run finds no earlier programs and must be silent; it leaves the CLIE programs that
  // the next run replaces.
  ASSERT_EQ(Batch(SampleAnswers()), 0) << Err.str();
  EXPECT_EQ(Err.str(), "");
  Dir.WriteFile("CLIENTX.ASC", ClientScreenFile());
  // Both the screen file and the database change. The quotes in the searched text keep the
  // replacement to the complete value.
  const std::string Other = Replaced(Replaced(SampleAnswers(), "\"CLIENTS.ASC\"", "\"CLIENTX.ASC\""),
                                     "database = \"CLIENTS\"", "database = \"CLIENTX\"");
  ASSERT_EQ(Batch(Other), 0) << Err.str();
  EXPECT_EQ(Err.str(),
            platform::MessageLine(
                "warning: CLIEMENU.PRG, CLIEADD.PRG, CLIEEDIT.PRG, CLIEDELT.PRG, CLIEVIEW.PRG, CLIEPRNT.PRG, "
                "written for CLIENTS.DBF, replaced by the programs for CLIENTX.DBF: a system's programs are named by "
                "the first four letters of its screen file, CLIE, which another screen file shares") +
                "\n");
  // The same database again is no news.
  ASSERT_EQ(Batch(Other), 0) << Err.str();
  EXPECT_EQ(Err.str(), "");
}

// The template's forms, taken as they are with each field named, are the
// defaults: a column per field (as wide as its slot), the mailing label.
TEST_F(CreateFilesTest, TheTemplatesFormsAreTheDefaults) {
  std::ostringstream Template;
  // An empty second argument and status 0: the template is printed for the same screen file that
  // the fixture wrote, so its field numbers match the slots of the sample.
  ASSERT_EQ(generator::PrintAnswersTemplate("CLIENTS.ASC", {}, Template, Err), 0) << Err.str();
  const std::string Text = Template.str();
  // The newline in front makes the match begin at a line start. It stays in the text taken from
  // here, so Chosen opens with an empty line.
  const size_t Forms = Text.find("\n# [report]\n");
  ASSERT_NE(Forms, std::string::npos) << Text;
  // In the order of the slots: the template's field 1 is the first name here, so a number is
  // looked up at Number - 1.
  const std::vector<std::string> Names = {"FIRSTNAME", "LASTNAME", "COMPANY", "STREET1", "STREET2",
                                          "CITY",      "STATE",    "ZIPCODE", "HOME",    "WORK"};
  std::string Chosen;
  std::istringstream Lines(Text.substr(Forms));
  for (std::string Line; std::getline(Lines, Line);) {
    // A key or a table header taken out of its comment; the comments stay,
    // and so does the title, which left out is the system title.
    if (Line.size() > 2 && Line.rfind("# ", 0) == 0 && (std::islower(Line[2]) || Line[2] == '[') &&
        Line.rfind("# title", 0) != 0)
      Line.erase(0, 2);
    // The closing bracket in the search keeps field 1 from matching inside field 10. Counting down
    // stops at 1, because an unsigned number cannot go below zero.
    for (size_t Number = Names.size(); Number >= 1; --Number)
      for (size_t At; (At = Line.find("<field " + std::to_string(Number) + ">")) != std::string::npos;)
        Line.replace(At, std::to_string(Number).size() + 8, Names[Number - 1]);
    Chosen += Line + "\n";
  }
  ASSERT_EQ(Batch(SampleAnswers() + Chosen), 0) << Err.str() << Chosen;
  // The form is read back from the disk, so what is checked is what the run wrote and not what it
  // had in memory.
  const forms::ReportForm Report = forms::ReadReportForm("CLIENTS.FRM");
  ASSERT_EQ(Report.Columns.size(), Names.size());
  EXPECT_EQ(Report.Columns[6].Contents, "STATE");
  // The width of the state's slot on the screen, which the printed report may exceed when the
  // heading is wider.
  EXPECT_EQ(Report.Columns[6].Width, 2);
  EXPECT_EQ(Report.PageTitle, "C L I E N T   N A M E S");
  // The fields of one printed line stay together, parted by commas, so ten fields make the five
  // lines of the label.
  const std::vector<std::string> Rows = {"FIRSTNAME,LASTNAME", "COMPANY", "STREET1,STREET2", "CITY,STATE,ZIPCODE",
                                         "HOME,WORK"};
  EXPECT_EQ(forms::ReadLabelForm("CLIENTS.LBL").Lines, Rows);
}

// The sample's table with two clients, and what a program printed from it.
class PrintedFormsTest : public CreateFilesTest {
 protected:
  // Runs Commands in a program of its own after USE CLIENTS and returns the text sent to the
  // printer. A successful Batch must come first, since it makes CLIENTS.DBF and the forms.
  // Commands has to bring its own line ends.
  std::string Printed(const std::string& Commands) {
    if (!Seeded) {
      Seeded = true;
      // Owned by this block, so the table is closed again before the program opens the same file.
      const std::unique_ptr<tables::Table> Table = tables::Table::Open("CLIENTS.DBF");
      const std::vector<std::map<std::string, std::string>> Clients = {{{"FIRSTNAME", "ANN"},
                                                                        {"LASTNAME", "LEE"},
                                                                        {"COMPANY", "ACME TOOLS"},
                                                                        {"STREET1", "1 MAIN ST"},
                                                                        {"CITY", "BOSTON"},
                                                                        {"STATE", "MA"},
                                                                        {"ZIPCODE", "02101"},
                                                                        {"HOME", "617-555-0101"}},
                                                                       {{"FIRSTNAME", "BOB"},
                                                                        {"LASTNAME", "KING"},
                                                                        {"STREET1", "9 ELM RD"},
                                                                        {"STREET2", "APT 4"},
                                                                        {"CITY", "SALEM"},
                                                                        {"STATE", "OR"},
                                                                        {"ZIPCODE", "97301"},
                                                                        {"WORK", "503-555-0199"}}};
      for (const auto& Client : Clients) {
        // Fields that a client's map does not name keep their blank value. ANN has no STREET2 and
        // no WORK, and BOB has no COMPANY and no HOME, which the printed lines depend on.
        tables::Record Made = Table->BlankRecord();
        for (size_t I = 0; I < Table->Fields().size(); ++I)
          if (const auto Found = Client.find(Table->Fields()[I].Name); Found != Client.end())
            Table->SetFieldValue(Made, static_cast<int>(I), values::Value::Character(Found->second));
        Table->AppendRecord(Made);
      }
    }
    // Takes the place of the backend that the fixture's constructor installed, from here to the
    // end of the test.
    platform::Install(Session.Script());
    // Emptied before each run, so the text of an earlier call is gone when the program starts.
    Dir.WriteFile("PRINT.TXT", "");
    Dir.WriteFile("MAIN.PRG", "USE CLIENTS\r\n" + Commands);
    runner::Session Run{runner::RunOptions{}};
    runner::Executor(Run).RunProgram("MAIN");
    return Dir.ReadFile("PRINT.TXT");
  }

 private:
  // Keeps the clients from being appended again when a test prints twice; a second round would
  // leave four records. Each test has its own fixture, so the flag starts anew with each.
  bool Seeded = false;
};

TEST_F(PrintedFormsTest, TheSampleGetsTheLabelAndWideReport) {
  ASSERT_EQ(Batch(SampleAnswers()), 0) << Err.str();
  // Each label takes six lines: five of its own and one between labels. ANN fills all five. BOB
  // has no company, so his other lines move up and the blank one goes to the bottom, which gives
  // two empty lines after his phone number.
  EXPECT_EQ(Printed("LABEL FORM CLIENTS TO PRINT\r\n"),
            "ANN LEE\nACME TOOLS\n1 MAIN ST\nBOSTON MA 02101\n617-555-0101\n\n"
            "BOB KING\n9 ELM RD APT 4\nSALEM OR 97301\n503-555-0199\n\n\n\f");
  const std::string Report = Printed("REPORT FORM CLIENTS TO PRINT\r\n");
  const std::string Margin(8, ' ');
  // The text begins after the default margin of 8. FIRSTNAME is 15 wide with one blank after it,
  // so LASTNAME starts 16 columns further on.
  EXPECT_NE(Report.find(Margin + "FIRSTNAME       LASTNAME             COMPANY                        STREET1"),
            std::string::npos)
      << Report;
  EXPECT_NE(Report.find("STATE ZIPCODE    HOME         WORK\n"), std::string::npos) << Report;
  // Unlike the label, the report keeps the place of an empty field: BOB's missing company leaves
  // its column blank and the street stays under its heading.
  EXPECT_NE(Report.find(Margin + "BOB             KING                                                9 ELM RD"),
            std::string::npos)
      << Report;
  // STATE holds 2 characters, but its heading needs 5, so OR is followed by four blanks: three to
  // fill the column and one between columns.
  EXPECT_NE(Report.find("SALEM                     OR    97301                   503-555-0199\n"), std::string::npos)
      << Report;
}

// Begins with a newline, so it can follow any sample text. The first label line is escaped for C++
// and for TOML, and what remains is an expression with a string that holds a comma. That comma
// does not split the line, while the one in CITY,STATE does.
const std::string ChosenForms =
    "\n[report]\n"
    "title = \"CLIENTS;BY ZIP\"\n"
    "left_margin = 0\n"
    "[[report.column]]\n"
    "contents = \"LASTNAME\"\n"
    "width = 10\n"
    "[[report.column]]\n"
    "contents = \"VAL(ZIPCODE)/100\"\n"
    "heading = \"ZIP;HUNDREDS\"\n"
    "width = 9\n"
    "decimals = 2\n"
    "\n[label]\n"
    "lines = [\"TRIM(LASTNAME) + \\\", \\\" + FIRSTNAME\", \"CITY,STATE\"]\n"
    "height = 2\n"
    "width = 20\n"
    "lines_between = 0\n"
    "across = 2\n"
    "spaces_between = 2\n";

TEST_F(PrintedFormsTest, TheChosenFormsPrintAsAsked) {
  ASSERT_EQ(Batch(SampleAnswers() + ChosenForms), 0) << Err.str();
  const forms::ReportForm Form = forms::ReadReportForm("CLIENTS.FRM");
  ASSERT_EQ(Form.Columns.size(), 2u);
  // Not set in ChosenForms, so this is the default page width.
  EXPECT_EQ(Form.PageWidth, 80);
  // No total key was given: a numeric column is totalled unless told otherwise, here one whose
  // contents are an expression.
  EXPECT_TRUE(Form.Columns[1].Total);
  // The zip codes 02101 and 97301 divided by 100 give 21.01 and 973.01, and together 994.02. The
  // two title lines are centred one by one in 80 columns: CLIENTS has 7 characters and gets 36
  // blanks, BY ZIP has 6 and gets 37.
  EXPECT_EQ(Printed("REPORT FORM CLIENTS TO PRINT\r\n"),
            "\fPage No.     1\n05/14/88\n\n"
            "                                    CLIENTS\n"
            "                                     BY ZIP\n\n"
            "LASTNAME   ZIP\n"
            "           HUNDREDS\n"
            "LEE            21.01\n"
            "KING          973.01\n"
            "\n*** Total ***\n"
            "              994.02\n\f");

  const forms::LabelForm Label = forms::ReadLabelForm("CLIENTS.LBL");
  EXPECT_EQ(Label.Height, 2);
  EXPECT_EQ(Label.Across, 2);
  // A label 20 wide and 2 blanks put the second client at column 23. With no lines between labels,
  // the form feed follows the second line at once.
  EXPECT_EQ(Printed("LABEL FORM CLIENTS TO PRINT\r\n"),
            "LEE, ANN              KING, BOB\n"
            "BOSTON MA             SALEM OR\n\f");
}

// Typed fields: the report's column of a number carries its decimals and a
// total, a date prints as a date, and the label shows each as its type does.
TEST_F(PrintedFormsTest, TypedFieldsPrintByTheirTypes) {
  const std::string Typed = std::string(GENFORM_SOURCE_DIR) + "/tests/generator/typed/";
  // Copied into the scratch directory, where the run looks for its screen file and writes its
  // results.
  Dir.WriteFile("ORDERS.ASC", ReadSourceFile(Typed + "ORDERS.ASC"));
  ASSERT_EQ(Batch(ReadSourceFile(Typed + "ORDERS.toml")), 0) << Err.str();
  const forms::ReportForm Form = forms::ReadReportForm("ORDERS.FRM");
  ASSERT_EQ(Form.Columns.size(), 8u);
  // Decimals and total by column, in the order CODE, CUSTOMER, PRICE, QUANTITY, WEIGHT, DUE, SENT,
  // PAID. QUANTITY shows that a whole number is totalled although it has no decimals.
  const std::vector<std::pair<int, bool>> DecimalsAndTotals = {{0, false}, {0, false}, {2, true},  {0, true},
                                                               {3, true},  {0, false}, {0, false}, {0, false}};
  // The check for eight columns above ends the test on a mismatch, so the index stays within the
  // form's columns.
  for (size_t I = 0; I < DecimalsAndTotals.size(); ++I) {
    SCOPED_TRACE(Form.Columns[I].Contents);
    EXPECT_EQ(Form.Columns[I].Decimals, DecimalsAndTotals[I].first);
    EXPECT_EQ(Form.Columns[I].Total, DecimalsAndTotals[I].second);
  }
  {
    // The braces close the table before the program opens it.
    const std::unique_ptr<tables::Table> Table = tables::Table::Open("ORDERS.DBF");
    for (const double Price : {3.5, 10.25}) {
      // Fields 1, 4 and 6 are left blank on purpose of the comparison below: CUSTOMER prints as
      // blanks, WEIGHT as 0.000 and SENT as a date without digits.
      tables::Record Made = Table->BlankRecord();
      // A code is text, so its leading zeros must come out in the report.
      Table->SetFieldValue(Made, 0, values::Value::Character("00042"));
      Table->SetFieldValue(Made, 2, values::Value::Numeric(Price));
      Table->SetFieldValue(Made, 3, values::Value::Numeric(2));
      Table->SetFieldValue(Made, 5, values::Value::Date(values::JulianDay(2026, 12, 25)));
      Table->SetFieldValue(Made, 7, values::Value::Boolean(true));
      Table->AppendRecord(Made);
    }
  }
  platform::Install(Session.Script());
  Dir.WriteFile("PRINT.TXT", "");
  Dir.WriteFile("MAIN.PRG", "USE ORDERS\r\nREPORT FORM ORDERS TO PRINT\r\n");
  runner::Session Run{runner::RunOptions{}};
  runner::Executor(Run).RunProgram("MAIN");
  const std::string Report = Dir.ReadFile("PRINT.TXT");
  // The prices 3.5 and 10.25 add up to 13.75 and the quantities 2 and 2 to 4, each shown with its
  // column's decimals. The year 2026 prints with two digits, and the total stands under the
  // numbers it sums.
  EXPECT_NE(Report.find("        CODE  CUSTOMER             PRICE    QUANTITY WEIGHT  DUE      SENT     PAID\n"
                        "        00042                          3.50        2   0.000 12/25/26   /  /   .T.\n"
                        "        00042                         10.25        2   0.000 12/25/26   /  /   .T.\n\n"
                        "        *** Total ***\n"
                        "                                      13.75        4   0.000\n"),
            std::string::npos)
      << Report;
}

}  // namespace
}  // namespace generator_test
