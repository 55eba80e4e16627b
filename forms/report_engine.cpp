/*
 * Prints a report by walking the records once and sending finished lines to the sink. The
 * constructor prepares the expressions, then Run starts the first page, prints the records and
 * closes what is still open before the total. Body lines go through BodyLine, which breaks pages,
 * while heading lines go straight to Write, which cuts, indents and counts them. Group keys,
 * running sums and the line counts of the page are kept in the writer between records, so one
 * ReportWriter serves one report.
 */
#include "forms/report_engine.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/value_text.h"
#include "values/number_text.h"

namespace forms {

namespace {

// The lines of a text that ';' divides, at most Limit of them.
std::vector<std::string> SplitLines(const std::string& Text, int Limit) {
  // Text past the last permitted line is dropped. An empty text gives no lines, but "A;;B" gives
  // three, the middle one empty.
  std::vector<std::string> Lines;
  if (Text.empty()) return Lines;
  std::size_t Start = 0;
  while (static_cast<int>(Lines.size()) < Limit) {
    const std::size_t End = Text.find(';', Start);
    Lines.push_back(TrimRight(Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start)));
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return Lines;
}

std::string_view TrimmedRight(std::string_view Text) {
  // The result is a view into the caller's text, so that text must outlive it.
  const std::size_t End = Text.find_last_not_of(' ');
  return End == std::string_view::npos ? std::string_view() : Text.substr(0, End + 1);
}

// A column's lines on the record being printed; the texts are kept from
// record to record, so that a report of a million records does not make a
// million of each.
struct Cell {
  std::vector<std::string> Lines;
  // Only the first Used lines belong to the current record; those after it are left from earlier
  // records and kept for their storage. Setting Used to 0 empties the cell.
  std::size_t Used = 0;

  void Add(std::string_view Line) {
    if (Used == Lines.size()) Lines.emplace_back();
    Lines[Used++].assign(Line);
  }
  std::string_view Line(std::size_t Row) const {
    return Row < Used ? std::string_view(Lines[Row]) : std::string_view();
  }
};

// A text in lines of at most Width, broken after a word where one ends in
// time, else inside the word.
void WrapText(std::string_view Text, int Width, Cell& Into) {
  Into.Used = 0;
  std::string_view Rest = TrimmedRight(Text);
  if (Width <= 0) {
    Into.Add({});
    return;
  }
  const std::size_t Most = static_cast<std::size_t>(Width);
  while (Rest.size() > Most) {
    // The search starts at position Most, one past the last character that fits, so a word that
    // exactly fills the width stays whole: "ABC DEF" at width 3 gives "ABC" and "DEF". Without a
    // usable blank the word is cut: "ABCDEFG" gives "ABC", "DEF" and "G".
    const std::size_t Blank = Rest.rfind(' ', Most);
    const std::size_t Cut = Blank != std::string_view::npos && Blank > 0 ? Blank : Most;
    Into.Add(TrimmedRight(Rest.substr(0, Cut)));
    // The blanks at a break are skipped, so the next line starts with a word.
    const std::size_t Next = Rest.find_first_not_of(' ', Cut);
    Rest = Next == std::string_view::npos ? std::string_view() : Rest.substr(Next);
  }
  // A blank text still gives one empty line.
  if (!Rest.empty() || Into.Used == 0) Into.Add(Rest);
}

// Text padded with blanks or cut to exactly Width characters, added to Line.
void AddFitted(std::string& Line, std::string_view Text, int Width) {
  if (Width <= 0) return;
  const std::size_t Wanted = static_cast<std::size_t>(Width);
  // The result has the column's width whatever the text, which keeps the columns to its right in
  // place.
  const std::size_t Kept = std::min(Text.size(), Wanted);
  Line.append(Text.substr(0, Kept));
  Line.append(Wanted - Kept, ' ');
}

std::string Centred(const std::string& Text, int Width) {
  const std::string Trimmed = TrimRight(Text);
  // An odd blank goes to the right: 5 characters in 20 get 15 / 2 = 7 blanks before them. A text
  // wider than Width gets none and is not cut here; Write does that.
  const int Blanks = std::max(0, (Width - static_cast<int>(Trimmed.size())) / 2);
  return std::string(static_cast<std::size_t>(Blanks), ' ') + Trimmed;
}

// A running sum per column: the subgroup's, the group's and the report's.
using Sums = std::vector<double>;

class ReportWriter {
 public:
  ReportWriter(const ReportForm& ReportFormIn, const ReportOptions& OptionsIn, FormExpressions& ExpressionsIn,
               PrintSink& SinkIn)
      : Form(ReportFormIn), Options(OptionsIn), Expressions(ExpressionsIn), Sink(SinkIn) {
    // With a page of 80, a left margin of 8 and no right margin, 72 characters are usable. The
    // floor of 1 keeps the later cast to std::size_t from seeing a negative number.
    Usable = std::max(1, Form.PageWidth - Form.LeftMargin - Form.RightMargin);
    Plain = Form.Plain || Options.Plain;
    Summary = Form.Summary || Options.Summary;
    for (const ReportColumn& Column : Form.Columns) HasTotals = HasTotals || Column.Total;
    SubgroupSums.assign(Form.Columns.size(), 0);
    GroupSums = SubgroupSums;
    ReportSums = SubgroupSums;
    // An expression the form lacks is not prepared and its number stays -1, so the code tests the
    // text for empty before it evaluates the number.
    if (!Options.ForCondition.empty()) ForCondition = Expressions.Prepare(Options.ForCondition);
    if (!Form.GroupOn.empty()) GroupOn = Expressions.Prepare(Form.GroupOn);
    if (!Form.SubgroupOn.empty()) SubgroupOn = Expressions.Prepare(Form.SubgroupOn);
    for (const ReportColumn& Column : Form.Columns) Contents.push_back(Expressions.Prepare(Column.Contents));
    Cells.resize(Form.Columns.size());
  }

