/*
 * Checks a requested field against the dBASE III limits and formats a field's name, type and size
 * for messages. CheckFieldDefinition tests the name through IsFieldName first, then the length and
 * decimals by type, and returns the first problem as text instead of throwing; an empty string
 * means the field is accepted.
 */
#include "tables/field_descriptor.h"

namespace tables {

namespace {
// Plain ASCII ranges, independent of the locale: a byte above 0x7F is no letter, so accented names
// are refused.
bool IsLetter(unsigned char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
}  // namespace

std::string FieldLabel(const FieldDescriptor& Field) {
  // The enumerators' values are the type letters themselves, so the cast prints 'N' for Numeric.
  std::string Label = Field.Name + " (" + static_cast<char>(Field.Type) + " " + std::to_string(Field.Length);
  if (Field.Decimals > 0) Label += "," + std::to_string(Field.Decimals);
  return Label + ")";
}

bool IsFieldName(const std::string& Name) {
  if (Name.empty() || Name.size() > 10 || !IsLetter(static_cast<unsigned char>(Name[0]))) return false;
  for (char C : Name) {
    const auto U = static_cast<unsigned char>(C);
    if (!IsLetter(U) && !IsDigit(U) && U != '_') return false;
  }
  return true;
}

std::string CheckFieldDefinition(const FieldDefinition& Definition) {
  if (!IsFieldName(Definition.Name)) return "\"" + Definition.Name + "\" is no field name";
  const std::string Which = "field " + Definition.Name + ": ";
  switch (Definition.Type) {
    case FieldType::Character:
      if (Definition.Length < 1 || Definition.Length > 254) return Which + "a character field is 1 to 254 long";
      if (Definition.Decimals != 0) return Which + "a character field has no decimals";
      return {};
    case FieldType::Numeric:
      if (Definition.Length < 1 || Definition.Length > 19) return Which + "a numeric field is 1 to 19 long";
      // Decimals need two more places, for the point and a digit before it: N 3,1 passes, N 2,1
      // does not. The separate test for more than 0 lets N 1,0 through, where Length - 2 is -1.
      if (Definition.Decimals < 0 || (Definition.Decimals > 0 && Definition.Decimals > Definition.Length - 2))
        return Which + "the decimals do not fit the width";
      return {};
    case FieldType::Logical:
      if (Definition.Length != 1 || Definition.Decimals != 0) return Which + "a logical field is 1 long";
      return {};
    case FieldType::Date:
      if (Definition.Length != 8 || Definition.Decimals != 0) return Which + "a date field is 8 long";
      return {};
    case FieldType::Memo:
      if (Definition.Length != 10 || Definition.Decimals != 0) return Which + "a memo field is 10 long";
      return {};
  }
  // Reached only by a Type value outside the enumerators, such as a cast character.
  return Which + "unknown type";
}

}  // namespace tables
