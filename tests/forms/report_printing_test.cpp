// REPORT FORM over forms built byte by byte: what is printed, page breaks,
// margins, totals, groups and the options.
#include <gtest/gtest.h>

#include "forms/report_engine.h"
#include "tests/forms/fake_records.h"
#include "tests/forms/frm_bytes.h"

namespace {

using namespace forms_testing;

// Both the records and the options are copies, so a test can reuse its own for a second print. The
// walk and the evaluator come from one Table because they share its current record.
std::vector<std::string> Print(const std::string& Bytes, std::vector<Record> Records, forms::ReportOptions Options) {
  const forms::ReportForm Form = forms::DecodeReportForm(Bytes, "TEST.FRM");
  FakeTable Table(std::move(Records));
  CollectingSink Sink;
  // A fixed date keeps the heading's second line the same on any day the tests run; a date set by
  // the test is left alone.
  if (Options.Date.empty()) Options.Date = "12/25/26";
  forms::PrintReport(Form, Options, Table.Walk(), Table.Evaluate(), Sink);
  return Sink.Lines;
}

// The amounts have different decimals of their own, so the expected lines show that the column's
// decimals decide: 12.5 prints as 12.50 and 100 as 100.00. The two MA records stand next to each
// other, which gives the group test one group of two and one of one.
std::vector<Record> Clients() {
  return {{{"NAME", Text("SMITH")}, {"AMOUNT", Number(12.5, 1)}, {"PAID", Flag(true)}, {"STATE", Text("MA")}},
          {{"NAME", Text("JONES")}, {"AMOUNT", Number(100)}, {"PAID", Flag(false)}, {"STATE", Text("MA")}},
          {{"NAME", Text("BROWN")}, {"AMOUNT", Number(3.25, 2)}, {"PAID", Flag(true)}, {"STATE", Text("NY")}}};
}

// Title, two columns (the second totalled), 40 wide, 10 lines a page, a left margin of 2.
std::string ClientForm(int LinesPerPage = 10) {
  FrmBytes Form;
  Form.Page("CLIENT LIST", 40, LinesPerPage, 2, 0, 2);
  Form.Column(0, 10, 0, false, "NAME", "NAME");
  Form.Column(1, 8, 2, true, "AMOUNT", "AMOUNT");
  return Form.Bytes;
}

// The heading takes six lines, the three records and the blank before the total fill the page to
// ten, and the total therefore opens page 2 under a repeated heading. Form feeds do not count as
// lines. The title starts at column 15 counted from 0: the margin of 2 plus half of the 38 - 11
// columns left over, rounded down.
TEST(ReportPrinting, PagesHaveTheHeadingAndBreakAtLength) {
  forms::ReportOptions Options;
  Options.ToPrint = true;
  const std::vector<std::string> Heading1 = {"  Page No.     1",           "  12/25/26", "",
                                             "               CLIENT LIST", "",           "  NAME       AMOUNT"};
  std::vector<std::string> Expected = {"\f"};
  Expected.insert(Expected.end(), Heading1.begin(), Heading1.end());
  Expected.insert(Expected.end(), {"  SMITH         12.50", "  JONES        100.00", "  BROWN          3.25", "", "\f",
                                   "  Page No.     2", "  12/25/26", "", "               CLIENT LIST", "",
                                   "  NAME       AMOUNT", "  *** Total ***", "               115.75"});
  EXPECT_EQ(Print(ClientForm(), Clients(), Options), Expected);
}

// The same twelve lines of output fit in 58, so there is no second heading and no form feed,
// neither before the report, since ToPrint is off, nor after it.
TEST(ReportPrinting, ALongPageHoldsTheWholeReport) {
  const std::vector<std::string> Expected = {"  Page No.     1",
                                             "  12/25/26",
                                             "",
                                             "               CLIENT LIST",
                                             "",
                                             "  NAME       AMOUNT",
                                             "  SMITH         12.50",
                                             "  JONES        100.00",
                                             "  BROWN          3.25",
                                             "",
                                             "  *** Total ***",
                                             "               115.75"};
  EXPECT_EQ(Print(ClientForm(58), Clients(), {}), Expected);
}

// EXTRA starts at column 18, counted from 0: 2 + (38 - 5) / 2, rounded down. The long heading has
// 28 characters and would start at 7, inside the page number that ends at column 15, so it starts
// at 17 instead and keeps the 23 characters that fit before column 40.
TEST(ReportPrinting, HeadingStandsCentredOnPageNumberLine) {
  struct Case {
    const char* Heading;
    const char* FirstLine;
  };
  // 38 columns inside the margins: a short heading is centred, one that
  // would meet the page number follows it after a blank, cut at the page width.
  for (const Case& Each : {Case{"EXTRA", "  Page No.     1  EXTRA"},
                           Case{"A HEADING THAT IS QUITE LONG", "  Page No.     1 A HEADING THAT IS QUITE"}}) {
    forms::ReportOptions Options;
    Options.Heading = Each.Heading;
    EXPECT_EQ(Print(ClientForm(58), Clients(), Options).front(), Each.FirstLine);
  }
}

// The report is short enough for one page, so a feed found in the output can only be the leading
// one. It is written when ToPrint is set and NoEject is not; NoEject alone changes nothing.
TEST(ReportPrinting, LeadingFeedToPrinterOnlyNotNoEject) {
  struct Case {
    bool ToPrint;
    bool NoEject;
    bool LeadingFormFeed;
  };
  for (const Case& Each :
       {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}, Case{false, true, false}}) {
    forms::ReportOptions Options;
    Options.ToPrint = Each.ToPrint;
    Options.NoEject = Each.NoEject;
    const std::vector<std::string> Lines = Print(ClientForm(58), Clients(), Options);
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.front() == "\f", Each.LeadingFormFeed) << Each.ToPrint << Each.NoEject;
    // Counting as well as looking at the front shows that the report adds no feed at its end.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "\f"), Each.LeadingFormFeed ? 1 : 0);
  }
}

