// Where printed output goes: the screen echo, the printer, or both. Lines are
// code page 437 bytes without a line end.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "values/value.h"

namespace forms {

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void WriteLine(const std::string& Line) = 0;
  // The end of a page.
  virtual void FormFeed() = 0;
};

// Moves to the next record to print and says true, or says false when there
// is none left; the first call gives the first record. The caller keeps the
// order and the filter.
using RecordWalk = std::function<bool()>;

// The expressions of a form, worked out on the current record. The printing
// names each one by its text once, before the first record (Prepare gives
// it a number), and asks for it by that number on every record, so that the
// caller reads each text once and looks nothing up by text per record. What
// either throws is passed up unchanged and ends the printing.
class FormExpressions {
 public:
  virtual ~FormExpressions() = default;
  virtual int Prepare(const std::string& Text) = 0;
  virtual values::Value Evaluate(int Prepared) = 0;
};

// The value of an expression on the current record, from its text each time.
using Evaluator = std::function<values::Value(const std::string& Expression)>;

// Form expressions worked out by an Evaluator (a test's, a fuzzer's).
class TextExpressions : public FormExpressions {
 public:
  explicit TextExpressions(const Evaluator& Of) : ByText(Of) {}
  int Prepare(const std::string& Text) override {
    Texts.push_back(Text);
    return static_cast<int>(Texts.size()) - 1;
  }
  values::Value Evaluate(int Prepared) override { return ByText(Texts[static_cast<std::size_t>(Prepared)]); }

 private:
  const Evaluator& ByText;
  std::vector<std::string> Texts;
};

// The printing needs a logical where it has something else (a FOR condition).
struct PrintFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace forms
