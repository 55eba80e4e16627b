// A report or label form file's bytes (the first byte chooses which), read as
// REPORT FORM and LABEL FORM read them; a form that is taken is printed over
// a few records, with lines that must fit its page or its labels. Any fault
// other than a named damaged file is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/form_file_damaged.h"
#include "forms/label_engine.h"
#include "forms/report_engine.h"

namespace {

struct CheckingSink : forms::PrintSink {
  explicit CheckingSink(std::size_t Widest) : Limit(Widest) {}
  void WriteLine(const std::string& Line) override {
    if (Line.size() > Limit) std::abort();
    ++Lines;
  }
  void FormFeed() override { ++Lines; }
  std::size_t Limit;
  std::size_t Lines = 0;
};

// Every expression has a value; its text decides which, so that columns,
// groups and label lines meet every type.
values::Value ValueOf(const std::string& Expression, int Record) {
  const std::size_t Kind = Expression.size() % 4;
  if (Kind == 0) return values::Value::Numeric(Record * 1234.5678 - 99999, static_cast<int>(Expression.size() % 5) - 1);
  if (Kind == 1) return values::Value::Boolean(Record % 2 == 0);
  if (Kind == 2) return values::Value::Date(2440588 + Record * 400);
  return values::Value::Character(Expression + std::to_string(Record / 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  int Record = 0;
  const forms::RecordWalk Walk = [&Record] { return ++Record <= 5; };
  const forms::Evaluator Evaluate = [&Record](const std::string& Expression) { return ValueOf(Expression, Record); };
  try {
    if (Data[0] % 2 == 0) {
      const forms::ReportForm Form = forms::DecodeReportForm(Bytes, "FUZZ.FRM");
      CheckingSink Sink(static_cast<std::size_t>(Form.PageWidth - Form.RightMargin));
      forms::ReportOptions Options;
      Options.ToPrint = Data[0] & 2;
      Options.Date = "12/25/26";
      forms::PrintReport(Form, Options, Walk, Evaluate, Sink);
      if (Sink.Lines == 0) std::abort();
    } else {
      const forms::LabelForm Form = forms::DecodeLabelForm(Bytes, "FUZZ.LBL");
      CheckingSink Sink(static_cast<std::size_t>(Form.LeftMargin + Form.Across * Form.Width +
                                                 (Form.Across - 1) * Form.SpacesBetween));
      forms::PrintLabels(Form, {}, Walk, Evaluate, Sink);
    }
  } catch (const forms::FormFileDamaged& Damaged) {
    if (Damaged.Problem.empty()) std::abort();
  }
  return 0;
}
