#include "forms/report_engine.h"

namespace forms {

void PrintReport(const ReportForm&, const ReportOptions&, const RecordWalk&, const Evaluator&, PrintSink&) {
  throw PrintFailure("REPORT FORM is not available yet");
}

}  // namespace forms
