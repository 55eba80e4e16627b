#include "forms/label_engine.h"

namespace forms {

void PrintLabels(const LabelForm&, const LabelOptions&, const RecordWalk&, const Evaluator&, PrintSink&) {
  throw PrintFailure("LABEL FORM is not available yet");
}

}  // namespace forms
