// Values as a printed form shows them. The forms print on their own, without
// the language's formatting, so that they depend on the value shape only.
#pragma once

#include <string>

#include "values/value.h"

namespace forms {

// Number right-aligned in Width with Decimals decimals; asterisks when it does
// not fit, as dBASE shows an overflowing number.
std::string FormatNumber(double Number, int Width, int Decimals);

// MM/DD/YY; blanks and slashes for the blank date.
std::string FormatDate(std::int32_t JulianDay);

// A value as text: characters as they are, a number with its own decimals
// (without: none when whole, else two) and no leading blanks, .T. or .F., a
// date MM/DD/YY.
std::string ValueText(const values::Value& Value);

// Text padded with blanks or cut to exactly Width characters.
std::string FitText(const std::string& Text, int Width);

std::string TrimRight(std::string Text);

}  // namespace forms
