/*
 * Turns a slot's picture, and whatever is declared over it, into the type, width and decimals of a
 * table field. The picture is split into function letters and a template; undeclared, it is tried
 * as a number, a date and a logical in turn, and is character otherwise. A declared type or number
 * of decimals goes through checks instead, and the picture supplies only what was not declared. A
 * contradiction comes back as text in Fault beside a shape that is still filled in, so Fault has
 * to be looked at before the shape is used.
 */
#include "generator/field_types.h"

#include <algorithm>

namespace generator {

namespace {

using tables::FieldType;

constexpr int DateWidth = 8;
// Tested before the table's own check, so that too wide a field is told of its width and not of
// its decimals.
constexpr int MaxNumberWidth = 19;

struct PictureParts {
  std::string Functions;  // the letters after @, up to the first blank
  std::string Template;
};

// "@R 999.99" gives Functions "R" and Template "999.99", "@D" gives "D" and no template, and
// "999.99" is all template.
PictureParts SplitPicture(const std::string& Picture) {
  if (Picture.empty() || Picture[0] != '@') return {"", Picture};
  const size_t Blank = Picture.find(' ');
  if (Blank == std::string::npos) return {Picture.substr(1), ""};
  return {Picture.substr(1, Blank - 1), Picture.substr(Blank + 1)};
}

bool HoldsLetters(const std::string& Text) {
  return std::any_of(Text.begin(), Text.end(), [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); });
}

// The width and places of a template of only 9, # and , with exactly one point.
std::optional<FieldShape> NumberTemplate(const std::string& Template) {
  if (std::count(Template.begin(), Template.end(), '.') != 1) return std::nullopt;
  if (Template.find_first_not_of("9#,.") != std::string::npos) return std::nullopt;
  // A lone "." passes both tests above but has no place for a digit.
  if (Template.find_first_of("9#") == std::string::npos) return std::nullopt;
  // Commas and the point count in the width: "9,999.99" is 8 wide with 8 - 5 - 1 = 2 places.
  const int Places = static_cast<int>(Template.size() - Template.find('.') - 1);
  return FieldShape{FieldType::Numeric, static_cast<int>(Template.size()), Places};
}

bool FitsTable(const FieldShape& Shape) {
  tables::FieldDefinition Definition{"F", Shape.Type, Shape.Width, Shape.Decimals};
  return tables::CheckFieldDefinition(Definition).empty();
}

bool IsLogicalTemplate(const std::string& Template) { return Template == "Y" || Template == "L"; }

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

FieldShape DeclaredNumber(const PictureParts& Parts, const std::string& Picture, int Length,
                          const std::optional<int>& Decimals, std::string& Fault) {
  FieldShape Shape{FieldType::Numeric, Length, 0};
  if (!Parts.Template.empty()) {
    Shape.Width = static_cast<int>(Parts.Template.size());
    if (const size_t Point = Parts.Template.find('.'); Point != std::string::npos)
      Shape.Decimals = static_cast<int>(Parts.Template.size() - Point - 1);
  }
  // Declared decimals move the point but leave the width: "999.99" with 3 declared stays 6 wide.
  if (Decimals) Shape.Decimals = *Decimals;
  if (HoldsLetters(Parts.Template))
    Fault = "is declared N, but its picture " + Quoted(Picture) + " holds letters, which a number cannot take";
  else if (Shape.Width > MaxNumberWidth)
    Fault = "is N " + std::to_string(Shape.Width) + " wide, and an N field is at most " +
            std::to_string(MaxNumberWidth) + " wide";
  else if (!FitsTable(Shape))
    Fault = "has decimals = " + std::to_string(Shape.Decimals) + ", which does not fit an N field " +
            std::to_string(Shape.Width) + " wide (" +
            (Shape.Width < 3 ? std::string("it takes none") : "at most " + std::to_string(Shape.Width - 2)) + ")";
  return Shape;
}

}  // namespace

FieldShape ShapeFromPicture(const std::string& Picture, int Length) {
  const PictureParts Parts = SplitPicture(Picture);
  // A number the table refuses is no fault here: it falls through the cases below and ends as
  // character.
  if (const std::optional<FieldShape> Number = NumberTemplate(Parts.Template); Number && FitsTable(*Number))
    return *Number;
  if (Parts.Template.empty() && Parts.Functions.find('D') != std::string::npos && Length >= DateWidth)
    return {FieldType::Date, DateWidth, 0};
  if (IsLogicalTemplate(Parts.Template)) return {FieldType::Logical, 1, 0};
  return {FieldType::Character, Length, 0};
}

FieldShape ResolveFieldShape(const std::string& Picture, int Length, const DeclaredShape& Declared,
                             std::string& Fault) {
  Fault.clear();
  if (!Declared.Type && !Declared.Decimals) return ShapeFromPicture(Picture, Length);
  const PictureParts Parts = SplitPicture(Picture);
  // With decimals alone declared the picture decides the type: "999.99" is N and takes them, while
  // "99999" is C and gets the fault below.
  const FieldType Type = Declared.Type ? *Declared.Type : ShapeFromPicture(Picture, Length).Type;
  if (Declared.Decimals && Type != FieldType::Numeric) {
    Fault = "has decimals, which only an N field has";
    return ShapeFromPicture(Picture, Length);
  }
  switch (Type) {
    case FieldType::Numeric: return DeclaredNumber(Parts, Picture, Length, Declared.Decimals, Fault);
    case FieldType::Logical:
      if (!Parts.Template.empty() && !IsLogicalTemplate(Parts.Template))
        Fault = "is declared L, but its picture " + Quoted(Picture) +
                " cannot edit a logical (a picture of Y or L does, or none)";
      return {FieldType::Logical, 1, 0};
    case FieldType::Date:
      // Digits and separators pass, as in "99/99/99". Only one fault is told, letters before a
      // short slot.
      if (HoldsLetters(Parts.Template))
        Fault = "is declared D, but its picture " + Quoted(Picture) + " holds letters, which a date cannot take";
      else if (Length < DateWidth)
        Fault = "is declared D, but its slot is " + std::to_string(Length) + " wide and a date needs " +
                std::to_string(DateWidth);
      return {FieldType::Date, DateWidth, 0};
    default: return {FieldType::Character, Length, 0};
  }
}

}  // namespace generator
