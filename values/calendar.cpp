#include "values/calendar.h"

#include <cctype>
#include <cstdio>

namespace values {

namespace {

bool InCalendar(std::int32_t Day) { return Day >= FirstDay && Day <= LastDay; }

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysInMonth(int Year, int Month) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

}  // namespace

std::int32_t JulianDay(int Year, int Month, int Day) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month)) return 0;
  // The usual day count from March, so that the leap day comes last in the year.
  const int A = (14 - Month) / 12;
  const int Y = Year + 4800 - A;
  const int M = Month + 12 * A - 3;
  return Day + (153 * M + 2) / 5 + 365 * Y + Y / 4 - Y / 100 + Y / 400 - 32045;
}

CalendarDate CalendarOf(std::int32_t Day) {
  const std::int64_t A = Day + 32044;
  const std::int64_t B = (4 * A + 3) / 146097;
  const std::int64_t C = A - 146097 * B / 4;
  const std::int64_t D = (4 * C + 3) / 1461;
  const std::int64_t E = C - 1461 * D / 4;
  const std::int64_t M = (5 * E + 2) / 153;
  CalendarDate Result;
  Result.Day = static_cast<int>(E - (153 * M + 2) / 5 + 1);
  Result.Month = static_cast<int>(M + 3 - 12 * (M / 10));
  Result.Year = static_cast<int>(100 * B + D - 4800 + M / 10);
  return Result;
}

int DayOfWeek(std::int32_t Day) { return static_cast<int>((static_cast<std::int64_t>(Day) + 1) % 7) + 1; }

std::string DateText(std::int32_t Day) {
  if (!InCalendar(Day)) return "  /  /  ";
  const CalendarDate C = CalendarOf(Day);
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d/%02d/%02d", C.Month % 100, C.Day % 100, C.Year % 100);
  return Text;
}

std::int32_t DateFromText(const std::string& Text) {
  int Parts[3] = {0, 0, 0};
  int Digits[3] = {0, 0, 0};
  int Part = 0;
  size_t I = 0;
  while (I < Text.size() && Text[I] == ' ') ++I;
  for (; I < Text.size(); ++I) {
    const auto C = static_cast<unsigned char>(Text[I]);
    if (std::isdigit(C)) {
      if (Digits[Part] >= 4) return 0;
      Parts[Part] = Parts[Part] * 10 + (C - '0');
      ++Digits[Part];
    } else if ((C == '/' || C == '-' || C == '.') && Part < 2) {
      ++Part;
    } else if (C == ' ') {
      break;
    } else {
      return 0;
    }
  }
  if (Part != 2 || Digits[0] == 0 || Digits[1] == 0 || Digits[2] == 0) return 0;
  int Year = Parts[2];
  if (Digits[2] <= 2) Year += 1900;
  return JulianDay(Year, Parts[0], Parts[1]);
}

std::string DateSortText(std::int32_t Day) {
  if (!InCalendar(Day)) return std::string(8, ' ');
  const CalendarDate C = CalendarOf(Day);
  char Text[16];
  std::snprintf(Text, sizeof Text, "%04d%02d%02d", C.Year, C.Month, C.Day);
  return Text;
}

}  // namespace values
