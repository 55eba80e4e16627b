/*
 * Turns typed values into text and shapes text to a width, counted in bytes; the value's type
 * alone picks the format.
 */
#include "forms/value_text.h"

#include <algorithm>
#include <cmath>

#include "values/calendar.h"
#include "values/number_text.h"

namespace forms {

std::string ValueText(const values::Value& Value) {
  switch (Value.Type) {
    case values::ValueType::Character: return Value.Text;
    case values::ValueType::Logical: return Value.Logical ? ".T." : ".F.";
    case values::ValueType::Date: return values::DateText(Value.Day);
    case values::ValueType::Numeric: {
      // A number without decimals of its own shows none when whole, else the
      // two that SET DECIMALS gives a computed value.
      const int Decimals = Value.Decimals >= 0                        ? std::min(Value.Decimals, 15)
                           : Value.Number == std::floor(Value.Number) ? 0
                                                                      : 2;
      // Negative Decimals mean the number has none of its own: 12 then gets 0 and 12.5 gets 2,
      // while a given 20 is held to 15.
      return values::FormatNumber(Value.Number, 0, Decimals);
    }
  }
  return {};
}

std::string FitText(const std::string& Text, int Width) {
  // Must come before the casts, which would turn a negative width into a huge size.
  if (Width <= 0) return {};
  std::string Fitted = Text.substr(0, static_cast<std::size_t>(Width));
  Fitted.resize(static_cast<std::size_t>(Width), ' ');
  return Fitted;
}

std::string TrimRight(std::string Text) {
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

}  // namespace forms
