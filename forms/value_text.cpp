#include "forms/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace forms {

std::string FormatNumber(double Number, int Width, int Decimals) {
  if (Width <= 0) return {};
  if (!std::isfinite(Number)) return std::string(static_cast<std::size_t>(Width), '*');
  Decimals = std::clamp(Decimals, 0, 15);
  // Halves round away from zero, as dBASE rounds, not to the even digit.
  const double Scale = std::pow(10.0, Decimals);
  const double Scaled = Number * Scale;
  double Rounded = std::isfinite(Scaled) && std::fabs(Scaled) < 1e17 ? std::round(Scaled) / Scale : Number;
  if (Rounded == 0) Rounded = 0;  // no "-0" for a small negative number
  // The largest double has 309 digits before the point; 15 decimals follow.
  char Buffer[400];
  const int Length = std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, Rounded);
  if (Length < 0 || Length > Width) return std::string(static_cast<std::size_t>(Width), '*');
  return std::string(static_cast<std::size_t>(Width - Length), ' ') + Buffer;
}

std::string FormatDate(std::int32_t JulianDay) {
  if (JulianDay <= 0) return "  /  /  ";
  // The civil date of a Julian day number (the proleptic Gregorian calendar).
  const long long A = static_cast<long long>(JulianDay) + 32044;
  const long long B = (4 * A + 3) / 146097;
  const long long C = A - 146097 * B / 4;
  const long long D = (4 * C + 3) / 1461;
  const long long E = C - 1461 * D / 4;
  const long long M = (5 * E + 2) / 153;
  const long long Day = E - (153 * M + 2) / 5 + 1;
  const long long Month = M + 3 - 12 * (M / 10);
  const long long Year = 100 * B + D - 4800 + M / 10;
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%02lld/%02lld/%02lld", Month, Day, ((Year % 100) + 100) % 100);
  return Buffer;
}

std::string ValueText(const values::Value& Value) {
  switch (Value.Type) {
    case values::ValueType::Character: return Value.Text;
    case values::ValueType::Logical: return Value.Logical ? ".T." : ".F.";
    case values::ValueType::Date: return FormatDate(Value.Day);
    case values::ValueType::Numeric: {
      // A number without decimals of its own shows none when whole, else the
      // two that SET DECIMALS gives a computed value.
      const int Decimals = Value.Decimals >= 0                        ? std::min(Value.Decimals, 15)
                           : Value.Number == std::floor(Value.Number) ? 0
                                                                      : 2;
      std::string Text = FormatNumber(Value.Number, 40, Decimals);
      const std::size_t First = Text.find_first_not_of(' ');
      return First == std::string::npos ? Text : Text.substr(First);
    }
  }
  return {};
}

std::string FitText(const std::string& Text, int Width) {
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
