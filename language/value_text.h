// How values become text: on the screen (?, SAY), in STR(), and the names
// of their types.
#pragma once

#include <string>

#include "language/value_names.h"

namespace language {

// A numeric value as shown: right-aligned in 10 columns, whole numbers
// without decimals, others with their own decimals.
std::string NumberText(const Value& Number);
// Any value as ? and SAY show it: a string as it is, a number as NumberText,
// .T. / .F., a date as MM/DD/YY.
std::string DisplayText(const Value& V);
// STR(n, Length, Decimals): rounded, right-aligned; asterisks when it does not fit.
std::string NumberToText(double Number, int Length, int Decimals);
// "C", "N", "L" or "D".
std::string TypeLetter(ValueType Type);
// "character", "numeric", ... for messages.
std::string TypeName(ValueType Type);

}  // namespace language
