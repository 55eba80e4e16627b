// SET DATE, SET CENTURY and SET EPOCH through whole programs: every date
// shown (?, @ SAY, LIST, DTOC), read (CTOD), typed into a GET and printed
// (REPORT FORM, LABEL FORM) follows them, and a new run starts from the
// default MM/DD/YY with the epoch 1950.
#include "forms/label_form.h"
#include "forms/report_form.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

struct StyleCase {
  const char* Name;
  const char* Source;  // run after CLEAR with PEOPLE open on record 1 (JOINED 1990-01-05)
  const char* Result;  // R, or "error: " and the error's message
  const char* Row1;    // screen row 1 from column 0, as far as it goes ("": not looked at)
};

class DateStyles : public DataTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(DateStyles, FollowTheSettings) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const StyleCase& Case = GetParam();
  // A setting refused is a run-time error, which the script cancels.
  const std::string Expected = Case.Result;
  const bool Refused = Expected.rfind("error: ", 0) == 0;
  const std::string Source = std::string("SET HEADINGS OFF\nUSE PEOPLE\nCLEAR\n") + Case.Source;
  const std::string R = Refused ? RunCancelled(Source) : RunMain(Source);
  if (Refused)
    EXPECT_EQ(Error.substr(0, Error.find(": SET ", 12)), "MAIN.PRG:6: " + Expected.substr(7));
  else
    EXPECT_EQ(R, Case.Result) << Error;
  const std::string Row = Script.Script().RowText(2);
  EXPECT_EQ(Row.substr(0, std::string(Case.Row1).size()), Case.Row1);
}

INSTANTIATE_TEST_SUITE_P(
    , DateStyles,
    ::testing::Values(
        StyleCase{"Default", "? JOINED\nR = DTOC(JOINED)", "01/05/90", "01/05/90"},
        StyleCase{"British", "SET DATE TO BRITISH\n? JOINED\nR = DTOC(JOINED)", "05/01/90", "05/01/90"},
        StyleCase{"GermanWithoutTo", "SET DATE GERMAN\n@ 1,0 SAY JOINED\nR = DTOC(JOINED)", "05.01.90", "05.01.90"},
        StyleCase{"AnsiCentury", "SET DATE TO ANSI\nSET CENTURY ON\n? JOINED\nR = DTOC(JOINED)", "1990.01.05",
                  "1990.01.05"},
        StyleCase{"CenturyOff", "SET CENTURY ON\nSET CENTURY OFF\nR = DTOC(JOINED)", "01/05/90", ""},
        StyleCase{"ListFollows", "SET DATE TO ITALIAN\nSET CENTURY ON\nLIST OFF NEXT 1 JOINED, LASTNAME", "",
                  "05-01-1990 SMITH"},
        StyleCase{"CtodReadsTheOrder", "SET DATE TO BRITISH\nR = DTOS(CTOD(\"14/05/88\"))", "19880514", ""},
        StyleCase{"CtodNoMonth13", "SET DATE TO BRITISH\nR = DTOS(CTOD(\"05/14/88\"))", "        ", ""},
        StyleCase{"CtodJapan", "SET DATE TO JAPAN\nR = DTOS(CTOD(\"88/05/14\"))", "19880514", ""},
        StyleCase{"EpochDefault", "R = DTOS(CTOD(\"01/02/26\"))", "20260102", ""},
        StyleCase{"Epoch1900", "SET EPOCH TO 1900\nR = DTOS(CTOD(\"01/02/26\"))", "19260102", ""},
        StyleCase{"EpochExpression", "SET EPOCH TO 1900 + 80\nR = DTOS(CTOD(\"01/02/79\"))", "20790102", ""},
        StyleCase{"CenturyKeepsTheEpoch", "SET CENTURY ON\nR = DTOC(CTOD(\"01/02/26\"))", "01/02/2026", ""},
        StyleCase{"UnknownFormat", "SET DATE TO SWEDISH",
                  "error: No date format SWEDISH; the formats are AMERICAN ANSI BRITISH FRENCH GERMAN ITALIAN JAPAN USA MDY "
                  "DMY YMD",
                  ""},
        StyleCase{"EpochNotAYear", "SET EPOCH TO 26", "error: The epoch is a year from 100 to 9999", ""},
        StyleCase{"EpochNotANumber", "SET EPOCH TO \"1950\"", "error: The epoch is a year from 100 to 9999", ""}),
    testing_support::NameOfCase());

