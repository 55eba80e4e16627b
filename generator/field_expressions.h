// The expressions a user gives GENFORM for the forms and the index: each is
// read by genrun's own expression parser and worked out over a blank record
// of the system's fields, so that what GENFORM takes is what genrun runs.
#pragma once

#include <string>
#include <vector>

#include "forms/system_forms.h"
#include "generator/run_state.h"
#include "values/value.h"

namespace generator {

// The fields of the table as the forms see them, in screen order.
std::vector<forms::FormField> FormFieldsOf(const std::vector<FieldEntry>& Fields);

// Why Text (code page 437) is no expression over Fields: it does not parse,
// names no field, calls no function genrun has, or mixes types; empty when
// it is one, with its value over a blank record in Result (when given). A
// numeric field counts as 1 there, so that a division by it is no fault.
std::string ExpressionProblem(const std::string& Text, const std::vector<forms::FormField>& Fields,
                              values::Value* Result = nullptr);

}  // namespace generator
