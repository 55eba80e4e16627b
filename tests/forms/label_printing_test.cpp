// LABEL FORM over forms built byte by byte: lines squeezed, labels side by
// side, margins and spacing.
#include <gtest/gtest.h>

#include "forms/label_engine.h"
#include "tests/forms/fake_records.h"
#include "tests/forms/frm_bytes.h"

namespace {

using namespace forms_testing;

// Character values carry trailing blanks, as fixed-width fields do, so the tests also see them
// trimmed. BOB's street is all blanks, which leaves his label a line short, and ZIP is a number
// that must become text before it joins the city.
std::vector<Record> People() {
  return {{{"FIRST", Text("ANN       ")},
           {"LAST", Text("LEE       ")},
           {"STREET", Text("1 MAIN ST ")},
           {"CITY", Text("BOSTON    ")},
           {"ZIP", Number(2101)}},
          {{"FIRST", Text("BOB       ")},
           {"LAST", Text("KING      ")},
           {"STREET", Text("          ")},
           {"CITY", Text("SALEM     ")},
           {"ZIP", Number(1970)}},
          {{"FIRST", Text("CYNTHIA   ")},
           {"LAST", Text("MONTGOMERY")},
           {"STREET", Text("22 ELM RD ")},
           {"CITY", Text("LYNN      ")},
           {"ZIP", Number(1901)}}};
}

// The walk and the evaluator share the table's current record, so both must come from the same
// Table, which has to outlive the print call.
std::vector<std::string> Print(const std::string& Bytes, const forms::LabelOptions& Options = {}) {
  const forms::LabelForm Form = forms::DecodeLabelForm(Bytes, "TEST.LBL");
  FakeTable Table(People());
  CollectingSink Sink;
  forms::PrintLabels(Form, Options, Table.Walk(), Table.Evaluate(), Sink);
  return Sink.Lines;
}

// Four lines: the name of two fields, the street, the city with the ZIP code, and a blank line.
LblBytes AddressForm(int Width, int LeftMargin, int LinesBetween, int SpacesBetween, int Across) {
  LblBytes Form(4, Width, LeftMargin, LinesBetween, SpacesBetween, Across);
  Form.Line(0, "FIRST, LAST");
  Form.Line(1, "STREET");
  Form.Line(2, "CITY,ZIP");
  return Form;
}

// A label takes five entries: four lines of height and one between. BOB's blank street is left
// out, the city moves up and the empty lines go to the end, so the next label still starts on its
// row. The margin is outside the width: BOSTON 2101 is cut to 10 characters after one blank.
TEST(LabelPrinting, OneAcrossDropsEmptyLinesSpacesLabels) {
  const std::vector<std::string> Expected = {
      " ANN LEE", " 1 MAIN ST",  " BOSTON 210", "",           "", " BOB KING", " SALEM 1970", "", "",
      "",         " CYNTHIA MO", " 22 ELM RD",  " LYNN 1901", "", ""};
  EXPECT_EQ(Print(AddressForm(10, 1, 1, 0, 1).Bytes), Expected);
}

// Counted from 0, the second label starts at column 16, the width of 12 plus the 4 passed as space
// between. Labels are squeezed separately, so SALEM stands beside 1 MAIN ST.
TEST(LabelPrinting, LabelsStandSideBySide) {
  // Two across, 12 wide, 3 blanks apart, no margin, 2 lines between rows;
  // the last row holds one label.
  const std::vector<std::string> Expected = {"ANN LEE         BOB KING",
                                             "1 MAIN ST       SALEM 1970",
                                             "BOSTON 2101",
                                             "",
                                             "",
                                             "",
                                             "CYNTHIA MONT",
                                             "22 ELM RD",
                                             "LYNN 1901",
                                             "",
                                             "",
                                             ""};
  EXPECT_EQ(Print(AddressForm(12, 0, 2, 4, 2).Bytes), Expected);
}

TEST(LabelPrinting, CommaInStringOrParenthesesJoinsNothing) {
  // If the quoted comma split the line too, the evaluator would be asked for a piece with one
  // quote and throw UnknownName.
  LblBytes Form(1, 30, 0, 0, 0, 1);
  Form.Line(0, "\"A, B\", FIRST");
  const std::vector<std::string> Expected = {"A, B ANN", "A, B BOB", "A, B CYNTHIA"};
  EXPECT_EQ(Print(Form.Bytes), Expected);
}

TEST(LabelPrinting, AForConditionAndTheEvaluatorsFailures) {
  LblBytes Form(1, 30, 0, 0, 0, 1);
  Form.Line(0, "LAST");
  forms::LabelOptions NotLogical;
  NotLogical.ForCondition = "LAST";
  EXPECT_THROW(Print(Form.Bytes, NotLogical), forms::PrintFailure);
  Form.Line(0, "NOSUCHFIELD");
  EXPECT_THROW(Print(Form.Bytes), UnknownName);
}

TEST(LabelPrinting, NoFormFeedIsWritten) {
  const std::vector<std::string> Lines = Print(AddressForm(10, 0, 0, 0, 3).Bytes);
  EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "\f"), 0);
  // Three across puts all three people in one row of four lines, with none between rows.
  EXPECT_EQ(Lines.size(), 4u);
}

}  // namespace

namespace {

TEST(LabelPrinting, EveryTypeOfValueIsShownAsText) {
  struct Case {
    values::Value Value;
    const char* Shown;
  };
  // A number without given decimals shows none when whole and two for 2.5. Day number 0 is the
  // empty date, of which only the slashes and the blanks between them remain.
  const Case Cases[] = {
      {Number(2101), "2101"},
      {Number(2.5), "2.50"},
      {Number(-0.125, 3), "-0.125"},
      {Number(7, 2), "7.00"},
      {Flag(true), ".T."},
      {Flag(false), ".F."},
      {values::Value::Date(2461400), "12/25/26"},
      {values::Value::Date(2451364), "07/04/99"},
      {values::Value::Date(0), "/  /"},
      {Text("  PADDED  "), "PADDED"},
  };
  for (const Case& Each : Cases) {
    LblBytes Form(1, 30, 0, 0, 0, 1);
    Form.Line(0, "V");
    FakeTable Table({{{"V", Each.Value}}});
    CollectingSink Sink;
    forms::PrintLabels(forms::DecodeLabelForm(Form.Bytes, "V.LBL"), {}, Table.Walk(), Table.Evaluate(), Sink);
    ASSERT_EQ(Sink.Lines.size(), 1u);
    EXPECT_EQ(Sink.Lines[0], Each.Shown);
  }
}

}  // namespace
