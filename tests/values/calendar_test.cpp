// The one calendar: Julian day numbers and back, and a date's text on the
// screen (MM/DD/YY) and in a field (YYYYMMDD).
#include <gtest/gtest.h>

#include "values/calendar.h"

namespace {

TEST(Calendar, JulianDaysMatchTheCalendar) {
  struct DayCase {
    int Year, Month, Day, Julian;
  };
  const DayCase Cases[] = {{1970, 1, 1, 2440588},   {2000, 2, 29, 2451604}, {1900, 3, 1, 2415080},
                           {2026, 12, 25, 2461400}, {1, 1, 1, 1721426},     {9999, 12, 31, 5373484},
                           {1999, 2, 29, 0},        {1900, 2, 29, 0},       {2020, 13, 1, 0},
                           {2020, 4, 31, 0},        {0, 12, 31, 0},         {10000, 1, 1, 0}};
  for (const DayCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Year << "-" << Case.Month << "-" << Case.Day);
    EXPECT_EQ(values::JulianDay(Case.Year, Case.Month, Case.Day), Case.Julian);
    if (Case.Julian == 0) continue;
    const values::CalendarDate Back = values::CalendarOf(Case.Julian);
    EXPECT_EQ(Back.Year * 10000 + Back.Month * 100 + Back.Day, Case.Year * 10000 + Case.Month * 100 + Case.Day);
  }
  EXPECT_EQ(values::JulianDay(1, 1, 1), values::FirstDay);
  EXPECT_EQ(values::JulianDay(9999, 12, 31), values::LastDay);
}

TEST(Calendar, ADateReadsAsTextBothWays) {
  struct TextCase {
    std::int32_t Day;
    const char* Screen;
    const char* Field;
  };
  const TextCase Cases[] = {
      {values::JulianDay(1988, 5, 14), "05/14/88", "19880514"},
      {values::JulianDay(2000, 2, 29), "02/29/00", "20000229"},
      {values::FirstDay, "01/01/01", "00010101"},
      {values::LastDay, "12/31/99", "99991231"},
      {0, "  /  /  ", "        "},
      {-5, "  /  /  ", "        "},
      {values::LastDay + 1, "  /  /  ", "        "},
  };
  for (const TextCase& Case : Cases) {
    SCOPED_TRACE(Case.Day);
    EXPECT_EQ(values::DateText(Case.Day), Case.Screen);
    EXPECT_EQ(values::DateSortText(Case.Day), Case.Field);
  }
}

TEST(Calendar, TypedDatesAreReadAsMonthDayYear) {
  struct TypedCase {
    const char* Typed;
    std::int32_t Day;
  };
  const TypedCase Cases[] = {
      {"05/14/88", values::JulianDay(1988, 5, 14)},
      {"5/14/1988", values::JulianDay(1988, 5, 14)},
      {" 12-31-1999", values::JulianDay(1999, 12, 31)},
      {"02/30/88", 0},
      {"1/2", 0},
      {"ab/cd/ef", 0},
      {"", 0},
  };
  for (const TypedCase& Case : Cases) EXPECT_EQ(values::DateFromText(Case.Typed), Case.Day) << Case.Typed;
  EXPECT_EQ(values::DayOfWeek(values::JulianDay(1988, 5, 14)), 7);  // a Saturday
}

}  // namespace
