/*
 * Turns a value into one of the two kinds of index key, dates becoming numbers by their day.
 */
#include "tables/index_key.h"

#include "tables/table_errors.h"

namespace tables {

IndexKey KeyOfValue(const language::Value& Value, const std::string& IndexName) {
  switch (Value.Type) {
    case language::ValueType::Character: return IndexKey::Character(Value.Text);
    case language::ValueType::Numeric: return IndexKey::Numeric(Value.Number);
    case language::ValueType::Date: return IndexKey::Numeric(static_cast<double>(Value.Day));
    // Leaves the switch, so that it reaches the throw.
    case language::ValueType::Logical: break;
  }
  throw TableMisuse(IndexName, "a logical value cannot be an index key");
}

}  // namespace tables
