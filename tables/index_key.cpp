/*
 * Turns a value into an index key; a date's day number becomes a double, so dates sort as numeric
 * keys.
 */
#include "tables/index_key.h"

#include "tables/table_errors.h"

namespace tables {

IndexKey KeyOfValue(const values::Value& Value, const std::string& IndexName) {
  switch (Value.Type) {
    case values::ValueType::Character: return IndexKey::Character(Value.Text);
    case values::ValueType::Numeric: return IndexKey::Numeric(Value.Number);
    case values::ValueType::Date: return IndexKey::Numeric(static_cast<double>(Value.Day));
    case values::ValueType::Logical: break;
  }
  // The logical case breaks out of the switch to here.
  throw TableMisuse(IndexName, "a logical value cannot be an index key");
}

}  // namespace tables
