#include "tables/field_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tables/table_errors.h"

namespace tables {

using values::Value;
using values::ValueType;

// Fliegel and Van Flandern's conversion of the proleptic Gregorian calendar.
int JulianDay(int Year, int Month, int Day) {
  if (Month < 1 || Month > 12 || Day < 1 || Day > 31 || Year < 1 || Year > 9999) return 0;
  const int A = (Month - 14) / 12;
  const int J = (1461 * (Year + 4800 + A)) / 4 + (367 * (Month - 2 - 12 * A)) / 12 -
                (3 * ((Year + 4900 + A) / 100)) / 4 + Day - 32075;
  int Y = 0, M = 0, D = 0;
  CalendarDate(J, Y, M, D);
  return (Y == Year && M == Month && D == Day) ? J : 0;
}

void CalendarDate(int JulianDayNumber, int& Year, int& Month, int& Day) {
  if (JulianDayNumber <= 0) {
    Year = Month = Day = 0;
    return;
  }
  long L = static_cast<long>(JulianDayNumber) + 68569;
  const long N = (4 * L) / 146097;
  L = L - (146097 * N + 3) / 4;
  const long I = (4000 * (L + 1)) / 1461001;
  L = L - (1461 * I) / 4 + 31;
  const long J = (80 * L) / 2447;
  Day = static_cast<int>(L - (2447 * J) / 80);
  L = J / 11;
  Month = static_cast<int>(J + 2 - 12 * L);
  Year = static_cast<int>(100 * (N - 49) + I + L);
}

namespace {

double ParseNumber(std::string_view Bytes) {
  std::size_t Start = 0, End = Bytes.size();
  while (Start < End && Bytes[Start] == ' ') ++Start;
  while (End > Start && (Bytes[End - 1] == ' ' || Bytes[End - 1] == '\0')) --End;
  if (Start == End) return 0;
  std::string_view Text = Bytes.substr(Start, End - Start);
  if (Text[0] == '+') Text.remove_prefix(1);
  double Number = 0;
  const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Number, std::chars_format::fixed);
  if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || !std::isfinite(Number)) return 0;
  return Number;
}

int DigitsValue(std::string_view Bytes, std::size_t From, std::size_t Count) {
  int Result = 0;
  for (std::size_t I = From; I < From + Count; ++I) {
    const char C = Bytes[I];
    if (C < '0' || C > '9') return -1;
    Result = Result * 10 + (C - '0');
  }
  return Result;
}

}  // namespace

Value BlankFieldValue(const FieldDescriptor& Field) {
  switch (Field.Type) {
    case FieldType::Numeric: return Value::Numeric(0, Field.Decimals);
    case FieldType::Logical: return Value::Boolean(false);
    case FieldType::Date: return Value::Date(0);
    case FieldType::Memo: return Value::Character("memo");
    case FieldType::Character: break;
  }
  return Value::Character(std::string(static_cast<std::size_t>(Field.Length), ' '));
}

Value ReadFieldValue(const FieldDescriptor& Field, std::string_view Bytes) {
  switch (Field.Type) {
    case FieldType::Character: return Value::Character(std::string(Bytes));
    case FieldType::Numeric: return Value::Numeric(ParseNumber(Bytes), Field.Decimals);
    case FieldType::Logical: {
      const char C = Bytes.empty() ? ' ' : Bytes[0];
      return Value::Boolean(C == 'T' || C == 't' || C == 'Y' || C == 'y');
    }
    case FieldType::Date: {
      if (Bytes.size() < 8) return Value::Date(0);
      const int Year = DigitsValue(Bytes, 0, 4), Month = DigitsValue(Bytes, 4, 2), Day = DigitsValue(Bytes, 6, 2);
      if (Year < 0 || Month < 0 || Day < 0) return Value::Date(0);
      return Value::Date(JulianDay(Year, Month, Day));
    }
    case FieldType::Memo: return Value::Character("memo");
  }
  return Value::Character(std::string(Bytes));
}

namespace {

std::string NumberText(const FieldDescriptor& Field, double Number) {
  const std::size_t Width = static_cast<std::size_t>(Field.Length);
  if (!std::isfinite(Number)) return std::string(Width, '*');
  const double Scale = std::pow(10.0, Field.Decimals);
  double Rounded = std::round(Number * Scale) / Scale;
  if (Rounded == 0) Rounded = 0;  // no "-0"
  char Buffer[400];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Rounded, std::chars_format::fixed, Field.Decimals);
  if (Result.ec != std::errc()) return std::string(Width, '*');
  const std::string Text(Buffer, Result.ptr);
  if (Text.size() > Width) return std::string(Width, '*');
  return std::string(Width - Text.size(), ' ') + Text;
}

std::string DateText(std::int32_t Day) {
  if (Day <= 0) return std::string(8, ' ');
  int Y = 0, M = 0, D = 0;
  CalendarDate(Day, Y, M, D);
  if (Y < 1 || Y > 9999) return std::string(8, ' ');
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, "%04d%02d%02d", Y, M, D);
  return Buffer;
}

const char* TypeName(FieldType Type) {
  switch (Type) {
    case FieldType::Character: return "character";
    case FieldType::Numeric: return "numeric";
    case FieldType::Logical: return "logical";
    case FieldType::Date: return "date";
    case FieldType::Memo: return "memo";
  }
  return "unknown";
}

}  // namespace

void WriteFieldValue(const FieldDescriptor& Field, const Value& V, std::string& Bytes, const std::string& TableName) {
  const std::size_t Width = static_cast<std::size_t>(Field.Length);
  const auto Refuse = [&] {
    throw TableMisuse(
        TableName, std::string("a value of the wrong type for the ") + TypeName(Field.Type) + " field " + Field.Name);
  };
  std::string Text;
  switch (Field.Type) {
    case FieldType::Character:
      if (V.Type != ValueType::Character) Refuse();
      Text = V.Text.substr(0, Width);
      Text.resize(Width, ' ');
      break;
    case FieldType::Numeric:
      if (V.Type != ValueType::Numeric) Refuse();
      Text = NumberText(Field, V.Number);
      break;
    case FieldType::Logical:
      if (V.Type != ValueType::Logical) Refuse();
      Text = V.Logical ? "T" : "F";
      break;
    case FieldType::Date:
      if (V.Type != ValueType::Date) Refuse();
      Text = DateText(V.Day);
      break;
    case FieldType::Memo: return;
  }
  Bytes.replace(static_cast<std::size_t>(Field.Offset), Width, Text);
}

}  // namespace tables
