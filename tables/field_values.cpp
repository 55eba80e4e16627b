#include "tables/field_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "tables/code_page.h"
#include "tables/table_errors.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace tables {

using values::Value;
using values::ValueType;

namespace {

// The number a numeric field's bytes hold; nothing when they are blank or
// no number. Other tools write wide fields and F fields with an exponent.
std::optional<double> StoredNumber(std::string_view Bytes) {
  std::size_t Start = 0, End = Bytes.size();
  while (Start < End && Bytes[Start] == ' ') ++Start;
  while (End > Start && (Bytes[End - 1] == ' ' || Bytes[End - 1] == '\0')) --End;
  if (Start == End) return std::nullopt;
  std::string_view Text = Bytes.substr(Start, End - Start);
  if (Text[0] == '+') Text.remove_prefix(1);
  double Number = 0;
  const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Number, std::chars_format::general);
  if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || !std::isfinite(Number))
    return std::nullopt;
  return Number;
}

// Gives -1 at the first byte that is no digit, which no run of digits can give, so the caller can
// tell a blank date from zeros.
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

Value ValueOf(const FieldDescriptor& Field, std::string_view Bytes, CodePage Page) {
  switch (Field.Type) {
    case FieldType::Character: return Value::Character(TextFromTable(Page, Bytes));
    case FieldType::Numeric: return Value::Numeric(StoredNumber(Bytes).value_or(0), Field.Decimals);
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

Value ReadFieldValue(const FieldDescriptor& Field, std::string_view Bytes, CodePage Page) {
  return InSlot(ValueOf(Field, Bytes, Page), Field);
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

// A text cut or padded with blanks to a field's width, in characters.
std::string FittedText(const std::string& Text, std::size_t Width) {
  std::string Fitted = Text.substr(0, Width);
  Fitted.resize(Width, ' ');
  return Fitted;
}

// Whether a field's bytes, as another tool or an earlier save left them,
// read cleanly as V. They then stay as they are, so that a field nobody
// changed keeps its bytes: a wide number's every digit, an F field's
// exponent, a Y for true. Blank or unreadable bytes are always written anew.
bool HoldsAlready(const FieldDescriptor& Field, std::string_view Old, const Value& V, CodePage Page) {
  switch (Field.Type) {
    case FieldType::Numeric: {
      const std::optional<double> Stored = StoredNumber(Old);
      return Stored && *Stored == V.Number;
    }
    case FieldType::Logical:
      return Old.size() == 1 && std::string_view("TtYyFfNn").find(Old[0]) != std::string_view::npos &&
             ReadFieldValue(Field, Old).Logical == V.Logical;
    case FieldType::Date: return V.Day != 0 && ReadFieldValue(Field, Old).Day == V.Day;
    case FieldType::Character:
      return Page != CodePage::Cp437 && FittedText(V.Text, Old.size()) == TextFromTable(Page, Old);
    case FieldType::Memo: break;
  }
  return false;
}

// A number in its field: the field's decimals (those past the 15 a double
// holds written as zeros), right-aligned. A fraction in a field with no room
// for its leading zero goes without it, as dBASE writes .5. One that does not
// fit is refused: asterisks stored would lose the number for every reader.
std::string NumberBytes(const FieldDescriptor& Field, double Number, const std::string& TableName) {
  const std::size_t Width = static_cast<std::size_t>(Field.Length);
  const int Kept = std::min(Field.Decimals, 15);
  std::string Text;
  if (std::isfinite(Number)) {
    Text = values::FormatNumber(Number, 0, Kept) + std::string(static_cast<std::size_t>(Field.Decimals - Kept), '0');
    if (Text.size() > Width && Text.starts_with("0.")) Text.erase(0, 1);
    if (Text.size() > Width && Text.starts_with("-0.")) Text.erase(1, 1);
  }
  if (!std::isfinite(Number) || Text.size() > Width)
    throw ValueDoesNotFit(TableName, "Numeric overflow: " +
                                         (std::isfinite(Number) ? values::FormatNumber(Number, 0, Kept)
                                                                : std::string("a number that is not finite")) +
                                         " does not fit the field " + FieldLabel(Field));
  return std::string(Width - Text.size(), ' ') + Text;
}

}  // namespace

void WriteFieldValue(const FieldDescriptor& Field, const Value& V, std::string& Bytes, const std::string& TableName,
                     CodePage Page) {
  const std::size_t Width = static_cast<std::size_t>(Field.Length);
  const auto Refuse = [&] {
    throw TableMisuse(
        TableName, std::string("a value of the wrong type for the ") + TypeName(Field.Type) + " field " + Field.Name);
  };
  const auto Wanted = [&](ValueType Type) {
    if (V.Type != Type) Refuse();
  };
  switch (Field.Type) {
    case FieldType::Character: Wanted(ValueType::Character); break;
    case FieldType::Numeric: Wanted(ValueType::Numeric); break;
    case FieldType::Logical: Wanted(ValueType::Logical); break;
    case FieldType::Date: Wanted(ValueType::Date); break;
    case FieldType::Memo: return;
  }
  const auto Offset = static_cast<std::size_t>(Field.Offset);
  const std::string_view Old = std::string_view(Bytes).substr(Offset, Width);
  if (HoldsAlready(Field, Old, V, Page)) return;
  std::string Text;
  switch (Field.Type) {
    case FieldType::Character: Text = TextToTable(Page, FittedText(V.Text, Width), Old, Field, TableName); break;
    case FieldType::Numeric: Text = NumberBytes(Field, V.Number, TableName); break;
    case FieldType::Logical: Text = V.Logical ? "T" : "F"; break;
    case FieldType::Date: Text = values::DateSortText(V.Day); break;
    case FieldType::Memo: return;
  }
  Bytes.replace(Offset, Width, Text);
}

}  // namespace tables
