// Values as a printed form shows them. Numbers and dates are written as
// everywhere else (values/), so a report's column and a stored field agree.
#pragma once

#include <string>

#include "values/value.h"

namespace forms {

// A value as text: characters as they are, a number with its own decimals
// (without: none when whole, else two) and no leading blanks, .T. or .F., a
// date in the date style (values/calendar.h).
std::string ValueText(const values::Value& Value);

// Text padded with blanks or cut to exactly Width characters.
std::string FitText(const std::string& Text, int Width);

std::string TrimRight(std::string Text);

}  // namespace forms
