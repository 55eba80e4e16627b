// The forms a generated system starts with: what they print, and that their
// files are created only where none exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include "forms/label_engine.h"
#include "forms/report_engine.h"
#include "forms/system_forms.h"
#include "platform/text_files.h"
#include "tests/forms/fake_records.h"
#include "tests/support/script_session.h"

namespace {

using namespace forms_testing;

// The widths add up to 102, too much for a page of 80. STATE is narrower than its own name, so its
// column grows from 2 to 5.
const std::vector<forms::FormField> ClientFields = {{"FIRSTNAME", 15}, {"LASTNAME", 20}, {"COMPANY", 30},
                                                    {"CITY", 25},      {"STATE", 2},     {"ZIPCODE", 10}};

// The form goes through its file bytes and back before it is printed, so the test covers what a
// saved form gives. The left margin is 8, and the title is centred in the remaining 72 of 80
// columns: 8 + (72 - 13) / 2 puts it at 37. No field is numeric, so no total follows.
TEST(SystemForms, TheReportHasAColumnPerField) {
  const std::vector<forms::FormField> ViewList = {{"LASTNAME", 12}, {"STATE", 2}, {"ZIP", 5}};
  const forms::ReportForm Written = forms::MakeSystemReportForm("C L I E N T S", ViewList);
  const forms::ReportForm Form = forms::DecodeReportForm(forms::EncodeReportForm(Written), "CLIENTS.FRM");
  FakeTable Table({{{"LASTNAME", Text("SMITH       ")}, {"STATE", Text("MA")}, {"ZIP", Text("02101")}}});
  CollectingSink Sink;
  forms::ReportOptions Options;
  Options.Date = "12/25/26";
  forms::PrintReport(Form, Options, Table.Walk(), Table.Evaluate(), Sink);
  // The state's column is as wide as its heading: a column never cuts its name.
  const std::vector<std::string> Expected = {"        Page No.     1",
                                             "        12/25/26",
                                             "",
                                             "                                     C L I E N T S",
                                             "",
                                             "        LASTNAME     STATE ZIP",
                                             "        SMITH        MA    02101"};
  EXPECT_EQ(Sink.Lines, Expected);
}

TEST(SystemForms, AWideViewListWidensThePage) {
  // STATE counts as 5 here, the length of its heading, which makes the expected width 8 + 105 + 5
  // = 118.
  const forms::ReportForm Form = forms::MakeSystemReportForm("T", ClientFields);
  // 8 of margin, 102 of columns and 5 blanks between them.
  EXPECT_EQ(Form.PageWidth, 8 + 15 + 20 + 30 + 25 + 5 + 10 + 5);
  EXPECT_EQ(Form.Columns.size(), ClientFields.size());
}

// Only the numeric fields are totalled, and their decimals are taken over from the field. A date
// is not summed, nor is ITEM, which gives no type.
TEST(SystemForms, NumbersHaveDecimalsAndTotals) {
  const std::vector<forms::FormField> Fields = {{"ITEM", 10},
                                                {"PRICE", 8, values::ValueType::Numeric, 2},
                                                {"COUNT", 4, values::ValueType::Numeric, 0},
                                                {"SOLD", 8, values::ValueType::Date}};
  const forms::ReportForm Form = forms::MakeSystemReportForm("T", Fields);
  ASSERT_EQ(Form.Columns.size(), 4u);
  EXPECT_FALSE(Form.Columns[0].Total);
  EXPECT_TRUE(Form.Columns[1].Total);
  EXPECT_EQ(Form.Columns[1].Decimals, 2);
  EXPECT_TRUE(Form.Columns[2].Total);
  EXPECT_EQ(Form.Columns[2].Decimals, 0);
  EXPECT_FALSE(Form.Columns[3].Total);
}

// Thirty fields are more than a form can hold, so the list is cut when the form is made. Encoding
// the result shows that the limit is the one the file format accepts.
TEST(SystemForms, AReportHoldsNoMoreColumnsThanTheFormat) {
  std::vector<forms::FormField> Fields;
  for (int I = 0; I < 30; ++I) Fields.push_back({"F" + std::to_string(I), 3});
  const forms::ReportForm Form = forms::MakeSystemReportForm("T", Fields);
  EXPECT_EQ(Form.Columns.size(), static_cast<size_t>(forms::MaxReportColumns));
  EXPECT_NO_THROW(forms::EncodeReportForm(Form));
}

// A field of a row: name, width, row.
forms::FormField At(const std::string& Name, int Width, int Row) {
  // The type and decimals keep their defaults; a label needs only the name, width and row.
  forms::FormField Field{Name, Width};
  Field.Row = Row;
  return Field;
}

// Fields with the same row number share a line, and gaps between row numbers add no empty lines.
// NOTES is on the sixth row and gets no line; otherwise its width of 40 would set the label's.
TEST(SystemForms, TheLabelHasALinePerRowOfFields) {
  const std::vector<forms::FormField> Fields = {
      At("FIRSTNAME", 15, 4), At("LASTNAME", 20, 4), At("COMPANY", 30, 6), At("CITY", 25, 10), At("STATE", 2, 10),
      At("ZIPCODE", 10, 10),  At("HOME", 12, 12),    At("WORK", 12, 12),   At("FAX", 12, 14),  At("NOTES", 40, 16)};
  const forms::LabelForm Written = forms::MakeSystemLabelForm(Fields);
  const forms::LabelForm Form = forms::DecodeLabelForm(forms::EncodeLabelForm(Written), "CLIENTS.LBL");
  // The first five rows; the widest of them the city's, 25 + 1 + 2 + 1 + 10.
  EXPECT_EQ(Form.Width, 39);
  const std::vector<std::string> Lines = {"FIRSTNAME,LASTNAME", "COMPANY", "CITY,STATE,ZIPCODE", "HOME,WORK", "FAX"};
  EXPECT_EQ(Form.Lines, Lines);
  // NOTES is not among the values, so a label that still used it would end in UnknownName.
  FakeTable Table({{{"FIRSTNAME", Text("ANN     ")},
                    {"LASTNAME", Text("LEE ")},
                    {"COMPANY", Text("   ")},
                    {"CITY", Text("BOSTON  ")},
                    {"STATE", Text("MA")},
                    {"ZIPCODE", Text("02101 ")},
                    {"HOME", Text("555-1234")},
                    {"WORK", Text("        ")},
                    {"FAX", Text("   ")}}});
  CollectingSink Sink;
  forms::PrintLabels(Form, {}, Table.Walk(), Table.Evaluate(), Sink);
  // The blank company is squeezed out, and the blank WORK adds no blank after HOME. The empty FAX
  // line goes too, and the output is filled up to the label's five lines plus one after it.
  const std::vector<std::string> Expected = {"ANN LEE", "BOSTON MA 02101", "555-1234", "", "", ""};
  EXPECT_EQ(Sink.Lines, Expected);
}

// All eight fields are on row 1, so they compete for one line. Five names and four commas take 54
// characters, and names that do not fit are left out whole, since half a name would be an unknown
// field.
TEST(SystemForms, ALabelLineIsCutBetweenNames) {
  std::vector<forms::FormField> Fields;
  for (int I = 0; I < 8; ++I) Fields.push_back(At("FIELDNAME" + std::to_string(I), 5, 1));
  const forms::LabelForm Form = forms::MakeSystemLabelForm(Fields);
  ASSERT_EQ(Form.Lines.size(), 1u);
  // Six names of ten and their commas make 65: five fit.
  EXPECT_EQ(Form.Lines[0], "FIELDNAME0,FIELDNAME1,FIELDNAME2,FIELDNAME3,FIELDNAME4");
  // Five fields of 5 and four blanks need only 29 columns, so the 35 is a lower limit on the
  // width.
  EXPECT_EQ(Form.Width, 35);
}

// The result tells whether the file was made: false means that something already had the name and
// was left as it was. A folder that does not exist is a failure and throws, so a caller cannot
// take it for an existing form.
TEST(SystemForms, AFormFileIsCreatedOnlyWhereNoneExists) {
  testing_support::TempDir Dir;
  EXPECT_TRUE(forms::CreateFormFile("NEW.FRM", "abc"));
  EXPECT_EQ(Dir.ReadFile("NEW.FRM"), "abc");
  EXPECT_FALSE(forms::CreateFormFile("NEW.FRM", "other"));
  EXPECT_EQ(Dir.ReadFile("NEW.FRM"), "abc");
  // A symbolic link, even one pointing nowhere, is never followed.
  ASSERT_EQ(::symlink("TARGET.LBL", "LINK.LBL"), 0);
  EXPECT_FALSE(forms::CreateFormFile("LINK.LBL", "x"));
  // The link's target must not appear, which shows that the create did not write through the link.
  EXPECT_FALSE(Dir.Exists("TARGET.LBL"));
  EXPECT_THROW(forms::CreateFormFile("NO/SUCH/FOLDER.FRM", "x"), platform::FileFailure);
}

}  // namespace
