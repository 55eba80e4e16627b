// The one calendar of the dialect: dates as Julian day numbers (value.h),
// their calendar parts, and their text on the screen and in a table's field.
// The language, the tables and the forms all count days here, so that a date
// typed, stored and printed is the same day.
//
// A date's text follows the date style of the run (SET DATE, SET CENTURY,
// SET EPOCH): every date shown, typed into a GET, read by CTOD and printed
// goes through DateText and DateFromText, so they all agree. A run has one
// style at a time, so the style is the process's; a new run starts from the
// default (runner::Session).
#pragma once

#include <cstdint>
#include <span>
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

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct DateStyle {
  DateOrder Order = DateOrder::MonthDayYear;  // SET DATE
  char Separator = '/';                       // SET DATE
  bool Century = false;                       // SET CENTURY ON: four-digit years
  // SET EPOCH: a year written with one or two digits falls in the hundred
  // years from this one. 1950 rather than the family's 1900, since a user
  // today means 2026 by "26".
  int Epoch = 1950;
};

// The names SET DATE TO takes, each with its order and separator.
struct DateFormatName {
  const char* Name;
  DateOrder Order;
  char Separator;
};
std::span<const DateFormatName> DateFormatNames();
// The row of an upper-cased name; nullptr when SET DATE has no such format.
const DateFormatName* FindDateFormat(const std::string& Name);
// The earliest and the latest year SET EPOCH takes.
inline constexpr int FirstEpoch = 100;
inline constexpr int LastEpoch = 9999;

const DateStyle& CurrentDateStyle();
void UseDateStyle(const DateStyle& Style);

// The date in the style: MM/DD/YY by default, DD.MM.YYYY under SET DATE
// GERMAN and SET CENTURY ON. The blank date, and a day outside the calendar,
// is the separators among blanks ("  /  /  ").
std::string DateText(std::int32_t Day, const DateStyle& Style = CurrentDateStyle());
// A date GET's template: DateText's shape with 9 for every digit ("99/99/99").
std::string DateTemplate(const DateStyle& Style = CurrentDateStyle());
// The date of a text in the style's order: three numbers of up to four
// digits, blanks before each, '/', '-' or '.' between them, the text ending
// there or at a blank. A year of one or two digits falls in the hundred years
// from the epoch. 0 (the blank date) for text that is no date.
std::int32_t DateFromText(const std::string& Text, const DateStyle& Style = CurrentDateStyle());
// YYYYMMDD, as a date field holds it; eight blanks for the blank date and a
// day outside the calendar.
std::string DateSortText(std::int32_t Day);

}  // namespace values
