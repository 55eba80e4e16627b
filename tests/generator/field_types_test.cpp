// The shape of each field of a new table: from the slot's picture when the
// answers file is silent, and as declared over it otherwise, with the faults
// that keep the table from being made.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "generator/field_types.h"

namespace generator {
// "N 8,2" in a failure.
void PrintTo(const FieldShape& Shape, std::ostream* Out) {
  *Out << static_cast<char>(Shape.Type) << ' ' << Shape.Width << ',' << Shape.Decimals;
}
}  // namespace generator

namespace generator_test {
namespace {

using generator::DeclaredShape;
using generator::FieldShape;
using tables::FieldType;

// One row of the picture-only table: a picture and a slot length go in, one shape comes out. Name
// serves only to identify the row in a failure message.
struct PictureCase {
  std::string Name;
  std::string Picture;
  // The slot's width on the screen, which need not match the picture. A text shape takes it whole,
  // while "99999.99" in a slot of 10 still gives a number 8 wide.
  int Length;
  // Type, width and decimals, in that order. The width of a number counts its point and commas:
  // "9,999.99" is 8 wide with 2 decimals. An "@R " in front counts for nothing, so "@R 999.99" is
  // 6 wide.
  FieldShape Shape;
};

// With nothing declared, a picture needs exactly one point among its digit places to become a
// number. Plain 9s without a point stay text, and so does a picture with two points or a letter X.
TEST(FieldShape, FollowsThePicture) {
  const std::vector<PictureCase> Cases = {
      PictureCase{"Price", "99999.99", 10, {FieldType::Numeric, 8, 2}},
      PictureCase{"Commas", "9,999.99", 8, {FieldType::Numeric, 8, 2}},
      PictureCase{"Hashes", "###.#", 5, {FieldType::Numeric, 5, 1}},
      PictureCase{"RFunction", "@R 999.99", 9, {FieldType::Numeric, 6, 2}},
      PictureCase{"PointLast", "999.", 4, {FieldType::Numeric, 4, 0}},
      PictureCase{"ZipStaysText", "99999", 5, {FieldType::Character, 5, 0}},
      PictureCase{"TwoPoints", "99.99.99", 8, {FieldType::Character, 8, 0}},
      PictureCase{"Letters", "999.9X", 6, {FieldType::Character, 6, 0}},
      PictureCase{"DollarSign", "$999.99", 7, {FieldType::Character, 7, 0}},
      PictureCase{"Phone", "999-XX9-9999", 12, {FieldType::Character, 12, 0}},
      // A number the table cannot hold stays text rather than losing digits.
      PictureCase{"TooManyPlaces", ".99", 3, {FieldType::Character, 3, 0}},
      PictureCase{"TooWide", "99999999999999999.99", 20, {FieldType::Character, 20, 0}},
      PictureCase{"PointOnly", ".", 3, {FieldType::Character, 3, 0}},
      PictureCase{"Date", "@D", 8, {FieldType::Date, 8, 0}},
      PictureCase{"DateInWideSlot", "@D", 12, {FieldType::Date, 8, 0}},
      PictureCase{"DateSlotTooNarrow", "@D", 6, {FieldType::Character, 6, 0}},
      PictureCase{"DateWithTemplate", "@D 99/99/99", 11, {FieldType::Character, 11, 0}},
      PictureCase{"LogicalY", "Y", 1, {FieldType::Logical, 1, 0}},
      PictureCase{"LogicalL", "L", 3, {FieldType::Logical, 1, 0}},
      PictureCase{"LogicalAfterFunction", "@! Y", 4, {FieldType::Logical, 1, 0}},
      PictureCase{"TwoYs", "YY", 2, {FieldType::Character, 2, 0}},
      PictureCase{"NoPicture", "", 15, {FieldType::Character, 15, 0}},
      PictureCase{"UpperFunction", "@!", 15, {FieldType::Character, 15, 0}}};
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row. GoogleTest
  // finds the PrintTo above because it sits in the namespace of FieldShape.
  for (const PictureCase& C : Cases) EXPECT_EQ(generator::ShapeFromPicture(C.Picture, C.Length), C.Shape) << C.Name;
}

// A row expects either a shape or a fault. Rows with a fault leave Shape as {}, and the loop below
// does not compare it.
struct DeclaredCase {
  std::string Name;
  std::string Picture;
  int Length;
  // Type and decimals can each be left out. {std::nullopt, 1} over "999.99" keeps the picture's N
  // and width 6 and changes only the decimals, from 2 to 1.
  DeclaredShape Declared;
  FieldShape Shape;
  std::string Fault;  // empty: the table can have it
};

// A declared type wins over the picture's own reading: "99999" is text in the test above but N 5,0
// here. With no picture, a number's width is the slot's length.
TEST(FieldShape, AsDeclaredOrRefused) {
  // Decimals must leave room for the point and one digit before it: a field 4 wide takes at most
  // 2, and one 2 wide takes none. Decimals alone do not turn "99999" into a number, so that row is
  // refused.
  const std::vector<DeclaredCase> Cases = {
      DeclaredCase{"Silent", "99999.99", 10, {}, {FieldType::Numeric, 8, 2}, ""},
      DeclaredCase{"NumberNoPicture", "", 6, {FieldType::Numeric, std::nullopt}, {FieldType::Numeric, 6, 0}, ""},
      DeclaredCase{"NumberWithDecimals", "", 8, {FieldType::Numeric, 2}, {FieldType::Numeric, 8, 2}, ""},
      DeclaredCase{"ZipAsNumber", "99999", 5, {FieldType::Numeric, std::nullopt}, {FieldType::Numeric, 5, 0}, ""},
      DeclaredCase{"DecimalsOverPicture", "999.99", 6, {std::nullopt, 1}, {FieldType::Numeric, 6, 1}, ""},
      DeclaredCase{
          "TextOverNumber", "99999.99", 8, {FieldType::Character, std::nullopt}, {FieldType::Character, 8, 0}, ""},
      DeclaredCase{"DateNoPicture", "", 8, {FieldType::Date, std::nullopt}, {FieldType::Date, 8, 0}, ""},
      DeclaredCase{"DateTemplate", "99/99/99", 8, {FieldType::Date, std::nullopt}, {FieldType::Date, 8, 0}, ""},
      DeclaredCase{"LogicalNoPicture", "", 1, {FieldType::Logical, std::nullopt}, {FieldType::Logical, 1, 0}, ""},
      DeclaredCase{"NumberWithLetters",
                   "!XXXX",
                   5,
                   {FieldType::Numeric, std::nullopt},
                   {},
                   "is declared N, but its picture \"!XXXX\" holds letters, which a number cannot take"},
      DeclaredCase{"DecimalsTooMany",
                   "",
                   4,
                   {FieldType::Numeric, 3},
                   {},
                   "has decimals = 3, which does not fit an N field 4 wide (at most 2)"},
      DeclaredCase{"DecimalsInNarrow",
                   "99",
                   2,
                   {FieldType::Numeric, 1},
                   {},
                   "has decimals = 1, which does not fit an N field 2 wide (it takes none)"},
      DeclaredCase{"NumberTooWide",
                   "",
                   25,
                   {FieldType::Numeric, std::nullopt},
                   {},
                   "is N 25 wide, and an N field is at most 19 wide"},
      DeclaredCase{"DecimalsOnText", "", 8, {FieldType::Character, 2}, {}, "has decimals, which only an N field has"},
      DeclaredCase{"DecimalsOnZipCode", "99999", 5, {std::nullopt, 2}, {}, "has decimals, which only an N field has"},
      DeclaredCase{"LogicalFromX",
                   "X",
                   1,
                   {FieldType::Logical, std::nullopt},
                   {},
                   "is declared L, but its picture \"X\" cannot edit a logical (a picture of Y or L does, or none)"},
      DeclaredCase{"DateWithLetters",
                   "XX/XX/XX",
                   8,
                   {FieldType::Date, std::nullopt},
                   {},
                   "is declared D, but its picture \"XX/XX/XX\" holds letters, which a date cannot take"},
      DeclaredCase{"DateInNarrowSlot",
                   "",
                   6,
                   {FieldType::Date, std::nullopt},
                   {},
                   "is declared D, but its slot is 6 wide and a date needs 8"}};
  for (const DeclaredCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Starts out non-empty so that the rows without a fault also prove that the call clears the
    // string. Starting from "" would let a call that never touches it pass.
    std::string Fault = "left over";
    const FieldShape Shape = generator::ResolveFieldShape(C.Picture, C.Length, C.Declared, Fault);
    // The whole text is compared, so any change to a message's wording must be made in the table
    // too.
    EXPECT_EQ(Fault, C.Fault);
    // Tests the expected fault, not the returned one: if a good row is refused by mistake, its
    // shape is still compared and both results show.
    if (C.Fault.empty()) {
      EXPECT_EQ(Shape, C.Shape);
    }
  }
}

}  // namespace
}  // namespace generator_test
