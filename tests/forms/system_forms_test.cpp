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

// Six fields, one more than the label takes, so that ZIPCODE shows where the label stops. The
// widths add up to 102, and STATE is narrower than its own name, which makes its report column
// wider than the field.
const std::vector<forms::FormField> ClientFields = {{"FIRSTNAME", 15}, {"LASTNAME", 20}, {"COMPANY", 30},
                                                    {"CITY", 25},      {"STATE", 2},     {"ZIPCODE", 10}};

TEST(SystemForms, TheReportHasAColumnPerFieldOfTheViewList) {
  const std::vector<forms::FormField> ViewList = {{"LASTNAME", 12}, {"STATE", 2}, {"ZIP", 5}};
  const forms::ReportForm Written = forms::MakeSystemReportForm("C L I E N T S", ViewList);
  // The form goes through its file format and back before it prints, so a width or heading lost on
  // the way would show in the lines below.
  const forms::ReportForm Form = forms::DecodeReportForm(forms::EncodeReportForm(Written), "CLIENTS.FRM");
  // SMITH is padded to the 12 of its field, and one blank parts the columns: STATE therefore
  // starts 13 characters after LASTNAME.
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

// STATE counts with the 5 characters of its heading, not with its field width of 2, so the columns
// take 105 and the page 118.
TEST(SystemForms, AWideViewListWidensThePage) {
  const forms::ReportForm Form = forms::MakeSystemReportForm("T", ClientFields);
  // 8 of margin, 102 of columns and 5 blanks between them.
  EXPECT_EQ(Form.PageWidth, 8 + 15 + 20 + 30 + 25 + 5 + 10 + 5);
  EXPECT_EQ(Form.Columns.size(), ClientFields.size());
}

TEST(SystemForms, TheLabelHasALinePerFieldOfTheFirstFive) {
  const forms::LabelForm Written = forms::MakeSystemLabelForm(ClientFields);
  const forms::LabelForm Form = forms::DecodeLabelForm(forms::EncodeLabelForm(Written), "CLIENTS.LBL");
  EXPECT_EQ(Form.Width, 35);
  const std::vector<std::string> Lines = {"FIRSTNAME", "LASTNAME", "COMPANY", "CITY", "STATE"};
  EXPECT_EQ(Form.Lines, Lines);
  FakeTable Table({{{"FIRSTNAME", Text("ANN")},
                    {"LASTNAME", Text("LEE")},
                    {"COMPANY", Text("   ")},
                    {"CITY", Text("BOSTON")},
                    {"STATE", Text("MA")}}});
  CollectingSink Sink;
  forms::PrintLabels(Form, {}, Table.Walk(), Table.Evaluate(), Sink);
  // The blank COMPANY leaves no gap: BOSTON moves up to the third line, and an empty fifth line
  // keeps the label's height. One more empty line follows the five.
  const std::vector<std::string> Expected = {"ANN", "LEE", "BOSTON", "MA", "", ""};
  EXPECT_EQ(Sink.Lines, Expected);
}

TEST(SystemForms, AFormFileIsCreatedOnlyWhereNoneExists) {
  testing_support::TempDir Dir;
  EXPECT_TRUE(forms::CreateFormFile("NEW.FRM", "abc"));
  EXPECT_EQ(Dir.ReadFile("NEW.FRM"), "abc");
  // An existing file is reported by false, not by an exception, and keeps its text.
  EXPECT_FALSE(forms::CreateFormFile("NEW.FRM", "other"));
  EXPECT_EQ(Dir.ReadFile("NEW.FRM"), "abc");
  // A symbolic link, even one pointing nowhere, is never followed.
  ASSERT_EQ(::symlink("TARGET.LBL", "LINK.LBL"), 0);
  EXPECT_FALSE(forms::CreateFormFile("LINK.LBL", "x"));
  EXPECT_FALSE(Dir.Exists("TARGET.LBL"));
  // A missing folder throws instead, so a caller can tell it from the false of a name already
  // taken.
  EXPECT_THROW(forms::CreateFormFile("NO/SUCH/FOLDER.FRM", "x"), platform::FileFailure);
}

}  // namespace
