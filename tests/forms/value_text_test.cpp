// Numbers in a report's columns: rounded as dBASE rounds, right-aligned in
// any width the format allows, asterisks when they do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "forms/value_text.h"

namespace {

TEST(ValueText, NumbersFitTheirColumn) {
  struct Case {
    double Number;
    int Width;
    int Decimals;
    std::string Shown;
  };
  const Case Cases[] = {
      {12.5, 4, 0, "  13"},
      {-12.5, 4, 0, " -13"},
      {2.675, 6, 2, "  2.68"},
      {-0.4, 3, 0, "  0"},
      {1234, 3, 0, "***"},
      {-100, 4, 0, "-100"},
      {-100, 3, 0, "***"},
      {1e300, 20, 0, std::string(20, '*')},
      {std::numeric_limits<double>::infinity(), 5, 0, "*****"},
      {std::nan(""), 5, 0, "*****"},
      {7, 500, 2, std::string(496, ' ') + "7.00"},
      {-1.7976931348623157e308, 500, 15, ""},
  };
  for (const Case& Each : Cases) {
    const std::string Shown = forms::FormatNumber(Each.Number, Each.Width, Each.Decimals);
    EXPECT_EQ(Shown.size(), static_cast<std::size_t>(Each.Width)) << Each.Number;
    if (!Each.Shown.empty()) {
      EXPECT_EQ(Shown, Each.Shown) << Each.Number;
    }
  }
}

}  // namespace
