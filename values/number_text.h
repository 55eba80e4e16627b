// The one way a number becomes text: STR(), ? and @ SAY, LIST and DISPLAY,
// a report's columns and a table's numeric fields all come here, so that a
// number reads the same wherever it is shown or stored.
#pragma once

#include <string>

namespace values {

// Number with Decimals decimals (0 to 15), right-aligned in Width columns.
// Halves round away from zero whatever the sign (2.5 is 3, -2.5 is -3), as
// ROUND does; the whole part shows every digit, never an exponent; a negative
// number that rounds to zero shows no minus; decimals past the 15 or so
// significant digits a double holds are zeros, not its binary noise. When the text needs more than
// Width columns, or the number is not finite, it is Width asterisks, as
// dBASE shows an overflowing number. Width 0 takes as many columns as the
// text needs (a number that is not finite is then one asterisk).
std::string FormatNumber(double Number, int Width, int Decimals);

// Number rounded to Places decimals (a negative Places rounds to tens,
// hundreds...), halves away from zero as FormatNumber shows them; the number
// itself when scaling it overflows.
double RoundedToPlaces(double Number, int Places);

}  // namespace values
