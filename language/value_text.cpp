/*
 * Chooses the text for a value, or the name of its type, by a switch on the type. Numbers also
 * need a width and a count of decimals, worked out from the value itself.
 */
#include "language/value_text.h"

#include <cmath>

#include "values/calendar.h"
#include "values/number_text.h"

namespace language {

std::string NumberText(const Value& Number) {
  const bool Whole = Number.Number == std::floor(Number.Number);
  // 5 without decimals of its own gets none and 10 columns; 2.5 without any gets two and 13
  // columns; a number with three of its own gets 14, even when it is whole.
  const int Decimals = Number.Decimals > 0 ? Number.Decimals : (Whole ? 0 : 2);
  const int Length = Decimals > 0 ? 11 + Decimals : 10;
  const std::string Text = values::FormatNumber(Number.Number, Length, Decimals);
  // A leading asterisk means the number did not fit. Infinities and NaN are not tried again.
  if (Text[0] == '*' && std::isfinite(Number.Number)) return values::FormatNumber(Number.Number, 0, Decimals);
  return Text;
}

std::string DisplayText(const Value& V) {
  switch (V.Type) {
    case ValueType::Character: return V.Text;
    case ValueType::Numeric: return NumberText(V);
    case ValueType::Logical: return V.Logical ? ".T." : ".F.";
    case ValueType::Date: return values::DateText(V.Day);
  }
  return "";
}

std::string TypeLetter(ValueType Type) {
  switch (Type) {
    case ValueType::Character: return "C";
    case ValueType::Numeric: return "N";
    case ValueType::Logical: return "L";
    case ValueType::Date: return "D";
  }
  return "U";
}

std::string TypeName(ValueType Type) {
  switch (Type) {
    case ValueType::Character: return "character";
    case ValueType::Numeric: return "numeric";
    case ValueType::Logical: return "logical";
    case ValueType::Date: return "date";
  }
  return "unknown";
}

}  // namespace language
