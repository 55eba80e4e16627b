// One number, one text: the same table of cases through STR(), ?, @ SAY, a
// report's column and a stored numeric field. Each path must give what the
// one formatter gives, so that a number never reads differently on the
// screen, on paper and in the table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "forms/report_form.h"
#include "language/value_text.h"
#include "runner/executor.h"
#include "tables/table.h"
#include "tables/table_errors.h"
#include "tests/support/script_session.h"

namespace {

using values::Value;

struct Case {
  double Number;
  int Width;           // STR's length, the column's and the field's width
  int Decimals;        // STR's, the column's and the field's decimals; ? and SAY show the value's own
  const char* Digits;  // the number as text where no width limits it
};

// Halves on both sides, 11 to 19 digits, widths too small, decimals, and a
// negative number that rounds to zero.
const Case Cases[] = {
    {2.5, 6, 0, "3"},
    {-2.5, 6, 0, "-3"},
    {1.25, 6, 1, "1.3"},
    {-1.25, 6, 1, "-1.3"},
    {0.125, 6, 2, "0.13"},
    {-0.125, 6, 2, "-0.13"},
    {2.675, 6, 2, "2.68"},
    {12345678901, 11, 0, "12345678901"},
    {-98765432101.5, 14, 1, "-98765432101.5"},
    {10000000000, 15, 0, "10000000000"},
    {123456789012345, 15, 0, "123456789012345"},
    {-1234567890123456, 17, 0, "-1234567890123456"},
    {1234567890123456789.0, 19, 0, "1234567890123456768"},
    {12345678901, 10, 0, "12345678901"},
    {1234.5, 5, 1, "1234.5"},
    {99.95, 4, 1, "100.0"},
    {-100, 3, 0, "-100"},
    {3.14159, 8, 4, "3.1416"},
    {7, 8, 2, "7.00"},
    {-0.004, 5, 2, "0.00"},
    {-0.4, 3, 0, "0"},
};

// Digits right-aligned in Width, or Width asterisks when they need more.
std::string InWidth(const std::string& Digits, int Width) {
  const auto Columns = static_cast<std::size_t>(Width);
  if (Digits.size() > Columns) return std::string(Columns, '*');
  return std::string(Columns - Digits.size(), ' ') + Digits;
}

std::string Trimmed(const std::string& Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return "";
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

class NumberPathsTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  std::unique_ptr<runner::Session> Running;  // kept to the end: its screen is read after the run

  // Runs Source with the memory variable X holding Number with Decimals of
  // its own; gives the public R.
  std::string Run(const std::string& Source, double Number, int Decimals) {
    Dir.WriteFile("MAIN.PRG", "PUBLIC R\r\nR = \"\"\r\n" + Source);
    Running = std::make_unique<runner::Session>();
    Running->Memory.Assign("X", Value::Numeric(Number, Decimals));
    runner::Executor E(*Running);
    E.RunProgram("MAIN");
    const Value* R = Running->Memory.Find("R");
    return R ? R->Text : "(none)";
  }

  // The one record line of a report whose one column is X in Width, Decimals.
  std::string ReportColumn(const Case& Each) {
    {
      auto Table = tables::Table::Create("ONE.DBF", {{"NAME", tables::FieldType::Character, 4, 0}});
      Table->AppendRecord(Table->BlankRecord());
    }
    forms::ReportForm Report;
    Report.Columns = {{"X", "", Each.Width, Each.Decimals, false}};
    Report.LeftMargin = 0;
    Report.PageWidth = 80;
    Dir.WriteFile("ONE.FRM", forms::EncodeReportForm(Report));
    Dir.WriteFile("PRINT.TXT", "");
    Run("USE ONE\r\nREPORT FORM ONE PLAIN TO PRINT\r\n", Each.Number, Each.Decimals);
    // The record's line is the last that is not blank; the form feeds around it go.
    std::string Printed = Dir.ReadFile("PRINT.TXT");
    std::erase(Printed, '\f');
    std::istringstream Lines(Printed);
    std::string Line, Last;
    while (std::getline(Lines, Line))
      if (!Trimmed(Line).empty()) Last = Line;
    return Last.substr(0, static_cast<std::size_t>(Each.Width));
  }

  // The bytes a numeric field of Width, Decimals holds for the number; a
  // number the field cannot hold is refused, never stored as asterisks.
  std::string StoredField(const Case& Each) {
    auto Table =
        tables::Table::Create("STORED.DBF", {{"AMOUNT", tables::FieldType::Numeric, Each.Width, Each.Decimals}});
    tables::Record Made = Table->BlankRecord();
    try {
      Table->SetFieldValue(Made, 0, Value::Numeric(Each.Number));
    } catch (const tables::ValueDoesNotFit&) {
      return "(refused)";
    }
    Table->AppendRecord(Made);
    const tables::Record Read = Table->ReadRecord(1);
    return Read.Bytes.substr(1, static_cast<std::size_t>(Each.Width));
  }
};

TEST_F(NumberPathsTest, StrReportColumnAndFieldAgree) {
  for (const Case& Each : Cases) {
    SCOPED_TRACE(testing::Message() << Each.Number << " in " << Each.Width << "," << Each.Decimals);
    const std::string Expected = InWidth(Each.Digits, Each.Width);
    const std::string Str = "R = STR(X, " + std::to_string(Each.Width) + ", " + std::to_string(Each.Decimals) + ")\r\n";
    EXPECT_EQ(Run(Str, Each.Number, Each.Decimals), Expected);
    EXPECT_EQ(ReportColumn(Each), Expected);
    EXPECT_EQ(StoredField(Each), Expected[0] == '*' ? "(refused)" : Expected);
  }
}

// ? and SAY ask for no width: a value with decimals of its own, or a whole
// one, shows every digit the formatter gives it.
TEST_F(NumberPathsTest, QuestionAndSayShowAllDigits) {
  for (const Case& Each : Cases) {
    const bool Whole = Each.Number == std::floor(Each.Number);
    if (Each.Decimals == 0 && !Whole) continue;  // ? shows such a value with two decimals
    SCOPED_TRACE(testing::Message() << Each.Number << " with " << Each.Decimals << " decimals");
    const int Own = Each.Decimals > 0 ? Each.Decimals : -1;
    Run("CLEAR\r\n? X\r\n@ 10,0 SAY X\r\n", Each.Number, Own);
    EXPECT_EQ(Trimmed(Session.Script().RowText(2)), Each.Digits);
    EXPECT_EQ(Trimmed(Session.Script().RowText(11)), Each.Digits);
  }
}

// The programs that showed the faults: exponent form for eleven digits and
// more, and halves rounded to the even digit.
TEST_F(NumberPathsTest, FaultProgramsShowFullDigits) {
  {
    auto Table = tables::Table::Create("BIG.DBF", {{"NUM", tables::FieldType::Numeric, 12, 0}});
    tables::Record Made = Table->BlankRecord();
    Table->SetFieldValue(Made, 0, Value::Numeric(12345678901));
    Table->AppendRecord(Made);
  }
  struct Program {
    const char* Lines;
    const char* Shown;
  };
  const Program Programs[] = {
      {"? 12345678901\r\n", "12345678901"},
      {"? 100000 * 100000\r\n", "10000000000"},
      {"@ 5,0 SAY -98765432101.5\r\n", "-98765432101.5"},
      {"USE BIG\r\nLIST OFF NUM*1\r\n", "12345678901"},
      {"? 1/8\r\n", "0.13"},
      {"? STR(2.5,6,0) + \"|\" + STR(-2.5,2) + \"|\" + STR(1.25,3,1)\r\n", "     3|-3|1.3"},
  };
  for (const Program& Each : Programs) {
    SCOPED_TRACE(Each.Lines);
    Run("CLEAR\r\n" + std::string(Each.Lines), 0, -1);
    std::string Screen;
    for (int Row = 1; Row <= 25; ++Row) Screen += Session.Script().RowText(Row) + "\n";
    EXPECT_NE(Screen.find(Each.Shown), std::string::npos) << Screen;
    EXPECT_EQ(Screen.find("e+"), std::string::npos);
  }
}

}  // namespace
