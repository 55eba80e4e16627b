// The one calendar: Julian day numbers and back, and a date's text on the
// screen (in the date style, MM/DD/YY by default) and in a field (YYYYMMDD).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

values::DateStyle Style(const char* Format, bool Century = false, int Epoch = 1950) {
  const values::DateFormatName* Name = values::FindDateFormat(Format);
  EXPECT_NE(Name, nullptr) << Format;
  values::DateStyle Result;
  if (Name) Result.Order = Name->Order, Result.Separator = Name->Separator;
  Result.Century = Century;
  Result.Epoch = Epoch;
  return Result;
}

// Every SET DATE format, with and without the century: the text of a day,
// of the blank date, and the GET's template; the text read back is the day.
TEST(Calendar, EveryDateFormatWritesAndReadsItsOwnText) {
  struct FormatCase {
    const char* Format;
    bool Century;
    const char* Text;   // of 2026-03-07
    const char* Blank;  // of the blank date
  };
  const FormatCase Cases[] = {
      {"AMERICAN", false, "03/07/26", "  /  /  "},   {"ANSI", false, "26.03.07", "  .  .  "},
      {"BRITISH", false, "07/03/26", "  /  /  "},    {"FRENCH", false, "07/03/26", "  /  /  "},
      {"GERMAN", false, "07.03.26", "  .  .  "},     {"ITALIAN", false, "07-03-26", "  -  -  "},
      {"JAPAN", false, "26/03/07", "  /  /  "},      {"USA", false, "03-07-26", "  -  -  "},
      {"MDY", false, "03/07/26", "  /  /  "},        {"DMY", false, "07/03/26", "  /  /  "},
      {"YMD", false, "26/03/07", "  /  /  "},        {"AMERICAN", true, "03/07/2026", "  /  /    "},
      {"BRITISH", true, "07/03/2026", "  /  /    "}, {"ANSI", true, "2026.03.07", "    .  .  "},
      {"GERMAN", true, "07.03.2026", "  .  .    "},  {"JAPAN", true, "2026/03/07", "    /  /  "},
  };
  const std::int32_t Day = values::JulianDay(2026, 3, 7);
  for (const FormatCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Format) + (Case.Century ? " century" : ""));
    const values::DateStyle S = Style(Case.Format, Case.Century);
    EXPECT_EQ(values::DateText(Day, S), Case.Text);
    EXPECT_EQ(values::DateText(0, S), Case.Blank);
    std::string Template = Case.Blank;
    std::replace(Template.begin(), Template.end(), ' ', '9');
    EXPECT_EQ(values::DateTemplate(S), Template);
    EXPECT_EQ(values::DateFromText(Case.Text, S), Day);
  }
  EXPECT_EQ(values::FindDateFormat("british"), nullptr);  // names come upper-cased
  EXPECT_EQ(values::FindDateFormat("SWEDISH"), nullptr);
}

// A year of one or two digits falls in the hundred years from the epoch;
// three or four digits are the year as written, whatever the epoch.
TEST(Calendar, TwoDigitYearsFallInTheCenturyFromTheEpoch) {
  struct EpochCase {
    int Epoch;
    const char* Typed;
    int Year;  // 0: no date
  };
  const EpochCase Cases[] = {
      {1950, "01/01/26", 2026}, {1950, "01/01/49", 2049}, {1950, "01/01/50", 1950}, {1950, "01/01/99", 1999},
      {1950, "01/01/0", 2000},  {1900, "01/01/26", 1926}, {1900, "01/01/00", 1900}, {1980, "01/01/79", 2079},
      {1980, "01/01/80", 1980}, {2000, "01/01/99", 2099}, {1950, "01/01/026", 26},  {1950, "01/01/1926", 1926},
      {9950, "01/01/26", 0},  // past the year 9999
  };
  for (const EpochCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Epoch << " " << Case.Typed);
    const std::int32_t Day = values::DateFromText(Case.Typed, Style("AMERICAN", false, Case.Epoch));
    EXPECT_EQ(Day, Case.Year ? values::JulianDay(Case.Year, 1, 1) : 0);
  }
  // The leap day of 1900 does not exist; that of 2000 does.
  EXPECT_EQ(values::DateFromText("02/29/00", Style("AMERICAN", false, 1900)), 0);
  EXPECT_EQ(values::DateFromText("02/29/00", Style("AMERICAN", false, 1950)), values::JulianDay(2000, 2, 29));
}

// The style every date follows by default is the one given to UseDateStyle.
TEST(Calendar, TheCurrentStyleIsTheOneInUse) {
  const std::int32_t Day = values::JulianDay(1988, 5, 14);
  EXPECT_EQ(values::DateText(Day), "05/14/88");
  values::UseDateStyle(Style("BRITISH", true));
  EXPECT_EQ(values::DateText(Day), "14/05/1988");
  EXPECT_EQ(values::DateFromText("14/05/88"), Day);
  EXPECT_EQ(values::DateTemplate(), "99/99/9999");
  values::UseDateStyle({});
  EXPECT_EQ(values::DateText(Day), "05/14/88");
}

}  // namespace
