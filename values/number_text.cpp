#include "values/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace values {

namespace {

// Every digit of a number of no fraction, however large: the largest double
// has 309 before the point, 15 decimals may follow.
std::string FixedDigits(double Number, int Decimals) {
  char Buffer[400];
  const int Length = std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, Number);
  return std::string(Buffer, static_cast<std::size_t>(std::clamp(Length, 0, static_cast<int>(sizeof Buffer) - 1)));
}

}  // namespace

std::string FormatNumber(double Number, int Width, int Decimals) {
  Width = std::max(Width, 0);
  const std::string Overflow(static_cast<std::size_t>(Width > 0 ? Width : 1), '*');
  if (!std::isfinite(Number)) return Overflow;
  Decimals = std::clamp(Decimals, 0, 15);
  // Rounding the scaled number, not printing the binary one, is what makes a
  // half written in decimals a half: 2.675 is 2.67499... in binary, but 267.5
  // when scaled, and printf would send a true half (1.25, 0.125) to the even
  // digit.
  const double Scaled = Number * std::pow(10.0, Decimals);
  bool Negative = false;
  std::string Text;
  if (std::isfinite(Scaled)) {
    const double Rounded = std::round(Scaled);
    Negative = Rounded < 0;  // -0 shows as 0
    Text = FixedDigits(std::fabs(Rounded), 0);
    const auto Places = static_cast<std::size_t>(Decimals);
    if (Text.size() <= Places) Text.insert(0, Places + 1 - Text.size(), '0');
    if (Places > 0) Text.insert(Text.size() - Places, 1, '.');
  } else {
    // Too large to scale, and too large to have a fraction.
    Negative = Number < 0;
    Text = FixedDigits(std::fabs(Number), Decimals);
  }
  if (Negative) Text.insert(0, 1, '-');
  if (Width == 0) return Text;
  if (Text.size() > static_cast<std::size_t>(Width)) return Overflow;
  return std::string(static_cast<std::size_t>(Width) - Text.size(), ' ') + Text;
}

double RoundedToPlaces(double Number, int Places) {
  const double Scale = std::pow(10.0, Places);
  const double Rounded = std::round(Number * Scale) / Scale;
  return std::isfinite(Rounded) ? Rounded : Number;
}

}  // namespace values
