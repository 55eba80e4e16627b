// Where printed output goes: the screen echo, the printer, or both. Lines are
// code page 437 bytes without a line end.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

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

// The value of an expression on the current record. What it throws is passed
// up unchanged and ends the printing.
using Evaluator = std::function<values::Value(const std::string& Expression)>;

// The printing needs a logical where it has something else (a FOR condition).
struct PrintFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace forms
