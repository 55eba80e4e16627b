// The type, width and decimals of each field of the table --create-files
// makes. An answers file may declare them; otherwise they follow the slot's
// picture, conservatively: only a picture that edits nothing but a number, a
// date or a logical makes one, so a zip code pictured 99999 keeps its zeros.
#pragma once

#include <optional>
#include <string>

#include "tables/field_descriptor.h"

namespace generator {

struct FieldShape {
  tables::FieldType Type = tables::FieldType::Character;
  int Width = 0;  // of the table's field, which is the slot's only for C
  int Decimals = 0;
  bool operator==(const FieldShape&) const = default;
};

// What an answers file says of a field's type; nothing when it is silent.
struct DeclaredShape {
  std::optional<tables::FieldType> Type;
  std::optional<int> Decimals;
};

// The type letters an answers file may declare, in the order its messages name them.
inline constexpr const char* DeclarableTypes = "CNLD";

// The shape the picture of a slot Length wide gives: N for a template of only
// 9, # and , with exactly one . (its width and places), D for @D in a slot of
// at least 8, L for a template of one Y or L, C of the slot's width otherwise.
FieldShape ShapeFromPicture(const std::string& Picture, int Length);

// The shape of a field as declared over its picture (the picture's shape for
// what is not declared). Fault says why the table cannot have it (a type the
// picture cannot edit, decimals that do not fit the width), empty when it can.
FieldShape ResolveFieldShape(const std::string& Picture, int Length, const DeclaredShape& Declared, std::string& Fault);

}  // namespace generator
