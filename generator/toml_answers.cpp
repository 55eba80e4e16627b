/*
 * Moves values from a parsed TOML tree into the Given structures, gathering faults in Problems so
 * that one run can show several. TakeReport and TakeLabel pass TakeTable a list of rules, each
 * tying a key to a member of the target, and TakeKey picks the taker by the kind of that member. A
 * key without a rule goes to a callback, which handles the nested columns and label lines and
 * turns away the rest as unknown. A single value gets its Line in any case, but its Given only
 * once it is accepted.
 */
#include "generator/toml_answers.h"

#include <algorithm>

#include "platform/messages.h"

namespace generator {

namespace {

// A number or a flag of the file into Answer, or the problem Wrong.
template <typename Value, typename Given>
bool TakeValue(const toml::node& Node, const std::string& Wrong, Given& Answer, std::vector<AnswersProblem>& Problems) {
  // Set before the type is tested, so that a refused value still knows its line.
  Answer.Line = LineOf(Node);
  // The type must match exactly, as toml++ converts nothing here: 2.0 or "2" is refused where a
  // whole number is wanted. No range is checked.
  const toml::value<Value>* Found = Node.as<Value>();
  if (!Found) {
    Problems.push_back({Answer.Line, Wrong});
    return false;
  }
  Answer.Given = true;
  Answer.Value = Found->get();
  return true;
}

// A key of a table and where its value goes: one of the three members.
template <typename Table>
struct KeyRule {
  const char* Name;
  GivenAnswer Table::*Text = nullptr;
  GivenNumber Table::*Number = nullptr;
  GivenFlag Table::*Flag = nullptr;
};

// A rule must set one of its member pointers. Text and Number are tried in turn, and when both are
// null Flag is used without a test.
template <typename Table>
bool TakeKey(const KeyRule<Table>& Rule, const toml::node& Value, const std::string& What, Table& Target,
             std::vector<AnswersProblem>& Problems) {
  if (Rule.Text) return TakeString(Value, What, Target.*Rule.Text, Problems);
  if (Rule.Number) return TakeNumber(Value, What, Target.*Rule.Number, Problems);
  return TakeFlag(Value, What, Target.*Rule.Flag, Problems);
}

// Takes each key of Node by Rules; a key of no rule goes to Other, which
// returns false for a key it does not know either.
template <typename Table, typename OtherKey>
const toml::table* TakeTable(const toml::node& Node, const std::string& What, const std::vector<KeyRule<Table>>& Rules,
                             Table& Target, std::vector<AnswersProblem>& Problems, int& LastLine, OtherKey Other) {
  const toml::table* Found = Node.as_table();
  if (!Found) {
    Problems.push_back({LineOf(Node), What + " must be a table"});
    return nullptr;
  }
  for (auto&& [Key, Value] : *Found) {
    const std::string Name(Key.str());
    // toml++ walks a table in the order of its keys, not of the file, so the last line has to be
    // found as a maximum.
    LastLine = std::max(LastLine, LineOf(Value));
    const auto Rule = std::find_if(Rules.begin(), Rules.end(), [&Name](const auto& R) { return Name == R.Name; });
    // A refused value does not stop the loop, so the keys after it are still taken. What and Name
    // join to the full key, such as "report.title".
    if (Rule != Rules.end())
      TakeKey(*Rule, Value, What + "." + Name, Target, Problems);
    else if (!Other(Name, Value))
      Problems.push_back({LineOf(Key), What + ": unknown key " + KeyText(Name)});
  }
  return Found;
}

// The place of the member pointer in a row decides the kind of value: second for text, third for a
// number, fourth for a flag, with nullptr filling the places before it. The key "column" has no
// row because the callback in TakeReport takes it.
const std::vector<KeyRule<GivenReport>>& ReportRules() {
  static const std::vector<KeyRule<GivenReport>> Rules = {
      {"title", &GivenReport::Title},
      {"group", &GivenReport::Group},
      {"group_heading", &GivenReport::GroupHeading},
      {"page_length", nullptr, &GivenReport::PageLength},
      {"left_margin", nullptr, &GivenReport::LeftMargin},
      {"page_width", nullptr, &GivenReport::PageWidth},
      {"double_space", nullptr, nullptr, &GivenReport::DoubleSpace},
      {"plain", nullptr, nullptr, &GivenReport::Plain},
      {"summary", nullptr, nullptr, &GivenReport::Summary},
  };
  return Rules;
}

// A key added here is optional; only "contents" is required, and TakeColumns checks that itself.
const std::vector<KeyRule<GivenColumn>>& ColumnRules() {
  static const std::vector<KeyRule<GivenColumn>> Rules = {
      {"contents", &GivenColumn::Contents},
      {"heading", &GivenColumn::Heading},
      {"width", nullptr, &GivenColumn::Width},
      {"decimals", nullptr, &GivenColumn::Decimals},
      {"total", nullptr, nullptr, &GivenColumn::Total},
  };
  return Rules;
}

// The key "lines" is an array, which no rule can describe, so the callback in TakeLabel takes it.
const std::vector<KeyRule<GivenLabel>>& LabelRules() {
  static const std::vector<KeyRule<GivenLabel>> Rules = {
      {"width", nullptr, &GivenLabel::Width},
      {"height", nullptr, &GivenLabel::Height},
      {"left_margin", nullptr, &GivenLabel::LeftMargin},
      {"lines_between", nullptr, &GivenLabel::LinesBetween},
      {"spaces_between", nullptr, &GivenLabel::SpacesBetween},
      {"across", nullptr, &GivenLabel::Across},
  };
  return Rules;
}

// Only an array will do: a single [report.column] in plain brackets parses as a table and is
// refused.
void TakeColumns(const toml::node& Node, GivenReport& Report, std::vector<AnswersProblem>& Problems, int& LastLine) {
  const toml::array* Tables = Node.as_array();
  if (!Tables) {
    Problems.push_back({LineOf(Node), "report.column must be tables, one [[report.column]] per column"});
    return;
  }
  for (const toml::node& Element : *Tables) {
    GivenColumn Column;
    Column.Line = LineOf(Element);
    // Columns are numbered from 1 by how many are stored already, which holds only because each
    // element is stored below, faulty or not.
    const std::string What = "report.column " + std::to_string(Report.Columns.size() + 1);
    const toml::table* Table = TakeTable(Element, What, ColumnRules(), Column, Problems, LastLine,
                                         [](const std::string&, const toml::node&) { return false; });
    // The table is asked, not Column.Contents.Given, so a "contents" of the wrong type is reported
    // once for its type and not also as missing.
    if (Table && !Table->contains("contents")) Problems.push_back({Column.Line, What + ": missing key 'contents'"});
    Report.Columns.push_back(Column);
  }
}

// LinesGiven is set before the type test, so a "lines" that is no array still counts as given,
// with no lines stored.
void TakeLines(const toml::node& Node, GivenLabel& Label, std::vector<AnswersProblem>& Problems) {
  Label.LinesGiven = true;
  Label.LinesLine = LineOf(Node);
  const toml::array* Lines = Node.as_array();
  if (!Lines) {
    Problems.push_back({Label.LinesLine, "label.lines must be an array of strings"});
    return;
  }
  for (const toml::node& Element : *Lines) {
    GivenAnswer Line;
    TakeString(Element, "label.lines " + std::to_string(Label.Lines.size() + 1), Line, Problems);
    Label.Lines.push_back(Line);
  }
}

}  // namespace

// toml++ counts lines from 1, and so do the messages.
int LineOf(const toml::node& Node) { return static_cast<int>(Node.source().begin.line); }
int LineOf(const toml::key& Key) { return static_cast<int>(Key.source().begin.line); }

std::string KeyText(const std::string& Key) { return "'" + platform::ShownValue(Key) + "'"; }

bool TakeString(const toml::node& Node, const std::string& What, GivenAnswer& Answer,
                std::vector<AnswersProblem>& Problems) {
  Answer.Line = LineOf(Node);
  const toml::value<std::string>* Value = Node.as_string();
  if (!Value) {
    Problems.push_back({Answer.Line, What + " must be a string"});
    return false;
  }
  // The conversion writes to a local string, so a text it refuses leaves Answer.Text as it was.
  std::string Text, Problem;
  if (!AnswerTextToCp437(Value->get(), Text, Problem)) {
    Problems.push_back({Answer.Line, What + ": " + Problem});
    return false;
  }
  Answer.Given = true;
  Answer.Text = Text;
  return true;
}

bool TakeNumber(const toml::node& Node, const std::string& What, GivenNumber& Answer,
                std::vector<AnswersProblem>& Problems) {
  // toml++ holds whole numbers as int64_t, so that is the type to ask for.
  return TakeValue<int64_t>(Node, What + " must be a whole number", Answer, Problems);
}

bool TakeFlag(const toml::node& Node, const std::string& What, GivenFlag& Answer,
              std::vector<AnswersProblem>& Problems) {
  return TakeValue<bool>(Node, What + " must be true or false", Answer, Problems);
}

// Given and Line are set before Node is known to be a table, so a "report" of the wrong type
// counts as given and also leaves a problem.
void TakeReport(const toml::node& Node, GivenReport& Report, std::vector<AnswersProblem>& Problems, int& LastLine) {
  Report.Given = true;
  Report.Line = LineOf(Node);
  TakeTable(Node, "report", ReportRules(), Report, Problems, LastLine,
            [&](const std::string& Name, const toml::node& Value) {
              if (Name != "column") return false;
              TakeColumns(Value, Report, Problems, LastLine);
              // True means that the key was known, not that its columns were right; false after a
              // faulty column would add an "unknown key" problem on top.
              return true;
            });
}

// Works as TakeReport does, with "lines" as the key outside the rules. For LastLine such an array
// counts by the line on which it begins, which TakeTable has noted before the callback runs.
void TakeLabel(const toml::node& Node, GivenLabel& Label, std::vector<AnswersProblem>& Problems, int& LastLine) {
  Label.Given = true;
  Label.Line = LineOf(Node);
  TakeTable(Node, "label", LabelRules(), Label, Problems, LastLine,
            [&](const std::string& Name, const toml::node& Value) {
              if (Name != "lines") return false;
              TakeLines(Value, Label, Problems);
              return true;
            });
}

}  // namespace generator
