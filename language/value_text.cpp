/*
 * Formats values for display. DisplayText picks the form by type and sends numbers through
 * NumberText, which chooses width and decimals, lets NumberToText do the rounding and falls back
 * to a shorter notation when that answers with asterisks. The type names come from plain lookups
 * that touch no value.
 */
#include "language/value_text.h"

#include <cmath>
#include <cstdio>

#include "language/dates.h"

namespace language {

std::string NumberToText(double Number, int Length, int Decimals) {
  if (Length < 1) Length = 1;
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 15) Decimals = 15;
  if (!std::isfinite(Number)) return std::string(static_cast<size_t>(Length), '*');
  // The longest double needs 326 characters: a sign, 309 digits, the point and 15 decimals.
  char Buffer[400];
  std::snprintf(Buffer, sizeof Buffer, "%*.*f", Length, Decimals, Number);
  std::string Text = Buffer;
  // -0.004 with two decimals prints as -0.00 and is printed again as 0.00.
  if (Text == "-0" || (Text.find_first_not_of("-0. ") == std::string::npos && Text.find('-') != std::string::npos)) {
    // A negative value that rounds to zero shows no sign.
    std::snprintf(Buffer, sizeof Buffer, "%*.*f", Length, Decimals, 0.0);
    Text = Buffer;
  }
  if (Text.size() > static_cast<size_t>(Length)) return std::string(static_cast<size_t>(Length), '*');
  return Text;
}

std::string NumberText(const Value& Number) {
  const bool Whole = Number.Number == std::floor(Number.Number) && std::fabs(Number.Number) < 1e15;
  // Without decimals of its own 2.5 gets two, as 2.50 right-aligned in 13 columns.
  const int Decimals = Number.Decimals > 0 ? Number.Decimals : (Whole ? 0 : 2);
  const int Length = Decimals > 0 ? 11 + Decimals : 10;
  std::string Text = NumberToText(Number.Number, Length, Decimals);
  // 12345678901 has 11 digits for 10 columns, so it becomes 1.23456789e+10, without padding.
  if (Text.find('*') != std::string::npos) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.10g", Number.Number);
    Text = Buffer;
  }
  return Text;
}

std::string DisplayText(const Value& V) {
  switch (V.Type) {
    case ValueType::Character: return V.Text;
    case ValueType::Numeric: return NumberText(V);
    case ValueType::Logical: return V.Logical ? ".T." : ".F.";
    case ValueType::Date: return DateText(V.Day);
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
