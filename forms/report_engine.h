// REPORT FORM: prints a report form over the records a walk gives.
#pragma once

#include <string>

#include "forms/print_sink.h"
#include "forms/report_form.h"

namespace forms {

struct ReportOptions {
  std::string ForCondition;  // an expression; empty prints every record
  bool ToPrint = false;      // to the printer: a leading form feed unless NoEject
  bool NoEject = false;
  bool Plain = false;    // as the form's flag: no page number or date, the headings on the first page only
  bool Summary = false;  // as the form's flag
  std::string Heading;   // an extra text on the first line of every page heading
  std::string Date;      // shown under the page number, in the date style
};

// The page: the page heading (unless plain: "Page No." with the number, the
// date, a blank line, the title lines centred, a blank line), the column
// headings, then a line per record (and a blank one when double spaced),
// group headings and subtotals when the form groups, the totals at the end.
// LinesPerPage lines make a page, and a form feed ends every page but the
// last; each line is LeftMargin blanks and what fits in the rest of
// PageWidth less RightMargin. A text wider than its column wraps in it; a
// number too wide shows asterisks.
void PrintReport(const ReportForm& Form, const ReportOptions& Options, const RecordWalk& NextRecord,
                 FormExpressions& Expressions, PrintSink& Sink);
void PrintReport(const ReportForm& Form, const ReportOptions& Options, const RecordWalk& NextRecord,
                 const Evaluator& Evaluate, PrintSink& Sink);

}  // namespace forms