  void Run(const RecordWalk& NextRecord) {
    // The leading form feed goes straight to the sink, outside the page count. StartPage runs
    // before the walk, so a report without records still has its headings and, if a column totals,
    // its total.
    if (Options.ToPrint && !Options.NoEject) Sink.FormFeed();
    StartPage();
    while (NextRecord()) {
      if (!Options.ForCondition.empty() && !Condition()) continue;
      PrintRecord();
    }
    // The subgroup lies inside the group, so it closes first. An empty key means nothing was
    // opened, and no subtotal is printed.
    if (!Form.SubgroupOn.empty() && SubgroupKey) CloseSubgroup();
    if (!Form.GroupOn.empty() && GroupKey) CloseGroup();
    if (HasTotals) {
      if (Form.GroupOn.empty()) BodyLine("");  // a group's subtotal ends with a blank line already
      BodyLine("*** Total ***");
      BodyLine(TotalsLine(ReportSums));
    }
  }

 private:
  bool Condition() {
    const values::Value Result = Expressions.Evaluate(ForCondition);
    // A condition of another type ends the printing with an exception; lines already sent to the
    // sink stay there.
    if (Result.Type != values::ValueType::Logical) throw PrintFailure("the FOR condition is not logical");
    return Result.Logical;
  }

  void PrintRecord() {
    if (!Form.GroupOn.empty()) {
      const std::string Key = ValueText(Expressions.Evaluate(GroupOn));
      // The key is compared before the record is added to the sums, so a subtotal covers just the
      // records before the change. Only neighbouring records are compared: keys A, B, A open three
      // groups.
      if (!GroupKey || *GroupKey != Key) {
        // Closing the subgroup also clears its key. Going from group A, subgroup 1 to group B,
        // subgroup 1 thus prints a new subgroup heading although the subgroup value is the same.
        if (!Form.SubgroupOn.empty() && SubgroupKey) CloseSubgroup();
        if (GroupKey) CloseGroup();
        GroupKey = Key;
        BodyLine("** " + (Form.GroupHeading.empty() ? std::string() : Form.GroupHeading + " ") + Key);
      }
    }
    if (!Form.SubgroupOn.empty()) {
      const std::string Key = ValueText(Expressions.Evaluate(SubgroupOn));
      if (!SubgroupKey || *SubgroupKey != Key) {
        if (SubgroupKey) CloseSubgroup();
        SubgroupKey = Key;
        BodyLine("* " + (Form.SubgroupHeading.empty() ? std::string() : Form.SubgroupHeading + " ") + Key);
      }
    }
    // A text wider than its column goes on in the column's next lines.
    std::size_t Rows = 1;
    for (std::size_t Index = 0; Index < Form.Columns.size(); ++Index) {
      const ReportColumn& Column = Form.Columns[Index];
      // Contents are worked out for a summary report too, because the totals are gathered in this
      // loop.
      const values::Value Value = Expressions.Evaluate(Contents[Index]);
      Cell& Into = Cells[Index];
      if (Value.Type == values::ValueType::Numeric) {
        Into.Used = 0;
        Into.Add(values::FormatNumber(Value.Number, Column.Width, Column.Decimals));
        if (Column.Total) {
          // The sums take the number itself, not the text formatted to the column's decimals.
          SubgroupSums[Index] += Value.Number;
          GroupSums[Index] += Value.Number;
          ReportSums[Index] += Value.Number;
        }
      } else if (Value.Type == values::ValueType::Character) {
        WrapText(Value.Text, Column.Width, Into);
      } else {
        WrapText(ValueText(Value), Column.Width, Into);
      }
      Rows = std::max(Rows, Into.Used);
    }
    // By now the headings are printed and the sums updated; only the record's own lines are left
    // out.
    if (Summary) return;
    for (std::size_t Row = 0; Row < Rows; ++Row) {
      RecordLine.clear();
      for (std::size_t Index = 0; Index < Cells.size(); ++Index) {
        if (Index > 0) RecordLine += ' ';
        // A cell with fewer lines than the tallest gives an empty view for the missing rows, which
        // becomes blanks.
        AddFitted(RecordLine, Cells[Index].Line(Row), Form.Columns[Index].Width);
      }
      BodyLine(RecordLine);
    }
    // Double spacing is spacing only: it never starts a page of its own.
    if (Form.DoubleSpace && LinesOnPage < Form.LinesPerPage) BodyLine("");
  }