// The column heading and A, blank, B, blank, C fill the six lines. The blank due after C is
// dropped at the page break and not carried over, so D stands on the first line of page 2. Plain
// leaves out the later headings but keeps the form feed. With no totalled column there are no
// total lines either.
TEST(ReportPrinting, PlainDoubleSpacedHeadsOnlyFirstPage) {
  FrmBytes Form;
  Form.Page("", 80, 6, 0, 0, 1);
  Form.Column(0, 5, 0, false, "NAME", "NAME");
  Form.DoubleSpace();
  Form.Plain();
  std::vector<Record> Records;
  for (const char* Name : {"A", "B", "C", "D"}) Records.push_back({{"NAME", Text(Name)}});
  const std::vector<std::string> Expected = {"NAME", "A", "", "B", "", "C", "\f", "D", ""};
  EXPECT_EQ(Print(Form.Bytes, Records, {}), Expected);
}

// Each part of the title is centred by itself in the 30 columns: FIRST after 12 blanks, SECOND
// LINE after 9. The parts of a column heading are stacked from the top, so STATE stands beside
// CLIENT and the second line holds NAME alone. Plain, set here by the option, drops the page
// number and date but not the title.
TEST(ReportPrinting, TitleAndHeadingLinesSplitAtSemicolons) {
  FrmBytes Form;
  Form.Page("FIRST;SECOND LINE", 30, 58, 0, 0, 2);
  Form.Column(0, 6, 0, false, "NAME", "CLIENT;NAME");
  Form.Column(1, 5, 0, false, "STATE", "STATE");
  forms::ReportOptions Options;
  Options.Plain = true;
  const std::vector<std::string> Expected = {
      "            FIRST", "         SECOND LINE", "", "CLIENT STATE", "NAME", "SMITH  MA", "JONES  MA", "BROWN  NY"};
  EXPECT_EQ(Print(Form.Bytes, Clients(), Options), Expected);
}

// With all column headings empty no heading line is printed, not even a blank one. The amount
// column has no decimals, so -7.6 is rounded to -8, and a number is printed on the first line of
// its record only.
TEST(ReportPrinting, TextsWrapInTheirColumnLinesCutToPage) {
  FrmBytes Form;
  Form.Page("", 20, 58, 2, 3, 3);
  Form.Column(0, 4, 0, false, "NAME", "");
  Form.Column(1, 4, 0, false, "AMOUNT", "");
  Form.Column(2, 8, 0, false, "PAID", "");
  forms::ReportOptions Options;
  Options.Plain = true;
  std::vector<Record> Records = {{{"NAME", Text("SMITHSON")}, {"AMOUNT", Number(123456)}, {"PAID", Flag(true)}},
                                 {{"NAME", Text("JO AL BEA     ")}, {"AMOUNT", Number(-7.6)}, {"PAID", Flag(false)}},
                                 {{"NAME", Text("AB")}, {"AMOUNT", Number(1)}, {"PAID", Flag(true)}}};
  // 20 columns less 2 and 3 of margin leave 15: the third column, from 10,
  // is cut at 15. A word too long for its column breaks inside, others after
  // a word; a number too wide shows asterisks. A record's lines are its own:
  // the one after three lines takes one.
  const std::vector<std::string> Expected = {"  SMIT **** .T.", "  HSON",         "  JO     -8 .F.", "  AL",
                                             "  BEA",           "  AB      1 .T."};
  EXPECT_EQ(Print(Form.Bytes, Records, Options), Expected);
}

