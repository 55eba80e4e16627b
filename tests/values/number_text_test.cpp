// The one formatter of numbers: halves away from zero whatever the binary
// form, every digit of the whole part, asterisks when the width is too small,
// no minus on a zero. tests/runner/number_paths_test.cpp pushes the same kind
// of cases through STR, ?, @ SAY, a report's column and a stored field.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "values/number_text.h"

namespace {

// Most tests here fill a table of these rows and hand each one to ExpectShown, which compares the
// whole text, leading blanks included. The largest doubles are checked by the shape of their text
// instead. The last test ties RoundedToPlaces to FormatNumber, so that a rounded value and its
// shown text agree.
struct Case {
  double Number;
  int Width;
  int Decimals;
  std::string Shown;
};

void ExpectShown(const Case& Each) {
  // A failed row does not stop the loop, and the message carries the row's inputs because every
  // row fails at this same line.
  EXPECT_EQ(values::FormatNumber(Each.Number, Each.Width, Each.Decimals), Each.Shown)
      << Each.Number << " in " << Each.Width << "," << Each.Decimals;
}

TEST(FormatNumber, HalvesRoundAwayFromZeroOnBothSides) {
  // 2.4999 must be rounded in one step: going through 2.5 first would give 3.
  const Case Cases[] = {
      {2.5, 6, 0, "     3"},
      {-2.5, 6, 0, "    -3"},
      {0.5, 2, 0, " 1"},
      {-0.5, 2, 0, "-1"},
      {12.5, 4, 0, "  13"},
      {-12.5, 4, 0, " -13"},
      {1.25, 5, 1, "  1.3"},
      {-1.25, 5, 1, " -1.3"},
      {0.125, 5, 2, " 0.13"},
      {-0.125, 5, 2, "-0.13"},
      {2.4999, 2, 0, " 2"},
      {-2.4999, 2, 0, "-2"},
      // 2.675 is a little under in binary; written in decimals it is a half.
      {2.675, 6, 2, "  2.68"},
      {-2.675, 6, 2, " -2.68"},
      {-0.005, 5, 2, "-0.01"},
  };
  for (const Case& Each : Cases) ExpectShown(Each);
}

TEST(FormatNumber, WholeNumbersShowEveryDigit) {
  // Whole digits beyond a double's precision are the stored value's own, not zeros. Integer
  // literals in these braces must fit a double exactly or the narrowing does not compile, hence
  // the .0 on 12345678901234567.
  const Case Cases[] = {
      {12345678901, 11, 0, "12345678901"},
      {100000.0 * 100000.0, 12, 0, " 10000000000"},
      {-98765432101.5, 14, 1, "-98765432101.5"},
      {-98765432101.5, 12, 0, "-98765432102"},
      {123456789012, 12, 0, "123456789012"},
      {-1234567890123, 14, 0, "-1234567890123"},
      {99999999999999, 14, 0, "99999999999999"},
      {123456789012345, 15, 0, "123456789012345"},
      {1e15, 16, 0, "1000000000000000"},
      {12345678901234567.0, 17, 0, "12345678901234568"},  // the nearest double
      {123456789012345678.0, 18, 0, "123456789012345680"},
      {-1234567890123456789.0, 20, 0, "-1234567890123456768"},
      {1e19, 22, 1, "10000000000000000000.0"},
      {12345678901.25, 0, 1, "12345678901.3"},
  };
  for (const Case& Each : Cases) ExpectShown(Each);
}

TEST(FormatNumber, AWidthTooSmallShowsAsterisks) {
  // The sign, the point and the leading zero all count: 0.1 with 3 decimals is 0.100, five
  // characters, too wide for 4.
  const Case Cases[] = {
      {1234, 3, 0, "***"},
      {-100, 3, 0, "***"},
      {-100, 4, 0, "-100"},
      {12345678901, 10, 0, "**********"},
      {-1234567890, 10, 0, "**********"},
      {99.95, 4, 1, "****"},  // the rounding makes it wider: 100.0
      {0.1, 4, 3, "****"},
      {1e300, 20, 0, std::string(20, '*')},
      {std::numeric_limits<double>::infinity(), 5, 0, "*****"},
      {-std::numeric_limits<double>::infinity(), 5, 0, "*****"},
      {std::nan(""), 5, 0, "*****"},
      {std::nan(""), 0, 0, "*"},
  };
  for (const Case& Each : Cases) ExpectShown(Each);
}

TEST(FormatNumber, DecimalsArePaddedAndRounded) {
  // Width 0 means no padding and no limit. Decimals stop at 15: 1.5 asked for 20 takes 17
  // characters, so three blanks fill the width of 20.
  const Case Cases[] = {
      {7, 8, 2, "    7.00"},
      {3.14159, 7, 4, " 3.1416"},
      {0.1, 5, 3, "0.100"},
      {0.05, 4, 1, " 0.1"},
      {-0.05, 4, 1, "-0.1"},
      {1.5, 0, 0, "2"},
      {0.001, 0, 3, "0.001"},
      {-7.5, 0, 2, "-7.50"},
      {1.5, 20, 20, "   1.500000000000000"},
      {7, 500, 2, std::string(496, ' ') + "7.00"},
      // Past the digits a double holds, zeros, not its binary noise.
      {1e9, 0, 15, "1000000000.000000000000000"},
      {123456789.1, 0, 15, "123456789.100000000000000"},
      {-98765432101.25, 0, 15, "-98765432101.250000000000000"},
      {9007199254740993.0, 0, 2, "9007199254740992.00"},
  };
  for (const Case& Each : Cases) ExpectShown(Each);
}

TEST(FormatNumber, NegativeZeroShowsNoMinus) {
  // The sign follows the rounded value: -0.004 at two decimals loses its minus, while -0.005 above
  // becomes -0.01.
  const Case Cases[] = {
      {-0.4, 3, 0, "  0"},        {-0.0, 4, 1, " 0.0"},   {-0.004, 5, 2, " 0.00"},
      {-0.0000001, 0, 2, "0.00"}, {-1e-300, 3, 0, "  0"},
  };
  for (const Case& Each : Cases) ExpectShown(Each);
}

TEST(FormatNumber, TheLargestNumbersKeepTheirWidth) {
  for (const double Number : {1.7976931348623157e308, -1.7976931348623157e308}) {
    // The whole part has 309 digits; with minus, point and 15 decimals that makes 326 characters,
    // so 500 is wide enough.
    const std::string Shown = values::FormatNumber(Number, 500, 15);
    EXPECT_EQ(Shown.size(), 500u);
    // The length alone would also pass for 500 asterisks; this tail rules them out.
    EXPECT_EQ(Shown.substr(Shown.size() - 16), "." + std::string(15, '0'));
    EXPECT_EQ(Shown.find('e'), std::string::npos);
  }
}

TEST(RoundedToPlaces, HalvesGoAwayFromZeroAsTheyShow) {
  struct Rounding {
    double Number;
    int Places;
    double Rounded;
  };
  // Negative places round left of the point: 1250 at -2 is 12.5 hundreds, so 1300. Scaling 1e300
  // by 1e15 would overflow, yet it must come back unchanged.
  const Rounding Cases[] = {
      {2.5, 0, 3},      {-2.5, 0, -3},    {1.25, 1, 1.3},     {-1.25, 1, -1.3}, {0.125, 2, 0.13},
      {2.675, 2, 2.68}, {1250, -2, 1300}, {-1250, -2, -1300}, {2.4999, 0, 2},   {1e300, 15, 1e300},
  };
  for (const Rounding& Each : Cases) {
    EXPECT_EQ(values::RoundedToPlaces(Each.Number, Each.Places), Each.Rounded) << Each.Number << " at " << Each.Places;
    // Places serves as the decimals below, so negative places are checked by value only.
    if (Each.Places < 0) continue;
    EXPECT_EQ(values::FormatNumber(Each.Rounded, 0, Each.Places), values::FormatNumber(Each.Number, 0, Each.Places));
  }
}

}  // namespace