  void CloseSubgroup() {
    if (HasTotals) {
      BodyLine("* Subsubtotal *");
      BodyLine(TotalsLine(SubgroupSums));
      BodyLine("");
    }
    // The sums restart even when no totals are printed, and clearing the key marks the subgroup as
    // closed.
    std::fill(SubgroupSums.begin(), SubgroupSums.end(), 0);
    SubgroupKey.reset();
  }

  void CloseGroup() {
    if (HasTotals) {
      BodyLine("** Subtotal **");
      BodyLine(TotalsLine(GroupSums));
      BodyLine("");
    }
    std::fill(GroupSums.begin(), GroupSums.end(), 0);
    GroupKey.reset();
  }

  std::string TotalsLine(const Sums& Values) const {
    std::string Line;
    for (std::size_t Index = 0; Index < Form.Columns.size(); ++Index) {
      const ReportColumn& Column = Form.Columns[Index];
      if (Index > 0) Line += ' ';
      // Columns without a total are filled with blanks, so the sums stand under their own columns.
      Line +=
          Column.Total ? values::FormatNumber(Values[Index], Column.Width, Column.Decimals) : FitText("", Column.Width);
    }
    return Line;
  }

  // A line of the report's body: on a new page when this one is full. The
  // page heading always leaves room for one body line, so every page moves
  // the report on, whatever the form's page length.
  void BodyLine(const std::string& Text) {
    // Six heading lines on a page of 58 leave 52 body lines; the 53rd starts a new page. With a
    // page length of 1, the headings alone reach the limit, but the second test still lets one
    // body line through. Without it, such a form would print nothing but headings.
    if (LinesOnPage >= Form.LinesPerPage && BodyLinesOnPage > 0) {
      Sink.FormFeed();
      StartPage();
    }
    Write(Text);
    ++BodyLinesOnPage;
  }

