// The report and label forms --create-files makes: made from the system's
// fields, or as the answers file's [report] and [label] choose, each key
// over the default it replaces. Every expression given is checked against
// the fields (field_expressions.h) when the file is read, every number
// against the format's range, so that a form taken is one genrun prints.
#pragma once

#include <vector>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "generator/answers_file.h"
#include "generator/run_state.h"

namespace generator {

// A column per field in screen order, the system title as the page title.
forms::ReportForm DefaultReportForm(const std::string& SystemTitle, const std::vector<FieldEntry>& Fields);
// A line per screen row of fields, of the first five.
forms::LabelForm DefaultLabelForm(const std::vector<FieldEntry>& Fields);

// Checks the [report] and [label] of File against Fields, the table's
// fields in screen order; a form given is kept in State, over its default.
void ChooseForms(const AnswersFile& File, const std::vector<FieldEntry>& Fields, RunState& State,
                 std::vector<AnswersProblem>& Problems);

}  // namespace generator
