#include "forms/report_engine.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "forms/value_text.h"
#include "values/number_text.h"

namespace forms {

namespace {

// The lines of a text that ';' divides, at most Limit of them.
std::vector<std::string> SplitLines(const std::string& Text, int Limit) {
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

// A text in lines of at most Width, broken after a word where one ends in
// time, else inside the word.
std::vector<std::string> WrapText(const std::string& Text, int Width) {
  std::string Rest = TrimRight(Text);
  if (Width <= 0) return {std::string()};
  const std::size_t Most = static_cast<std::size_t>(Width);
  std::vector<std::string> Lines;
  while (Rest.size() > Most) {
    const std::size_t Blank = Rest.rfind(' ', Most);
    const std::size_t Cut = Blank != std::string::npos && Blank > 0 ? Blank : Most;
    Lines.push_back(TrimRight(Rest.substr(0, Cut)));
    const std::size_t Next = Rest.find_first_not_of(' ', Cut);
    Rest = Next == std::string::npos ? std::string() : Rest.substr(Next);
  }
  if (!Rest.empty() || Lines.empty()) Lines.push_back(Rest);
  return Lines;
}

std::string Centred(const std::string& Text, int Width) {
  const std::string Trimmed = TrimRight(Text);
  const int Blanks = std::max(0, (Width - static_cast<int>(Trimmed.size())) / 2);
  return std::string(static_cast<std::size_t>(Blanks), ' ') + Trimmed;
}

// A running sum per column: the subgroup's, the group's and the report's.
using Sums = std::vector<double>;

class ReportWriter {
 public:
  ReportWriter(const ReportForm& ReportFormIn, const ReportOptions& OptionsIn, const Evaluator& EvaluateIn,
               PrintSink& SinkIn)
      : Form(ReportFormIn), Options(OptionsIn), Evaluate(EvaluateIn), Sink(SinkIn) {
    Usable = std::max(1, Form.PageWidth - Form.LeftMargin - Form.RightMargin);
    Plain = Form.Plain || Options.Plain;
    Summary = Form.Summary || Options.Summary;
    for (const ReportColumn& Column : Form.Columns) HasTotals = HasTotals || Column.Total;
    SubgroupSums.assign(Form.Columns.size(), 0);
    GroupSums = SubgroupSums;
    ReportSums = SubgroupSums;
  }

  void Run(const RecordWalk& NextRecord) {
    if (Options.ToPrint && !Options.NoEject) Sink.FormFeed();
    StartPage();
    while (NextRecord()) {
      if (!Options.ForCondition.empty() && !Condition()) continue;
      PrintRecord();
    }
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
    const values::Value Result = Evaluate(Options.ForCondition);
    if (Result.Type != values::ValueType::Logical) throw PrintFailure("the FOR condition is not logical");
    return Result.Logical;
  }

  void PrintRecord() {
    if (!Form.GroupOn.empty()) {
      const std::string Key = ValueText(Evaluate(Form.GroupOn));
      if (!GroupKey || *GroupKey != Key) {
        if (!Form.SubgroupOn.empty() && SubgroupKey) CloseSubgroup();
        if (GroupKey) CloseGroup();
        GroupKey = Key;
        BodyLine("** " + (Form.GroupHeading.empty() ? std::string() : Form.GroupHeading + " ") + Key);
      }
    }
    if (!Form.SubgroupOn.empty()) {
      const std::string Key = ValueText(Evaluate(Form.SubgroupOn));
      if (!SubgroupKey || *SubgroupKey != Key) {
        if (SubgroupKey) CloseSubgroup();
        SubgroupKey = Key;
        BodyLine("* " + (Form.SubgroupHeading.empty() ? std::string() : Form.SubgroupHeading + " ") + Key);
      }
    }
    // A text wider than its column goes on in the column's next lines.
    std::vector<std::vector<std::string>> Cells;
    std::size_t Rows = 1;
    for (std::size_t Index = 0; Index < Form.Columns.size(); ++Index) {
      const ReportColumn& Column = Form.Columns[Index];
      const values::Value Value = Evaluate(Column.Contents);
      if (Value.Type == values::ValueType::Numeric) {
        Cells.push_back({values::FormatNumber(Value.Number, Column.Width, Column.Decimals)});
        if (Column.Total) {
          SubgroupSums[Index] += Value.Number;
          GroupSums[Index] += Value.Number;
          ReportSums[Index] += Value.Number;
        }
      } else {
        Cells.push_back(WrapText(ValueText(Value), Column.Width));
      }
      Rows = std::max(Rows, Cells.back().size());
    }
    if (Summary) return;
    for (std::size_t Row = 0; Row < Rows; ++Row) {
      std::string Line;
      for (std::size_t Index = 0; Index < Cells.size(); ++Index) {
        if (Index > 0) Line += ' ';
        Line += FitText(Row < Cells[Index].size() ? Cells[Index][Row] : std::string(), Form.Columns[Index].Width);
      }
      BodyLine(Line);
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
      Line +=
          Column.Total ? values::FormatNumber(Values[Index], Column.Width, Column.Decimals) : FitText("", Column.Width);
    }
    return Line;
  }

  // A line of the report's body: on a new page when this one is full. The
  // page heading always leaves room for one body line, so every page moves
  // the report on, whatever the form's page length.
  void BodyLine(const std::string& Text) {
    if (LinesOnPage >= Form.LinesPerPage && BodyLinesOnPage > 0) {
      Sink.FormFeed();
      StartPage();
    }
    Write(Text);
    ++BodyLinesOnPage;
  }

  void Write(const std::string& Text) {
    std::string Line = TrimRight(Text.substr(0, static_cast<std::size_t>(Usable)));
    if (!Line.empty()) Line.insert(0, static_cast<std::size_t>(std::max(0, Form.LeftMargin)), ' ');
    Sink.WriteLine(Line);
    ++LinesOnPage;
  }

  void StartPage() {
    ++Page;
    LinesOnPage = 0;
    BodyLinesOnPage = 0;
    if (!Plain) {
      std::string First = "Page No. " + values::FormatNumber(Page, 5, 0);
      if (!Options.Heading.empty()) {
        // Centred on the same line when it clears the page number, else after it.
        const std::string Heading = Centred(Options.Heading, Usable);
        const std::size_t Blanks = Heading.find_first_not_of(' ');
        First += Blanks != std::string::npos && Blanks > First.size() ? Heading.substr(First.size())
                                                                      : " " + TrimRight(Options.Heading);
      }
      Write(First);
      Write(Options.Date);
      Write("");
    }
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
    for (std::size_t Row = 0; Row < HeadingLines; ++Row) {
      std::string Line;
      for (std::size_t Index = 0; Index < Form.Columns.size(); ++Index) {
        if (Index > 0) Line += ' ';
        Line += FitText(Row < Headings[Index].size() ? Headings[Index][Row] : std::string(), Form.Columns[Index].Width);
      }
      Write(Line);
    }
  }

  const ReportForm& Form;
  const ReportOptions& Options;
  const Evaluator& Evaluate;
  PrintSink& Sink;
  int Usable = 1;
  bool Plain = false;
  bool Summary = false;
  bool HasTotals = false;
  int Page = 0;
  int LinesOnPage = 0;
  int BodyLinesOnPage = 0;
  std::optional<std::string> GroupKey;
  std::optional<std::string> SubgroupKey;
  Sums SubgroupSums;
  Sums GroupSums;
  Sums ReportSums;
};

}  // namespace

void PrintReport(const ReportForm& Form, const ReportOptions& Options, const RecordWalk& NextRecord,
                 const Evaluator& Evaluate, PrintSink& Sink) {
  ReportWriter(Form, Options, Evaluate, Sink).Run(NextRecord);
}

}  // namespace forms
