#include "runner/print_commands.h"

#include <optional>
#include <vector>

#include "forms/label_engine.h"
#include "forms/label_form.h"
#include "forms/report_engine.h"
#include "forms/report_form.h"
#include "forms/value_text.h"
#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "platform/file_lookup.h"
#include "runner/printer.h"
#include "runner/record_cursor.h"
#include "values/calendar.h"

namespace runner {

using language::Command;
using language::LanguageError;

namespace {

// The screen echo and, for TO PRINT, the printer. A page ends on the paper
// only: the screen just goes on scrolling.
class EchoSink : public forms::PrintSink {
 public:
  EchoSink(Screen& Echo, Printer* Paper) : Display(Echo), Out(Paper) {}
  void WriteLine(const std::string& Line) override {
    Display.StreamLine(Line);
    if (Out) Out->WriteLine(Line);
  }
  void FormFeed() override {
    if (Out) Out->FormFeed();
  }

 private:
  Screen& Display;
  Printer* Out;
};

// The form's expressions, each read once per command (at its first use) and
// worked out on the current record. One that cannot be read or worked out
// is the error of the command, naming the form so that the user knows which
// file to mend.
class FormExpressions : public forms::FormExpressions {
 public:
  FormExpressions(Session& Run, std::string Form) : S(Run), FormName(std::move(Form)) {}
  int Prepare(const std::string& Text) override {
    Texts.push_back(Text);
    Parsed.emplace_back();
    return static_cast<int>(Texts.size()) - 1;
  }
  values::Value Evaluate(int Prepared) override {
    const std::size_t Which = static_cast<std::size_t>(Prepared);
    try {
      if (!Parsed[Which]) Parsed[Which] = language::ParseExpressionText(Texts[Which]);
      return language::Evaluate(*Parsed[Which], S);
    } catch (const LanguageError& Error) {
      throw LanguageError(FormName + ": " + Error.what() + " (in the expression " + Texts[Which] + ")");
    }
  }

 private:
  Session& S;
  std::string FormName;
  std::vector<std::string> Texts;
  std::vector<language::ExpressionPtr> Parsed;
};

std::string FoundForm(const Command& C, const std::string& Extension) {
  const std::string Wanted = FormFileName(C.Names[0], Extension);
  if (const auto Found = platform::FindFile(Wanted)) return *Found;
  throw LanguageError("File does not exist: " + Wanted);
}

bool HasOption(const Command& C, const std::string& Word) {
  const std::string Padded = " " + C.Option + " ";
  return Padded.find(" " + Word + " ") != std::string::npos;
}

// Where the records come from: the open table, or the walk a caller gives.
using RecordsMaker = std::function<RecordCursor()>;

// One print job for the length of Print when the command says TO PRINT;
// the screen echo either way.
template <typename PrintFunction>
void PrintWithEcho(Session& S, const Command& C, const PrintFunction& Print) {
  if (C.RawText != "TO PRINT") {
    EchoSink Sink(S.Display, nullptr);
    Print(Sink);
    return;
  }
  Printer Paper(S.Options.Printer);
  PrintJob Job(Paper, &S.PrintJobsDone);
  EchoSink Sink(S.Display, &Paper);
  Print(Sink);
  Job.Finish();
}

// The records are asked for once the form has been read: a form that cannot
// be used is the error, whatever the records.
void PrintReport(Session& S, const Command& C, const RecordsMaker& MakeRecords) {
  const std::string FileName = FoundForm(C, ".FRM");
  const forms::ReportForm Form = forms::ReadReportForm(FileName);
  RecordCursor Records = MakeRecords();
  forms::ReportOptions Options;
  Options.ToPrint = C.RawText == "TO PRINT";
  Options.NoEject = HasOption(C, "NOEJECT");
  Options.Plain = HasOption(C, "PLAIN");
  Options.Summary = HasOption(C, "SUMMARY");
  Options.Date = values::DateText(language::CallFunction("DATE", {}, S).Day);
  if (!C.Values.empty()) {
    const values::Value Heading = language::Evaluate(*C.Values[0], S);
    if (Heading.Type != values::ValueType::Character)
      throw LanguageError("Data type mismatch: HEADING needs a character value");
    Options.Heading = Heading.Text;
  }
  FormExpressions Expressions(S, FileName);
  const forms::RecordWalk Next = [&Records] { return Records.Next(); };
  PrintWithEcho(S, C, [&](forms::PrintSink& Sink) { forms::PrintReport(Form, Options, Next, Expressions, Sink); });
}

void PrintLabels(Session& S, const Command& C, const RecordsMaker& MakeRecords) {
  const std::string FileName = FoundForm(C, ".LBL");
  const forms::LabelForm Form = forms::ReadLabelForm(FileName);
  RecordCursor Records = MakeRecords();
  FormExpressions Expressions(S, FileName);
  const forms::RecordWalk Next = [&Records] { return Records.Next(); };
  PrintWithEcho(S, C, [&](forms::PrintSink& Sink) { forms::PrintLabels(Form, {}, Next, Expressions, Sink); });
}

}  // namespace

std::string FormFileName(const std::string& Name, const std::string& Extension) {
  const size_t End = Name.find_last_not_of(' ');
  const std::string Trimmed = End == std::string::npos ? std::string() : Name.substr(0, End + 1);
  const size_t Slash = Trimmed.rfind('/');
  const size_t Dot = Trimmed.rfind('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return Trimmed + Extension;
  return Trimmed;
}

void RunReportForm(Session& S, const Command& C) {
  PrintReport(S, C, [&] { return RecordCursor(S, C.Scope, DefaultScope::All); });
}

void RunLabelForm(Session& S, const Command& C) {
  PrintLabels(S, C, [&] { return RecordCursor(S, C.Scope, DefaultScope::All); });
}

void PrintReportForm(Session& S, const Command& C, const RecordSource& MakeWalk) {
  PrintReport(S, C, [&] { return RecordCursor(S, C.Scope, MakeWalk()); });
}

void PrintLabelForm(Session& S, const Command& C, const RecordSource& MakeWalk) {
  PrintLabels(S, C, [&] { return RecordCursor(S, C.Scope, MakeWalk()); });
}

}  // namespace runner
