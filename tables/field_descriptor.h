// The fields of a dBASE III table as its header describes them.
#pragma once

#include <string>
#include <vector>

namespace tables {

enum class FieldType : char { Character = 'C', Numeric = 'N', Logical = 'L', Date = 'D', Memo = 'M' };

// A field asked for when a table is created.
struct FieldDefinition {
  std::string Name;  // at most 10 letters, digits or _, starting with a letter; kept upper-cased
  FieldType Type = FieldType::Character;
  int Length = 1;  // C 1-254, N 1-19, L 1, D 8, M 10
  int Decimals = 0;
};

// A field of an open table.
struct FieldDescriptor {
  std::string Name;  // as stored, without the NUL padding
  FieldType Type = FieldType::Character;
  int Length = 0;
  int Decimals = 0;
  int Offset = 0;  // where the field starts in the record; byte 0 is the deleted flag
};

// A field as messages name it: "AMOUNT (N 9,2)".
std::string FieldLabel(const FieldDescriptor& Field);

// Whether Name is a valid dBASE field name (at most 10 letters, digits or _,
// starting with a letter).
bool IsFieldName(const std::string& Name);

// Empty when Definition can be a field of a new table; otherwise what is wrong.
std::string CheckFieldDefinition(const FieldDefinition& Definition);

}  // namespace tables