// A change of STATE closes the group with its subtotal and a blank line, and the end of the
// records closes the last one before the total. Sums are rounded only when shown: 12.5 + 100 gives
// 112.5, printed as 113, and the whole 115.75 is printed as 116.
TEST(ReportPrinting, GroupsHaveHeadingsAndSubtotals) {
  FrmBytes Form;
  Form.Page("", 80, 58, 0, 0, 2);
  Form.Column(0, 5, 0, false, "NAME", "NAME");
  Form.Column(1, 6, 0, true, "AMOUNT", "AMOUNT");
  Form.Group("STATE", "STATE");
  forms::ReportOptions Options;
  Options.Plain = true;
  const std::vector<std::string> Detailed = {"NAME  AMOUNT",
                                             "** STATE MA",
                                             "SMITH     13",
                                             "JONES    100",
                                             "** Subtotal **",
                                             "         113",
                                             "",
                                             "** STATE NY",
                                             "BROWN      3",
                                             "** Subtotal **",
                                             "           3",
                                             "",
                                             "*** Total ***",
                                             "         116"};
  EXPECT_EQ(Print(Form.Bytes, Clients(), Options), Detailed);

  // The builder changes its bytes in place, so the second print uses the same form with one
  // setting added. The record lines disappear, but the records still count in the subtotals and
  // the total.
  Form.Summary();
  const std::vector<std::string> Summary = {"NAME  AMOUNT",
                                            "** STATE MA",
                                            "** Subtotal **",
                                            "         113",
                                            "",
                                            "** STATE NY",
                                            "** Subtotal **",
                                            "           3",
                                            "",
                                            "*** Total ***",
                                            "         116"};
  EXPECT_EQ(Print(Form.Bytes, Clients(), Options), Summary);
}

// A walk that ends at once still gives a page with its heading. The total is printed with the
// column's two decimals, and the nine lines stay within the page of ten.
TEST(ReportPrinting, NoRecordsGiveTheHeadingAndZeroTotals) {
  const std::vector<std::string> Expected = {
      "  Page No.     1", "  12/25/26",           "", "               CLIENT LIST", "", "  NAME       AMOUNT", "",
      "  *** Total ***",  "                 0.00"};
  EXPECT_EQ(Print(ClientForm(), {}, {}), Expected);
}

// PAID is a logical field and so is a condition by itself. JONES is left out of the sum as well as
// of the lines: 12.5 + 3.25 = 15.75.
TEST(ReportPrinting, AForConditionChoosesTheRecords) {
  forms::ReportOptions Options;
  Options.ForCondition = "PAID";
  const std::vector<std::string> Lines = Print(ClientForm(58), Clients(), Options);
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), "  SMITH         12.50"), Lines.end());
  EXPECT_EQ(std::find(Lines.begin(), Lines.end(), "  JONES        100.00"), Lines.end());
  EXPECT_EQ(Lines.back(), "                15.75");
}

// A condition that gives text is the printing's own failure. An unknown name is the evaluator's
// and must arrive with its own type, whether it was met in the condition or in a column.
TEST(ReportPrinting, FailuresOfTheExpressionsEndTheReport) {
  forms::ReportOptions NotLogical;
  NotLogical.ForCondition = "NAME";
  EXPECT_THROW(Print(ClientForm(), Clients(), NotLogical), forms::PrintFailure);
  forms::ReportOptions Unknown;
  Unknown.ForCondition = "NOSUCHFIELD";
  EXPECT_THROW(Print(ClientForm(), Clients(), Unknown), UnknownName);
  FrmBytes Form;
  Form.Page("", 80, 58, 0, 0, 1);
  Form.Column(0, 5, 0, false, "NOSUCHFIELD", "");
  EXPECT_THROW(Print(Form.Bytes, Clients(), {}), UnknownName);
}

TEST(ReportPrinting, AnyPageLengthMovesTheReportOn) {
  // A page shorter than its own heading still prints a line of the body on
  // each page, so the report ends.
  const std::vector<std::string> Lines = Print(ClientForm(1), Clients(), {});
  // The body has six lines: three records, a blank, the total's caption and its amount. One on
  // each page makes six pages with five feeds between them.
  EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "\f"), 5);
  EXPECT_EQ(Lines.back(), "               115.75");
}

}  // namespace
