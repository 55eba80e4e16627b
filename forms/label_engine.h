// LABEL FORM: prints a label form over the records a walk gives.
#pragma once

#include <string>

#include "forms/label_form.h"
#include "forms/print_sink.h"

namespace forms {

struct LabelOptions {
  std::string ForCondition;  // an expression; empty prints every record
};

// Each label is the form's Height lines, each the values of its comma-separated
// expressions with trailing blanks trimmed, joined by one blank; empty lines
// are squeezed out (the others move up) and the label filled with blank lines
// to its height. Across labels stand side by side, each Width wide,
// SpacesBetween apart, after LeftMargin blanks; LinesBetween blank lines follow
// each row of labels. No form feed is written.
void PrintLabels(const LabelForm& Form, const LabelOptions& Options, const RecordWalk& NextRecord,
                 FormExpressions& Expressions, PrintSink& Sink);
void PrintLabels(const LabelForm& Form, const LabelOptions& Options, const RecordWalk& NextRecord,
                 const Evaluator& Evaluate, PrintSink& Sink);

}  // namespace forms
