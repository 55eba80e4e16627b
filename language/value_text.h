// How values become text: on the screen (?, SAY), in STR(), and the names
// of their types.
#pragma once

#include <string>

#include "language/value_names.h"

namespace language {

// A numeric value as ? and SAY show it: whole numbers without decimals
// right-aligned in 10 columns, others with their own decimals (two when they
// have none of their own) in 11 columns more than the decimals; a number
// wider than that shows every digit rather than asterisks, since no width
// was asked for.
std::string NumberText(const Value& Number);
// Any value as ? and SAY show it: a string as it is, a number as NumberText,
// .T. / .F., a date in the date style (values/calendar.h).
std::string DisplayText(const Value& V);
// "C", "N", "L" or "D".
std::string TypeLetter(ValueType Type);
// "character", "numeric", ... for messages.
std::string TypeName(ValueType Type);

}  // namespace language
