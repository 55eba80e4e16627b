// Keys of an index: character keys are bytes padded with blanks to the key
// length and ordered byte by byte; numeric keys (dates as Julian day
// numbers) are doubles.
#pragma once

#include <cstdint>
#include <string>

#include "values/value.h"

namespace tables {

enum class KeyType { Character, Numeric };

struct IndexKey {
  std::string Text;   // Character
  double Number = 0;  // Numeric
  static IndexKey Character(std::string Bytes) {
    IndexKey Key;
    Key.Text = std::move(Bytes);
    return Key;
  }
  static IndexKey Numeric(double N) {
    IndexKey Key;
    Key.Number = N;
    return Key;
  }
};

// What an index is on: the key expression's text (as the caller will
// evaluate it), the type and the length of its keys (8 for numeric keys).
struct KeyDefinition {
  std::string Expression;
  KeyType Type = KeyType::Character;
  int Length = 8;
};

// An entry of an index: a key and the record it belongs to.
struct IndexEntry {
  IndexKey Key;
  std::uint32_t RecordNumber = 0;
};

// The key of a value: C its bytes, N its number, D its Julian day; a logical
// value throws TableMisuse naming IndexName.
IndexKey KeyOfValue(const values::Value& Value, const std::string& IndexName);

}  // namespace tables
