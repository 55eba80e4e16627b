/*
 * Lays the answers file's report and label choices over the default forms made from the system's
 * fields. ChooseForms converts the field table once and hands it to ChooseReport and ChooseLabel,
 * which start from a complete default form and replace only what was given and accepted. A refused
 * value adds a problem to the shared list and the checks go on, so one pass can report several
 * faults. Keys are taken in an order that matters: a later limit or width may depend on a value
 * taken just before. A form that raised no problem is finally encoded as a trial.
 */
#include "generator/chosen_forms.h"

#include <algorithm>
#include <stdexcept>

#include "forms/system_forms.h"
#include "generator/field_expressions.h"
#include "platform/cp437.h"
#include "platform/messages.h"

namespace generator {

namespace {

using Problems = std::vector<AnswersProblem>;

// Answers are held in code page 437 and problem lines are written in UTF-8, so the text is
// converted before it is quoted.
std::string Shown(const std::string& Cp437) {
  return "\"" + platform::ShownValue(platform::Cp437TextToUtf8(Cp437)) + "\"";
}

// Number into Into when it lies in Low to High; else a problem naming What.
void TakeInRange(const GivenNumber& Number, const std::string& What, int Low, int High, int& Into, Problems& Found) {
  // A key left out keeps the value already in Into, which is the default and is not tested against
  // the range here.
  if (!Number.Given) return;
  // The limits are compared before the cast to int below, so the cast gets only a value from Low
  // to High. A refused number leaves the default standing, and later checks go on with that.
  if (Number.Value < Low || Number.Value > High) {
    Found.push_back({Number.Line, What + " is " + std::to_string(Number.Value) + ", it must be " + std::to_string(Low) +
                                      " to " + std::to_string(High)});
    return;
  }
  Into = static_cast<int>(Number.Value);
}

// There is no range to check; the Given test keeps a missing key from turning a default of true
// into false.
void TakeFlag(const GivenFlag& Flag, bool& Into) {
  if (Flag.Given) Into = Flag.Value;
}

// A text of the form's lines, split at ';': at most Most of them.
void TakeLines(const GivenAnswer& Text, const std::string& What, int Most, std::string& Into, Problems& Found) {
  if (!Text.Given) return;
  // There is one line more than there are separators: "Unit;Price" counts as 2, and an empty text
  // still counts as 1.
  const long Lines = 1 + std::count(Text.Text.begin(), Text.Text.end(), ';');
  if (Lines > Most) {
    Found.push_back({Text.Line, What + " has " + std::to_string(Lines) + " lines (split at ';'), at most " +
                                    std::to_string(Most) + " can be given"});
    return;
  }
  Into = Text.Text;
}

// The expression Text of the key What, checked against the fields; false after its problem.
bool CheckExpression(const GivenAnswer& Text, const std::string& What, const std::vector<forms::FormField>& Fields,
                     Problems& Found, values::Value* Result = nullptr) {
  // The text is tried out over a blank record, and an empty Why means it worked. Result, when
  // asked for, then holds the value found, whose type and size a report column is built from;
  // after a problem it must not be relied on.
  if (const std::string Why = ExpressionProblem(Text.Text, Fields, Result); !Why.empty()) {
    Found.push_back({Text.Line, What + " " + Shown(Text.Text) +
                                    " is no expression over the fields: " + platform::Cp437TextToUtf8(Why)});
    return false;
  }
  return true;
}

// Blanks are dropped and small letters raised before the comparison, so " amount " finds AMOUNT,
// while "AMOUNT*2" finds nothing and is treated as an expression. The pointer returned points into
// Fields and is good only while that vector stays unchanged.
const forms::FormField* FieldNamed(const std::string& Text, const std::vector<forms::FormField>& Fields) {
  std::string Name;
  for (const char C : Text)
    if (C != ' ') Name += static_cast<char>(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
  const auto Found = std::find_if(Fields.begin(), Fields.end(), [&Name](const auto& F) { return F.Name == Name; });
  return Found == Fields.end() ? nullptr : &*Found;
}

// The added ';' closes the last line, so that it is measured like the others: "Unit;Price" gives 4
// and 5, and the result is 5. An empty text gives 0.
int WidestLine(const std::string& Text) {
  int Widest = 0, Width = 0;
  for (const char C : Text + ";") {
    if (C != ';') {
      ++Width;
      continue;
    }
    Widest = std::max(Widest, Width);
    Width = 0;
  }
  return Widest;
}

// A column whose contents are no field: as wide as its value over a blank
// record (a number as a numeric field's usual 10), numbers totalled.
forms::ReportColumn ExpressionColumn(const std::string& Contents, const values::Value& Value) {
  forms::ReportColumn Column;
  Column.Contents = Contents;
  Column.Heading = Contents;
  // A character value can come out empty over a blank record, hence the least width of 1. The
  // numeric case sets no width and keeps the one a new ReportColumn starts with; its decimals are
  // brought into the format's range, since they come from the evaluation and not from a checked
  // key.
  switch (Value.Type) {
    case values::ValueType::Character: Column.Width = std::max<int>(1, static_cast<int>(Value.Text.size())); break;
    case values::ValueType::Numeric:
      Column.Decimals = std::clamp(Value.Decimals, 0, forms::MaxColumnDecimals);
      Column.Total = true;
      break;
    case values::ValueType::Date: Column.Width = 8; break;
    case values::ValueType::Logical: Column.Width = 3; break;
  }
  return Column;
}

// Contents come first, because the type, default heading and default width all follow from them. A
// column whose contents are absent or refused is left out, and its other keys are not looked at.
void TakeColumn(const GivenColumn& Given, const std::string& What, const std::vector<forms::FormField>& Fields,
                std::vector<forms::ReportColumn>& Columns, Problems& Found) {
  values::Value Value;
  if (!Given.Contents.Given || !CheckExpression(Given.Contents, What + ".contents", Fields, Found, &Value)) return;
  const forms::FormField* Field = FieldNamed(Given.Contents.Text, Fields);
  forms::ReportColumn Column = Field ? forms::MakeFieldColumn(*Field) : ExpressionColumn(Given.Contents.Text, Value);
  TakeLines(Given.Heading, What + ".heading", forms::MaxHeadingLines, Column.Heading, Found);
  // This must follow the heading, whose lines are measured: a column 4 wide headed "Unit;Price"
  // grows to 5. A width the user gives is not widened, even when the heading is longer.
  if (!Given.Width.Given)
    Column.Width = std::min(forms::MaxPageWidth, std::max(Column.Width, WidestLine(Column.Heading)));
  TakeInRange(Given.Width, What + ".width", 1, forms::MaxPageWidth, Column.Width, Found);
  TakeInRange(Given.Decimals, What + ".decimals", 0, forms::MaxColumnDecimals, Column.Decimals, Found);
  TakeFlag(Given.Total, Column.Total);
  // The test looks at the flag after the answer was laid over the default, and at the type of the
  // whole expression, so a total asked for on a date or text is caught here.
  if (Column.Total && Value.Type != values::ValueType::Numeric)
    Found.push_back({Given.Total.Line, What + ".total: only a number can be totalled, and " +
                                           Shown(Given.Contents.Text) + " is no number"});
  // The column is kept even after a problem with one of its keys; the problem in Found is what
  // marks the form as unusable.
  Columns.push_back(Column);
}

// Whether the form fits its format; a problem at the table's header when not.
template <typename Form>
void CheckEncodes(const Form& Chosen, std::string (*Encode)(const Form&), const std::string& What, int Line,
                  Problems& Found) {
  // The encoded text is thrown away: only whether encoding raises invalid_argument counts. Any
  // other exception passes through to the caller.
  try {
    Encode(Chosen);
  } catch (const std::invalid_argument& Why) {
    Found.push_back({Line, What + " does not fit its file: " + Why.what()});
  }
}

forms::ReportForm ChooseReport(const GivenReport& Given, const std::string& SystemTitle,
                               const std::vector<forms::FormField>& Fields, Problems& Found) {
  forms::ReportForm Form = forms::MakeSystemReportForm(SystemTitle, Fields);
  TakeLines(Given.Title, "report.title", forms::MaxPageTitleLines, Form.PageTitle, Found);
  TakeInRange(Given.PageLength, "report.page_length", 1, forms::MaxLinesPerPage, Form.LinesPerPage, Found);
  // The page width must be taken before the left margin, whose upper limit is one less than it: a
  // width of 60 allows margins 0 to 59. With no width given, the margin is held against the
  // default width, and the page is fitted to the columns only at the end.
  TakeInRange(Given.PageWidth, "report.page_width", 1, forms::MaxPageWidth, Form.PageWidth, Found);
  TakeInRange(Given.LeftMargin, "report.left_margin", 0, Form.PageWidth - 1, Form.LeftMargin, Found);
  TakeFlag(Given.DoubleSpace, Form.DoubleSpace);
  TakeFlag(Given.Plain, Form.Plain);
  TakeFlag(Given.Summary, Form.Summary);
  // An empty group is accepted without being checked as an expression and leaves the default
  // GroupOn as it is.
  if (Given.Group.Given && !Given.Group.Text.empty() && CheckExpression(Given.Group, "report.group", Fields, Found))
    Form.GroupOn = Given.Group.Text;
  if (Given.GroupHeading.Given) Form.GroupHeading = Given.GroupHeading.Text;
  // One column given is enough to drop all the default columns; the two sets are not merged. With
  // none given the defaults stay.
  if (!Given.Columns.empty()) {
    // Counting from 0, the element at MaxReportColumns is the first one too many, so the problem
    // points at its line. The loop below stops at the same limit, and the surplus columns are not
    // checked.
    if (Given.Columns.size() > static_cast<size_t>(forms::MaxReportColumns))
      Found.push_back({Given.Columns[forms::MaxReportColumns].Line,
                       std::to_string(Given.Columns.size()) + " [[report.column]] tables, at most " +
                           std::to_string(forms::MaxReportColumns) + " can be given"});
    Form.Columns.clear();
    for (size_t I = 0; I < Given.Columns.size() && I < static_cast<size_t>(forms::MaxReportColumns); ++I)
      TakeColumn(Given.Columns[I], "report.column " + std::to_string(I + 1), Fields, Form.Columns, Found);
  }
  // Today's rule: a page not given is widened to hold its columns.
  if (!Given.PageWidth.Given)
    Form.PageWidth = std::min(forms::MaxPageWidth,
                              std::max(80, Form.LeftMargin + forms::ColumnsWidth(Form.Columns) + Form.RightMargin));
  return Form;
}

// Ties a key's name to its place in the answers and its place in the form, so that one loop can
// serve all the label's numbers.
struct LabelNumberKey {
  const char* Name;
  GivenNumber GivenLabel::*Given;
  int forms::LabelForm::*Member;
};

const LabelNumberKey LabelNumberKeys[] = {
    {"height", &GivenLabel::Height, &forms::LabelForm::Height},
    {"width", &GivenLabel::Width, &forms::LabelForm::Width},
    {"left_margin", &GivenLabel::LeftMargin, &forms::LabelForm::LeftMargin},
    {"lines_between", &GivenLabel::LinesBetween, &forms::LabelForm::LinesBetween},
    {"spaces_between", &GivenLabel::SpacesBetween, &forms::LabelForm::SpacesBetween},
    {"across", &GivenLabel::Across, &forms::LabelForm::Across},
};

// At most five lines: the label's usual height, which a user who wants more
// widens by hand.
constexpr size_t MaxChosenLabelLines = 5;

void TakeLabelLine(const GivenAnswer& Line, const std::string& What, const std::vector<forms::FormField>& Fields,
                   std::vector<std::string>& Lines, Problems& Found) {
  if (!Line.Given) return;
  // The length is tested before the line is split, so an overlong line gives one problem and not
  // further ones for its parts.
  if (Line.Text.size() > static_cast<size_t>(forms::LabelLineSize)) {
    Found.push_back({Line.Line, What + " has " + std::to_string(Line.Text.size()) + " characters, at most " +
                                    std::to_string(forms::LabelLineSize) + " can be given"});
    return;
  }
  bool Taken = true;
  // CheckExpression stands left of && so that it runs for each part even after one has failed; the
  // other way round, later faults in the line would go unreported. Parts of blanks alone are no
  // expression and are passed over.
  for (const std::string& Part : forms::SplitLabelLine(Line.Text))
    if (Part.find_first_not_of(' ') != std::string::npos)
      Taken = CheckExpression({true, Part, Line.Line}, What, Fields, Found) && Taken;
  if (Taken) Lines.push_back(Line.Text);
}

forms::LabelForm ChooseLabel(const GivenLabel& Given, const std::vector<forms::FormField>& Fields, Problems& Found) {
  forms::LabelForm Form = forms::MakeSystemLabelForm(Fields);
  // The range comes from forms::LabelLimits, matched by the form member. A new key therefore needs
  // an entry there too; without one its answer would be passed over.
  for (const LabelNumberKey& Key : LabelNumberKeys)
    for (const forms::LabelLimit& Limit : forms::LabelLimits)
      if (Limit.Member == Key.Member)
        TakeInRange(Given.*Key.Given, std::string("label.") + Key.Name, Limit.Low, Limit.High, Form.*Key.Member, Found);
  // LinesGiven is asked and not whether Lines is empty, so an empty list given on purpose clears
  // the default lines.
  if (Given.LinesGiven) {
    if (Given.Lines.size() > MaxChosenLabelLines)
      Found.push_back({Given.LinesLine, "label.lines has " + std::to_string(Given.Lines.size()) + " lines, at most " +
                                            std::to_string(MaxChosenLabelLines) + " can be given"});
    Form.Lines.clear();
    for (size_t I = 0; I < Given.Lines.size() && I < MaxChosenLabelLines; ++I)
      TakeLabelLine(Given.Lines[I], "label.lines " + std::to_string(I + 1), Fields, Form.Lines, Found);
  }
  // This waits until both height and lines are settled, since either may be a default: a height of
  // 2 set over three default lines is a problem as well. It is reported at the height key when
  // that was given.
  if (Form.Lines.size() > static_cast<size_t>(Form.Height))
    Found.push_back({Given.Height.Given ? Given.Height.Line : Given.LinesLine,
                     "label.height is " + std::to_string(Form.Height) + ", but the label has " +
                         std::to_string(Form.Lines.size()) + " lines"});
  return Form;
}

}  // namespace

forms::ReportForm DefaultReportForm(const std::string& SystemTitle, const std::vector<FieldEntry>& Fields) {
  return forms::MakeSystemReportForm(SystemTitle, FormFieldsOf(Fields));
}

forms::LabelForm DefaultLabelForm(const std::vector<FieldEntry>& Fields) {
  return forms::MakeSystemLabelForm(FormFieldsOf(Fields));
}

void ChooseForms(const AnswersFile& File, const std::vector<FieldEntry>& Fields, RunState& State, Problems& Found) {
  const std::vector<forms::FormField> Shapes = FormFieldsOf(Fields);
  if (File.Report.Given) {
    // Found may already hold problems from other checks, so only its growth tells whether this
    // form is good. The trial encoding is skipped after a problem, as it could only complain again
    // about the same form.
    const size_t Before = Found.size();
    // The form is stored in State even when problems were found, so a caller must look at Found
    // before using it.
    State.ChosenReportForm = ChooseReport(File.Report, State.SystemTitle, Shapes, Found);
    if (Found.size() == Before)
      CheckEncodes(*State.ChosenReportForm, &forms::EncodeReportForm, "[report]", File.Report.Line, Found);
  }
  if (File.Label.Given) {
    const size_t Before = Found.size();
    State.ChosenLabelForm = ChooseLabel(File.Label, Shapes, Found);
    if (Found.size() == Before)
      CheckEncodes(*State.ChosenLabelForm, &forms::EncodeLabelForm, "[label]", File.Label.Line, Found);
  }
}

}  // namespace generator