TEST_F(DataTest, ANewRunStartsFromTheDefaultStyle) {
  RunMain("SET DATE TO GERMAN\nSET CENTURY ON\nSET EPOCH TO 1900\n");
  EXPECT_EQ(RunMain("R = DTOC(CTOD(\"05/14/26\"))"), "05/14/26");
  EXPECT_EQ(RunMain("R = DTOS(CTOD(\"05/14/26\"))"), "20260514");
}

struct TypedCase {
  const char* Name;
  const char* Settings;
  const char* Keys;
  const char* Stored;  // DTOS of the date the GET left
};

class TypedDates : public DataTest, public ::testing::WithParamInterface<TypedCase> {};

// A date GET takes the digits in the style's order and places, checks that
// the day exists (a refused one keeps the cursor in the GET, which is typed
// again), and stores the date.
TEST_P(TypedDates, AreReadInTheStyle) {
  const TypedCase& Case = GetParam();
  Script.Script().Type(Case.Keys);
  EXPECT_EQ(RunMain(std::string(Case.Settings) + "\nD = CTOD(\"\")\n@ 1,1 GET D\nREAD\nR = DTOS(D)"), Case.Stored);
  EXPECT_EQ(Error, "");
}

INSTANTIATE_TEST_SUITE_P(
    , TypedDates,
    ::testing::Values(TypedCase{"American", "", "051488", "19880514"},
                      TypedCase{"British", "SET DATE TO BRITISH", "140588", "19880514"},
                      TypedCase{"BritishRefusesMonth14", "SET DATE TO BRITISH", "051488140588", "19880514"},
                      TypedCase{"GermanCentury", "SET DATE TO GERMAN\nSET CENTURY ON", "14051988", "19880514"},
                      TypedCase{"YmdEpoch", "SET DATE TO YMD\nSET EPOCH TO 1980", "790101", "20790101"},
                      TypedCase{"TwoDigitsFromTheEpoch", "", "010226", "20260102"}),
    testing_support::NameOfCase());

TEST_F(DataTest, AGetShowsTheDateInTheStyle) {
  Script.Script().Type("\r");
  RunMain("SET DATE TO BRITISH\nSET CENTURY ON\nD = CTOD(\"14/05/1988\")\nCLEAR\n@ 1,1 GET D\nREAD\nR = DTOS(D)");
  EXPECT_EQ(Script.Script().RowText(2).substr(0, 12), " 14/05/1988 ");
}

// Reports and labels print dates in the style, the page heading's date too.
TEST_F(DataTest, FormsPrintDatesInTheStyle) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  forms::ReportForm Report;
  Report.PageTitle = "PEOPLE";
  Report.Columns = {{"LASTNAME", "NAME", 8, 0, false}, {"JOINED", "JOINED", 10, 0, false}};
  Report.PageWidth = 30;
  Report.LinesPerPage = 20;
  Report.LeftMargin = 0;
  Dir.WriteFile("PEOPLE.FRM", forms::EncodeReportForm(Report));
  forms::LabelForm Label;
  Label.Height = 1;
  Label.Width = 20;
  Label.LinesBetween = 0;
  Label.Lines = {"JOINED"};
  Dir.WriteFile("PEOPLE.LBL", forms::EncodeLabelForm(Label));
  RunMain(
      "SET DATE TO BRITISH\nSET CENTURY ON\nUSE PEOPLE\nREPORT FORM PEOPLE NEXT 1 TO PRINT\n"
      "LABEL FORM PEOPLE NEXT 2 TO PRINT");
  EXPECT_EQ(Error, "");
  const std::string Printed = Dir.ReadFile("PRINT.TXT");
  EXPECT_NE(Printed.find("\n14/05/1988\n"), std::string::npos) << Printed;  // the script's clock: 1988-05-14
  EXPECT_NE(Printed.find("SMITH    05/01/1990"), std::string::npos) << Printed;
  EXPECT_NE(Printed.find("\f05/01/1990\n01/03/1985\n"), std::string::npos) << Printed;
}

}  // namespace
