#include "tables/field_values.h"

#include <charconv>
#include <cmath>

#include "tables/table_errors.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace tables {

using values::Value;
using values::ValueType;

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

// The value as read from Field: a number or a logical keeps the field's width.
Value InSlot(Value V, const FieldDescriptor& Field) {
  if (V.Type == ValueType::Numeric || V.Type == ValueType::Logical) V.Width = Field.Length;
  return V;
}

Value BlankOf(const FieldDescriptor& Field) {
  switch (Field.Type) {
    case FieldType::Numeric: return Value::Numeric(0, Field.Decimals);
    case FieldType::Logical: return Value::Boolean(false);
    case FieldType::Date: return Value::Date(0);
    case FieldType::Memo: return Value::Character("memo");
    case FieldType::Character: break;
  }
  return Value::Character(std::string(static_cast<std::size_t>(Field.Length), ' '));
}

Value ValueOf(const FieldDescriptor& Field, std::string_view Bytes) {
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
      return Value::Date(values::JulianDay(Year, Month, Day));
    }
    case FieldType::Memo: return Value::Character("memo");
  }
  return Value::Character(std::string(Bytes));
}

}  // namespace

Value BlankFieldValue(const FieldDescriptor& Field) { return InSlot(BlankOf(Field), Field); }

Value ReadFieldValue(const FieldDescriptor& Field, std::string_view Bytes) {
  return InSlot(ValueOf(Field, Bytes), Field);
}

namespace {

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
      Text = values::FormatNumber(V.Number, Field.Length, Field.Decimals);
      break;
    case FieldType::Logical:
      if (V.Type != ValueType::Logical) Refuse();
      Text = V.Logical ? "T" : "F";
      break;
    case FieldType::Date:
      if (V.Type != ValueType::Date) Refuse();
      Text = values::DateSortText(V.Day);
      break;
    case FieldType::Memo: return;
  }
  Bytes.replace(static_cast<std::size_t>(Field.Offset), Width, Text);
}

}  // namespace tables