  void Write(const std::string& Text) {
    // The cut comes before the trim, so blanks left at the cut edge go as well. A line that ends
    // up empty gets no margin either.
    const std::string_view Kept = TrimmedRight(std::string_view(Text).substr(0, static_cast<std::size_t>(Usable)));
    Written.clear();
    if (!Kept.empty()) Written.append(static_cast<std::size_t>(std::max(0, Form.LeftMargin)), ' ');
    Written.append(Kept);
    Sink.WriteLine(Written);
    ++LinesOnPage;
  }

  void StartPage() {
    ++Page;
    // Both counts restart before the headings are written. Write counts the headings in
    // LinesOnPage, but BodyLinesOnPage stays 0 until BodyLine writes.
    LinesOnPage = 0;
    BodyLinesOnPage = 0;
    if (!Plain) {
      std::string First = "Page No. " + values::FormatNumber(Page, 5, 0);
      if (!Options.Heading.empty()) {
        // Centred on the same line when it clears the page number, else after it.
        const std::string Heading = Centred(Options.Heading, Usable);
        // The heading is centred over the whole usable width, then loses as many leading blanks as
        // First already fills. At width 72 a 10-character heading has 31 blanks, so it still
        // starts after 31 characters.
        const std::size_t Blanks = Heading.find_first_not_of(' ');
        First += Blanks != std::string::npos && Blanks > First.size() ? Heading.substr(First.size())
                                                                      : " " + TrimRight(Options.Heading);
      }
      Write(First);
      Write(Options.Date);
      Write("");
    }
    // A plain report has its title and column headings on page 1 only; later pages begin directly
    // with the body.
    if (Plain && Page > 1) return;
    const std::vector<std::string> Title = SplitLines(Form.PageTitle, MaxPageTitleLines);
    for (const std::string& Line : Title) Write(Centred(Line, Usable));
    if (!Title.empty()) Write("");
    std::vector<std::vector<std::string>> Headings;
    std::size_t HeadingLines = 0;
    for (const ReportColumn& Column : Form.Columns) {
      Headings.push_back(SplitLines(Column.Heading, MaxHeadingLines));
      HeadingLines = std::max(HeadingLines, Headings.back().size());
    }
    // Headings line up at the top: a column with fewer lines than the tallest has blanks below.
    for (std::size_t Row = 0; Row < HeadingLines; ++Row) {
      std::string Line;
      for (std::size_t Index = 0; Index < Form.Columns.size(); ++Index) {
        if (Index > 0) Line += ' ';
        Line += FitText(Row < Headings[Index].size() ? Headings[Index][Row] : std::string(), Form.Columns[Index].Width);
      }
      Write(Line);
    }
  }

  // These four are references, so the caller's objects must live until Run returns.
  const ReportForm& Form;
  const ReportOptions& Options;
  FormExpressions& Expressions;
  PrintSink& Sink;
  // What Prepare gave for each expression the form has.
  int ForCondition = -1, GroupOn = -1, SubgroupOn = -1;
  // Contents, Cells and the three sums share the index of Form.Columns.
  std::vector<int> Contents;
  std::vector<Cell> Cells;
  std::string RecordLine, Written;  // kept from line to line
  int Usable = 1;
  bool Plain = false;
  bool Summary = false;
  bool HasTotals = false;
  int Page = 0;
  int LinesOnPage = 0;
  int BodyLinesOnPage = 0;
  // No value means that no group is open, which differs from an open group whose key is an empty
  // text.
  std::optional<std::string> GroupKey;
  std::optional<std::string> SubgroupKey;
  Sums SubgroupSums;
  Sums GroupSums;
  Sums ReportSums;
};

}  // namespace

void PrintReport(const ReportForm& Form, const ReportOptions& Options, const RecordWalk& NextRecord,
                 FormExpressions& Expressions, PrintSink& Sink) {
  ReportWriter(Form, Options, Expressions, Sink).Run(NextRecord);
}

void PrintReport(const ReportForm& Form, const ReportOptions& Options, const RecordWalk& NextRecord,
                 const Evaluator& Evaluate, PrintSink& Sink) {
  // Lives until the printing below returns, and holds Evaluate by reference for that time.
  TextExpressions Expressions(Evaluate);
  PrintReport(Form, Options, NextRecord, Expressions, Sink);
}

}  // namespace forms
