// The one calendar of the dialect: dates as Julian day numbers (value.h),
// their calendar parts, and their text on the screen and in a table's field.
// The language, the tables and the forms all count days here, so that a date
// typed, stored and printed is the same day.
#pragma once

#include <cstdint>
#include <string>

namespace values {

// A date lies within the years 1 to 9999: 0001-01-01 and 9999-12-31.
inline constexpr std::int32_t FirstDay = 1721426;
inline constexpr std::int32_t LastDay = 5373484;

struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;
};

// The Julian day number of a date of the Gregorian calendar; 0 when the date
// does not exist (February 30, month 13).
std::int32_t JulianDay(int Year, int Month, int Day);
// The calendar date of a Julian day number from FirstDay to LastDay.
CalendarDate CalendarOf(std::int32_t Day);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(std::int32_t Day);

// MM/DD/YY (SET DATE AMERICAN, SET CENTURY OFF); the blank date, and a day
// outside the calendar, is "  /  /  ".
std::string DateText(std::int32_t Day);
// The date of MM/DD/YY or MM/DD/YYYY; a two-digit year is in the 1900s. 0
// (the blank date) for text that is no date.
std::int32_t DateFromText(const std::string& Text);
// YYYYMMDD, as a date field holds it; eight blanks for the blank date and a
// day outside the calendar.
std::string DateSortText(std::int32_t Day);

}  // namespace values
