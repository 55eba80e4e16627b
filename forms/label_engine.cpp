/*
 * Prints labels side by side from a walk over records: a record that passes the FOR condition
 * becomes one label, labels gather in a row, and a full row goes to the sink line by line. Label
 * expressions are prepared once, before the walk, and evaluated as each label is added, so its
 * text is fixed before the walk moves on. A last Flush writes a row left partly filled.
 */
#include "forms/label_engine.h"

#include <algorithm>
#include <vector>

#include "forms/value_text.h"

namespace forms {

namespace {

std::string TrimBoth(const std::string& Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return {};
  return TrimRight(Text.substr(First));
}

class LabelWriter {
 public:
  LabelWriter(const LabelForm& LabelFormIn, FormExpressions& ExpressionsIn, PrintSink& SinkIn)
      : Form(LabelFormIn), Expressions(ExpressionsIn), Sink(SinkIn) {
    // A blank expression between commas gives nothing, and is never worked out.
    for (const std::string& Line : Form.Lines) {
      // A line without expressions keeps its empty entry, so Contents and Form.Lines share one
      // index.
      Contents.emplace_back();
      for (const std::string& Expression : SplitLabelLine(Line))
        if (!TrimBoth(Expression).empty()) Contents.back().push_back(Expressions.Prepare(Expression));
    }
  }

  void Add() {
    Row.push_back(MakeLabel());
    // With Across 3, seven labels make two full rows here and leave one for the final Flush; an
    // Across of 0 or less gives one label per row.
    if (static_cast<int>(Row.size()) >= Form.Across) Flush();
  }

  void Flush() {
    if (Row.empty()) return;
    for (int Line = 0; Line < Form.Height; ++Line) {
      std::string Text(static_cast<std::size_t>(std::max(0, Form.LeftMargin)), ' ');
      for (std::size_t Label = 0; Label < Row.size(); ++Label) {
        if (Label > 0) Text.append(static_cast<std::size_t>(std::max(0, Form.SpacesBetween)), ' ');
        Text += FitText(Row[Label][static_cast<std::size_t>(Line)], Form.Width);
      }
      Sink.WriteLine(TrimRight(Text));
    }
    for (int Blank = 0; Blank < Form.LinesBetween; ++Blank) Sink.WriteLine("");
    Row.clear();
  }

 private:
  // The label's lines with the empty ones squeezed out, filled up to its height.
  std::vector<std::string> MakeLabel() {
    std::vector<std::string> Lines;
    for (std::size_t Index = 0; Index < Contents.size() && static_cast<int>(Index) < Form.Height; ++Index) {
      std::string Line;
      for (const int Expression : Contents[Index]) {
        const std::string Text = TrimBoth(ValueText(Expressions.Evaluate(Expression)));
        // Skipping before the separator is added keeps "ANN", "" and "LEE" as "ANN LEE", with a
        // single blank.
        if (Text.empty()) continue;
        if (!Line.empty()) Line += ' ';
        Line += Text;
      }
      if (!Line.empty()) Lines.push_back(Line.substr(0, static_cast<std::size_t>(Form.Width)));
    }
    // Flush reads Height lines from every label, so none may have fewer: with Height 5 and three
    // filled lines, two empty ones follow.
    Lines.resize(static_cast<std::size_t>(std::max(0, Form.Height)));
    return Lines;
  }

  const LabelForm& Form;
  FormExpressions& Expressions;
  PrintSink& Sink;
  std::vector<std::vector<int>> Contents;  // what Prepare gave, line by line
  std::vector<std::vector<std::string>> Row;
};

}  // namespace

void PrintLabels(const LabelForm& Form, const LabelOptions& Options, const RecordWalk& NextRecord,
                 FormExpressions& Expressions, PrintSink& Sink) {
  LabelWriter Writer(Form, Expressions, Sink);
  // -1 means no condition, and then every record gets a label.
  const int ForCondition = Options.ForCondition.empty() ? -1 : Expressions.Prepare(Options.ForCondition);
  while (NextRecord()) {
    if (ForCondition >= 0) {
      const values::Value Result = Expressions.Evaluate(ForCondition);
      if (Result.Type != values::ValueType::Logical) throw PrintFailure("the FOR condition is not logical");
      if (!Result.Logical) continue;
    }
    Writer.Add();
  }
  Writer.Flush();
}

void PrintLabels(const LabelForm& Form, const LabelOptions& Options, const RecordWalk& NextRecord,
                 const Evaluator& Evaluate, PrintSink& Sink) {
  TextExpressions Expressions(Evaluate);
  PrintLabels(Form, Options, NextRecord, Expressions, Sink);
}

}  // namespace forms
