/*
 * Converts one field at a time between its stored bytes and its text in a file. Writing out goes
 * through FieldText, which picks the form by file type and then by field type. Reading in goes
 * through SetFieldFromText, which builds and checks the new bytes apart from the record and copies
 * them in last, so that a refused text leaves the field alone. Neither keeps any state between
 * calls.
 */
#include "runner/field_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "tables/table_errors.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace runner {

using tables::FieldDescriptor;
using tables::FieldType;

namespace {

// Only blanks are dropped. A tab stays in the text and makes a number or a date fail its check.
std::string_view Trimmed(std::string_view Text) {
  const size_t First = Text.find_first_not_of(' ');
  if (First == std::string_view::npos) return {};
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

std::string_view WithoutTrailingBlanks(std::string_view Text) {
  const size_t Last = Text.find_last_not_of(' ');
  return Last == std::string_view::npos ? std::string_view() : Text.substr(0, Last + 1);
}

bool AllDigits(std::string_view Text) {
  for (const char C : Text)
    if (C < '0' || C > '9') return false;
  return !Text.empty();
}

// Callers check AllDigits first, as atoi would stop quietly at another character. The copy
// supplies the terminating zero that a view lacks.
int Digits(std::string_view Text) { return std::atoi(std::string(Text).c_str()); }

// YYYY-MM-DD or YYYYMMDD: the day's YYYYMMDD, or empty for no such date.
std::string DateBytes(std::string_view Text) {
  std::string_view Year, Month, Day;
  if (Text.size() == 10 && Text[4] == '-' && Text[7] == '-') {
    Year = Text.substr(0, 4), Month = Text.substr(5, 2), Day = Text.substr(8, 2);
  } else if (Text.size() == 8) {
    Year = Text.substr(0, 4), Month = Text.substr(4, 2), Day = Text.substr(6, 2);
  } else {
    return {};
  }
  if (!AllDigits(Year) || !AllDigits(Month) || !AllDigits(Day)) return {};
  // A JulianDay of 0 is taken as no such date, and the year 0 is refused as well. "2024-03-05"
  // passes and comes back as "20240305".
  if (values::JulianDay(Digits(Year), Digits(Month), Digits(Day)) == 0 || Digits(Year) == 0) return {};
  return std::string(Year).append(Month).append(Day);
}

// A decimal number: an optional sign, digits with one point among them.
bool IsDecimalNumber(std::string_view Text) {
  // Accepts "-.5" and "5." but refuses ".", "1.2.3" and "1e5". This is stricter than strtod, which
  // would take an exponent and would stop silently at trailing characters.
  size_t At = (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) ? 1 : 0;
  bool Digit = false, Point = false;
  for (; At < Text.size(); ++At) {
    if (Text[At] >= '0' && Text[At] <= '9')
      Digit = true;
    else if (Text[At] == '.' && !Point)
      Point = true;
    else
      return false;
  }
  return Digit;
}

}  // namespace

std::string FieldText(const FieldDescriptor& Field, std::string_view Bytes, TextFileType Type,
                      tables::CodePage Page) {
  // Comes before the SDF case because character bytes of another code page need converting for
  // every file type; the other field types skip it.
  if (Field.Type == FieldType::Character && Page != tables::CodePage::Cp437) {
    const std::string Text = tables::TextFromTable(Page, Bytes);
    return Type == TextFileType::Sdf ? Text : std::string(WithoutTrailingBlanks(Text));
  }
  if (Type == TextFileType::Sdf) return std::string(Bytes);
  switch (Field.Type) {
    case FieldType::Character: return std::string(WithoutTrailingBlanks(Bytes));
    case FieldType::Numeric: return std::string(Trimmed(Bytes));
    // Whatever is not one of the four true letters becomes F, a blank logical included.
    case FieldType::Logical: return (Bytes == "T" || Bytes == "t" || Bytes == "Y" || Bytes == "y") ? "T" : "F";
    case FieldType::Date: {
      // A date field that is blank or not 8 bytes long gives empty text, so the fixed cuts below
      // stay in range.
      if (Trimmed(Bytes).empty() || Bytes.size() != 8) return {};
      if (Type == TextFileType::Delimited) return std::string(Bytes);
      return std::string(Bytes.substr(0, 4)) + "-" + std::string(Bytes.substr(4, 2)) + "-" +
             std::string(Bytes.substr(6, 2));
    }
    case FieldType::Memo: return {};
  }
  return {};
}

std::string SetFieldFromText(const FieldDescriptor& Field, std::string_view Text, char* Into, tables::CodePage Page) {
  const size_t Length = static_cast<size_t>(Field.Length);
  if (Field.Type == FieldType::Character) {
    const std::string_view Kept = WithoutTrailingBlanks(Text);
    // Trailing blanks do not count: "AB" and three blanks fit a field of 2. The length is compared
    // before either way of writing touches Into.
    if (Kept.size() > Length)
      return "text longer than the field's " + std::to_string(Length) + " characters";
    if (Page != tables::CodePage::Cp437) {
      std::string Padded(Kept);
      Padded.resize(Length, ' ');
      try {
        // The text is padded to the full field first, and the field's present bytes are passed
        // along with it. A refusal arrives as an exception before the copy, so Into is still as it
        // was.
        const std::string Bytes = tables::TextToTable(Page, Padded, std::string_view(Into, Length), Field, "");
        std::memcpy(Into, Bytes.data(), std::min(Bytes.size(), Length));
      } catch (const tables::ValueDoesNotFit& Refused) {
        return Refused.Problem;
      }
      return {};
    }
    std::memset(Into, ' ', Length);
    if (!Kept.empty()) std::memcpy(Into, Kept.data(), Kept.size());  // an empty view may have no data
    return {};
  }
  const std::string_view Value = Trimmed(Text);
  std::string Bytes;
  switch (Field.Type) {
    case FieldType::Numeric: {
      if (Value.empty()) {
        // A blank number is stored as blanks over the whole width, which keeps it distinct from 0.
        Bytes.assign(Length, ' ');
        break;
      }
      if (!IsDecimalNumber(Value)) return "not a number: " + std::string(Value);
      Bytes = values::FormatNumber(std::strtod(std::string(Value).c_str(), nullptr), Field.Length, Field.Decimals);
      // An asterisk in the formatted text marks a number too wide for the field. In a field of N
      // 5,2 the value 1234.5 would need the seven characters of 1234.50.
      if (Bytes.find('*') != std::string::npos)
        return "a number wider than the field (N " + std::to_string(Field.Length) + "," +
               std::to_string(Field.Decimals) + "): " + std::string(Value);
      break;
    }
    case FieldType::Logical: {
      // The dotted form is reduced to its middle letter, so ".T." and "T" take the same path.
      const std::string_view Word = Value.size() == 3 && Value[0] == '.' && Value[2] == '.' ? Value.substr(1, 1) : Value;
      if (Word.empty())
        Bytes = " ";
      else if (Word.size() == 1 && std::strchr("TtYy", Word[0]))
        Bytes = "T";
      else if (Word.size() == 1 && std::strchr("FfNn", Word[0]))
        Bytes = "F";
      else
        return "not a logical value (T or F): " + std::string(Value);
      break;
    }
    case FieldType::Date:
      if (Value.empty()) {
        Bytes.assign(8, ' ');
        break;
      }
      Bytes = DateBytes(Value);
      if (Bytes.empty()) return "no such date: " + std::string(Value);
      break;
    // A memo field accepts any text without an error and leaves Into untouched.
    case FieldType::Memo: return {};
    case FieldType::Character: break;
  }
  // Guards the copy below: a date makes 8 bytes and a logical 1, so a field declared with another
  // length is refused instead of being partly filled or overrun.
  if (Bytes.size() != Length) return "a value that does not fit the field";
  std::memcpy(Into, Bytes.data(), Length);
  return {};
}

}  // namespace runner
