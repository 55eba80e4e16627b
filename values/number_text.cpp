#include "values/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace values {

namespace {

// Every digit of a whole number, however large: the largest double has 309.
std::string WholeDigits(double Number) {
  char Buffer[400];
  const int Length = std::snprintf(Buffer, sizeof Buffer, "%.0f", Number);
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
  // digit. Past 2^53 the scaled number has no fraction left to round, and its
  // last digits are the binary form's noise: the decimals a double cannot
  // hold at that size are zeros (1e9 with 15 decimals is 1000000000.000...).
  int Exact = Decimals;
  while (Exact > 0 && std::fabs(Number) * std::pow(10.0, Exact) >= 9007199254740992.0) --Exact;
  const double Scaled = Number * std::pow(10.0, Exact);
  const double Rounded = std::round(Scaled);
  const bool Negative = Rounded < 0;  // -0 shows as 0
  std::string Text = WholeDigits(std::fabs(Rounded));
  const auto Places = static_cast<std::size_t>(Exact);
  if (Text.size() <= Places) Text.insert(0, Places + 1 - Text.size(), '0');
  if (Places > 0) Text.insert(Text.size() - Places, 1, '.');
  if (Decimals > Exact) Text += (Exact == 0 ? "." : "") + std::string(static_cast<std::size_t>(Decimals - Exact), '0');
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
