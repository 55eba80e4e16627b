// A value of the dBASE dialect: character, numeric, logical or date. The
// types meet here so that the language, the tables, the forms and the runner
// hand values to each other in one shape.
#pragma once

#include <cstdint>
#include <string>

namespace values {

enum class ValueType { Character, Numeric, Logical, Date };

struct Value {
  ValueType Type = ValueType::Character;
  std::string Text;      // Character: code page 437 bytes
  double Number = 0;     // Numeric
  int Decimals = -1;     // Numeric: decimals to show, -1 when the value has none of its own
  // Numeric and Logical read from a field: the field's width, so that the
  // value is shown in the field's slot; 0 for a value worked out.
  int Width = 0;
  bool Logical = false;  // Logical
  // Date: the Julian day number (2440588 is 1970-01-01); 0 is the blank date.
  std::int32_t Day = 0;

  static Value Character(std::string Bytes) {
    Value V;
    V.Type = ValueType::Character;
    V.Text = std::move(Bytes);
    return V;
  }
  static Value Numeric(double N, int ShownDecimals = -1) {
    Value V;
    V.Type = ValueType::Numeric;
    V.Number = N;
    V.Decimals = ShownDecimals;
    return V;
  }
  static Value Boolean(bool B) {
    Value V;
    V.Type = ValueType::Logical;
    V.Logical = B;
    return V;
  }
  static Value Date(std::int32_t JulianDay) {
    Value V;
    V.Type = ValueType::Date;
    V.Day = JulianDay;
    return V;
  }
};

}  // namespace values
