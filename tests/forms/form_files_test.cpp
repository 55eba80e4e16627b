// Report and label form files: what our writer writes reads back the same.
#include <gtest/gtest.h>

#include "forms/label_form.h"
#include "forms/report_form.h"

namespace {

// Encodes a form, decodes the bytes and compares the fields, so that the writer and the reader of
// each format are held to one another; of the bytes themselves only the total length is checked.
TEST(FormFiles, AReportFormReadsBackAsWritten) {
  forms::ReportForm Form;
  Form.PageTitle = "C L I E N T S;SECOND LINE";
  Form.Columns.push_back({"LASTNAME", "LAST;NAME", 20, 0, false});
  Form.Columns.push_back({"AMOUNT*2", "DOUBLED", 9, 2, true});
  Form.GroupOn = "STATE";
  Form.GroupHeading = "STATE";
  Form.LeftMargin = 3;
  Form.DoubleSpace = true;
  Form.Plain = true;
  const std::string Bytes = forms::EncodeReportForm(Form);
  ASSERT_EQ(Bytes.size(), static_cast<std::size_t>(forms::ReportFormSize));
  const forms::ReportForm Back = forms::DecodeReportForm(Bytes, "R.FRM");
  EXPECT_EQ(Back.PageTitle, Form.PageTitle);
  // ASSERT ends the test on a wrong count, since the lines below index the columns.
  ASSERT_EQ(Back.Columns.size(), 2u);
  EXPECT_EQ(Back.Columns[1].Contents, "AMOUNT*2");
  EXPECT_EQ(Back.Columns[1].Heading, "DOUBLED");
  EXPECT_EQ(Back.Columns[1].Width, 9);
  EXPECT_EQ(Back.Columns[1].Decimals, 2);
  EXPECT_TRUE(Back.Columns[1].Total);
  EXPECT_FALSE(Back.Columns[0].Total);
  EXPECT_EQ(Back.GroupOn, "STATE");
  // The test sets neither this nor EjectBefore: no subgroup reads back as an empty string, and
  // EjectBefore as true.
  EXPECT_EQ(Back.SubgroupOn, "");
  EXPECT_EQ(Back.LeftMargin, 3);
  EXPECT_TRUE(Back.DoubleSpace);
  EXPECT_TRUE(Back.Plain);
  EXPECT_TRUE(Back.EjectBefore);
}

TEST(FormFiles, ALabelFormReadsBackAsWritten) {
  forms::LabelForm Form;
  Form.Remarks = "3 1/2 x 15/16 by 2";
  Form.Lines = {"FIRSTNAME, LASTNAME", "", "CITY, STATE"};
  Form.Across = 2;
  Form.SpacesBetween = 2;
  const std::string Bytes = forms::EncodeLabelForm(Form);
  ASSERT_EQ(Bytes.size(), static_cast<std::size_t>(forms::LabelFormSize));
  const forms::LabelForm Back = forms::DecodeLabelForm(Bytes, "L.LBL");
  EXPECT_EQ(Back.Remarks, Form.Remarks);
  EXPECT_EQ(Back.Across, 2);
  EXPECT_EQ(Back.SpacesBetween, 2);
  // Three lines go in and five come back, one for each line of the label's height. The empty
  // second line keeps its place, so CITY, STATE stays at index 2.
  ASSERT_EQ(Back.Lines.size(), 5u);
  EXPECT_EQ(Back.Lines[0], "FIRSTNAME, LASTNAME");
  EXPECT_EQ(Back.Lines[2], "CITY, STATE");
  EXPECT_EQ(Back.Lines[4], "");
}

}  // namespace
