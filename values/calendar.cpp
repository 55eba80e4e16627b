/*
 * Converts between calendar dates, Julian day numbers and text. Day numbers are the common form:
 * text is parsed into year, month and day, which are checked and turned into a day number, and
 * printing splits the number again. Zero stands for the blank date and for rejected input alike.
 * The process-wide style supplies the default order, separator, century and epoch, so set it
 * before calls that rely on it.
 */
#include "values/calendar.h"

#include <cctype>
#include <cstdio>

namespace values {

namespace {

// Zero lies below FirstDay, so the blank date fails this test along with real overflow.
bool InCalendar(std::int32_t Day) { return Day >= FirstDay && Day <= LastDay; }

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysInMonth(int Year, int Month) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

}  // namespace

std::int32_t JulianDay(int Year, int Month, int Day) {
  // The month is tested before DaysInMonth runs, because that function indexes its table with
  // Month - 1 unchecked.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month)) return 0;
  // The usual day count from March, so that the leap day comes last in the year.
  const int A = (14 - Month) / 12;
  // Adding 4800 keeps Y positive, so the integer divisions below round down.
  const int Y = Year + 4800 - A;
  // M counts from March as 0 to February as 11. For 2000-01-01, A is 1, Y is 6799, M is 10 and the
  // result is 2451545.
  const int M = Month + 12 * A - 3;
  return Day + (153 * M + 2) / 5 + 365 * Y + Y / 4 - Y / 100 + Y / 400 - 32045;
}

CalendarDate CalendarOf(std::int32_t Day) {
  // Undoes JulianDay by peeling off centuries (B), years (D) and March-based months (M). Day
  // 2451545 gives B 67, D 99, E 306 and M 10, which is 2000-01-01.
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

// Widened before adding 1, so the largest 32-bit day cannot overflow. Day 2451545 leaves remainder
// 6 and gives 7, a Saturday.
int DayOfWeek(std::int32_t Day) { return static_cast<int>((static_cast<std::int64_t>(Day) + 1) % 7) + 1; }

namespace {

// SET DATE's formats as the family names them.
const DateFormatName Formats[] = {
    {"AMERICAN", DateOrder::MonthDayYear, '/'}, {"ANSI", DateOrder::YearMonthDay, '.'},
    {"BRITISH", DateOrder::DayMonthYear, '/'},  {"FRENCH", DateOrder::DayMonthYear, '/'},
    {"GERMAN", DateOrder::DayMonthYear, '.'},   {"ITALIAN", DateOrder::DayMonthYear, '-'},
    {"JAPAN", DateOrder::YearMonthDay, '/'},    {"USA", DateOrder::MonthDayYear, '-'},
    {"MDY", DateOrder::MonthDayYear, '/'},      {"DMY", DateOrder::DayMonthYear, '/'},
    {"YMD", DateOrder::YearMonthDay, '/'},
};

// Handed out by reference, so a reference kept by a caller sees later style changes.
DateStyle Current;

// The three parts in the order the style writes them: the text of each, or
// blanks for the blank date.
std::string Joined(const std::string (&Parts)[3], DateOrder Order, char Separator) {
  // Parts come in as year, month, day whatever the order written.
  const std::string& Year = Parts[0];
  const std::string& Month = Parts[1];
  const std::string& Day = Parts[2];
  const std::string Between(1, Separator);
  switch (Order) {
    case DateOrder::MonthDayYear: return Month + Between + Day + Between + Year;
    case DateOrder::DayMonthYear: return Day + Between + Month + Between + Year;
    case DateOrder::YearMonthDay: return Year + Between + Month + Between + Day;
  }
  return {};
}

// A year of one or two digits in the hundred years from the epoch.
int YearFromEpoch(int TwoDigits, int Epoch) {
  // With epoch 1950, 26 first becomes 1926, which is too early, and so 2026; 50 stays 1950.
  int Year = Epoch - Epoch % 100 + TwoDigits;
  if (Year < Epoch) Year += 100;
  return Year;
}

}  // namespace

std::span<const DateFormatName> DateFormatNames() { return Formats; }

const DateFormatName* FindDateFormat(const std::string& Name) {
  for (const DateFormatName& Format : Formats)
    if (Name == Format.Name) return &Format;
  return nullptr;
}

const DateStyle& CurrentDateStyle() { return Current; }
void UseDateStyle(const DateStyle& Style) { Current = Style; }

std::string DateText(std::int32_t Day, const DateStyle& Style) {
  const int YearWidth = Style.Century ? 4 : 2;
  if (!InCalendar(Day)) {
    const std::string Blank[3] = {std::string(static_cast<std::size_t>(YearWidth), ' '), "  ", "  "};
    return Joined(Blank, Style.Order, Style.Separator);
  }
  const CalendarDate C = CalendarOf(Day);
  char Year[8], Month[4], DayText[4];
  std::snprintf(Year, sizeof Year, "%0*d", YearWidth, Style.Century ? C.Year : C.Year % 100);
  std::snprintf(Month, sizeof Month, "%02d", C.Month % 100);
  std::snprintf(DayText, sizeof DayText, "%02d", C.Day % 100);
  const std::string Parts[3] = {Year, Month, DayText};
  return Joined(Parts, Style.Order, Style.Separator);
}

std::string DateTemplate(const DateStyle& Style) {
  // Day 0 yields the blank date, whose blanks mark the digit places.
  std::string Template = DateText(0, Style);
  for (char& C : Template)
    if (C == ' ') C = '9';
  return Template;
}

std::int32_t DateFromText(const std::string& Text, const DateStyle& Style) {
  int Parts[3] = {0, 0, 0};
  int Digits[3] = {0, 0, 0};
  size_t I = 0;
  for (int Part = 0; Part < 3; ++Part) {
    while (I < Text.size() && Text[I] == ' ') ++I;
    for (; I < Text.size() && std::isdigit(static_cast<unsigned char>(Text[I])); ++I) {
      // A fifth digit rejects the text, which also keeps the number small.
      if (Digits[Part] >= 4) return 0;
      Parts[Part] = Parts[Part] * 10 + (Text[I] - '0');
      ++Digits[Part];
    }
    if (Digits[Part] == 0) return 0;
    if (Part == 2) break;
    // Any of the three separators is accepted, whatever the style's own; a blank before one is
    // not.
    if (I >= Text.size() || (Text[I] != '/' && Text[I] != '-' && Text[I] != '.')) return 0;
    ++I;
  }
  if (I < Text.size() && Text[I] != ' ') return 0;
  // Parts[] in the style's order; the year is the first or the last.
  const bool YearFirst = Style.Order == DateOrder::YearMonthDay;
  const int YearPart = YearFirst ? 0 : 2;
  int Year = Parts[YearPart];
  // The digit count decides, not the value: "0026" stays year 26.
  if (Digits[YearPart] <= 2) Year = YearFromEpoch(Year, Style.Epoch);
  switch (Style.Order) {
    case DateOrder::MonthDayYear: return JulianDay(Year, Parts[0], Parts[1]);
    case DateOrder::DayMonthYear: return JulianDay(Year, Parts[1], Parts[0]);
    case DateOrder::YearMonthDay: return JulianDay(Year, Parts[1], Parts[2]);
  }
  return 0;
}

std::string DateSortText(std::int32_t Day) {
  if (!InCalendar(Day)) return std::string(8, ' ');
  const CalendarDate C = CalendarOf(Day);
  char Text[16];
  // Fixed widths, largest unit first, make text order match date order, with blank dates ahead of
  // digits.
  std::snprintf(Text, sizeof Text, "%04d%02d%02d", C.Year, C.Month, C.Day);
  return Text;
}

}  // namespace values
