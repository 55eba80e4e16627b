// Dates as Julian day numbers (value.h), and their calendar parts.
#pragma once

#include <cstdint>
#include <string>

namespace language {

struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;
};

// The Julian day number of a date of the Gregorian calendar; 0 when the date
// does not exist (February 30, month 13).
std::int32_t JulianDay(int Year, int Month, int Day);
// The calendar date of a Julian day number (not 0).
CalendarDate CalendarOf(std::int32_t Day);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(std::int32_t Day);

// MM/DD/YY (SET DATE AMERICAN, SET CENTURY OFF); the blank date is "  /  /  ".
std::string DateText(std::int32_t Day);
// The date of MM/DD/YY or MM/DD/YYYY; a two-digit year is in the 1900s. 0
// (the blank date) for text that is no date.
std::int32_t DateFromText(const std::string& Text);
// YYYYMMDD, eight blanks for the blank date.
std::string DateSortText(std::int32_t Day);

}  // namespace language
