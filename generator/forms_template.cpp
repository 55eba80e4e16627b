#include "generator/forms_template.h"

#include <string>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "forms/system_forms.h"
#include "generator/answers_template.h"

namespace generator {

namespace {

// Numbers count from 1 in the order of the slots. The instructions PrintFormsTemplate writes speak
// of <field N>, so the two have to change together.
std::string Placeholder(size_t Number) { return "<field " + std::to_string(Number) + ">"; }

// TOML wants the words; a stream would by default write a bool as 1 or 0.
std::string Flag(bool Value) { return Value ? "true" : "false"; }

void PrintReport(const std::vector<FieldSlot>& Slots, std::ostream& Out) {
  std::vector<forms::FormField> Fields;
  for (size_t I = 0; I < Slots.size(); ++I) Fields.push_back({Placeholder(I + 1), Slots[I].Length});
  forms::ReportForm Form = forms::MakeSystemReportForm("", Fields);
  // As wide as the slot: the name, not yet given, may widen it to its length.
  for (size_t I = 0; I < Form.Columns.size(); ++I) Form.Columns[I].Width = Slots[I].Length;
  // Worked out again because the widths have just changed: a margin of 8 and columns of 90 give
  // 98, while columns of 40 leave it at 80.
  Form.PageWidth = std::max(80, Form.LeftMargin + forms::ColumnsWidth(Form.Columns));
  Out << "\n# [report]\n"
         "# title = \"\"            # up to four lines split at ';'; left out: the system title\n"
      << "# page_length = " << Form.LinesPerPage << "\n"
      << "# left_margin = " << Form.LeftMargin << "\n"
      << "# page_width = " << Form.PageWidth << "    # left out: widened to hold the columns\n"
      << "# double_space = " << Flag(Form.DoubleSpace) << "\n"
      << "# plain = " << Flag(Form.Plain) << "          # no page number, date or title\n"
      << "# summary = " << Flag(Form.Summary) << "        # the totals only\n"
      << "# group = \"\"            # an expression: a subtotal each time its value changes\n"
         "# group_heading = \"\"\n";
  // What each key takes is said once, at the first column.
  bool First = true;
  auto Said = [&First](const char* Comment) { return First ? Comment : ""; };
  for (const forms::ReportColumn& Column : Form.Columns) {
    Out << "#\n# [[report.column]]" << Said("     # one per column, at most 24; given, they replace the defaults")
        << "\n# contents = " << TomlString(Column.Contents) << Said("   # a field or an expression")
        << "\n# heading = " << TomlString(Column.Heading) << Said("    # up to four lines split at ';'")
        << "\n# width = " << Column.Width << "\n# decimals = " << Column.Decimals
        << "\n# total = " << Flag(Column.Total) << Said("        # numbers only") << "\n";
    First = false;
  }
}

void PrintLabel(const std::vector<FieldSlot>& Slots, std::ostream& Out) {
  std::vector<forms::FormField> Fields;
  for (size_t I = 0; I < Slots.size(); ++I) {
    forms::FormField Field{Placeholder(I + 1), Slots[I].Length};
    // The label's lines follow the screen rows, so the row is passed on here; the report, with a
    // column per field, does without it.
    Field.Row = Slots[I].Row;
    Fields.push_back(Field);
  }
  const forms::LabelForm Form = forms::MakeSystemLabelForm(Fields);
  std::string Lines;
  for (const std::string& Line : Form.Lines) Lines += (Lines.empty() ? "" : ", ") + TomlString(Line);
  // The explanations under lines carry a second '#', so they remain comments even when the first
  // is taken away with the key's.
  Out << "\n# [label]\n"
      << "# lines = [" << Lines << "]\n"
      << "#   # up to five, each of at most " << forms::LabelLineSize
      << " characters: expressions split at ',', printed\n"
         "#   # with their trailing blanks trimmed and a blank between two\n"
      << "# width = " << Form.Width << "\n"
      << "# height = " << Form.Height << "\n"
      << "# left_margin = " << Form.LeftMargin << "\n"
      << "# lines_between = " << Form.LinesBetween << "\n"
      << "# spaces_between = " << Form.SpacesBetween << "\n"
      << "# across = " << Form.Across << "            # labels side by side, at most 5\n";
}

}  // namespace

void PrintFormsTemplate(const std::vector<FieldSlot>& Slots, std::ostream& Out) {
  if (Slots.empty()) return;
  Out << "\n# The report and label forms that --create-files makes when they are not there\n"
         "# yet. Left out, each key takes the default shown: a column per field, a label\n"
         "# line per screen row of fields. To choose, take away the '# ' of [report] or\n"
         "# [label] and of the keys wanted, putting the name given to each <field N>;\n"
         "# every expression is checked against the fields.\n";
  PrintReport(Slots, Out);
  PrintLabel(Slots, Out);
}

}  // namespace generator
