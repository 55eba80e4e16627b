// A field's bytes and its value, both ways, as other dBASE tools store them.
#include <gtest/gtest.h>

#include "tables/field_values.h"
#include "tables/table_errors.h"
#include "values/calendar.h"

using tables::FieldDescriptor;
using tables::FieldType;
using values::Value;
using values::ValueType;

namespace {

FieldDescriptor Field(FieldType Type, int Length, int Decimals = 0) {
  FieldDescriptor F;
  F.Name = "F";
  F.Type = Type;
  F.Length = Length;
  F.Decimals = Decimals;
  F.Offset = 0;
  return F;
}

struct ReadCase {
  FieldDescriptor Of;
  std::string Bytes;
  Value Expected;
};

}  // namespace

TEST(FieldValues, ReadsEachTypeAsStored) {
  const int Day2020 = values::JulianDay(2020, 1, 2);
  const ReadCase Cases[] = {
      {Field(FieldType::Character, 5), "AB   ", Value::Character("AB   ")},
      {Field(FieldType::Numeric, 9, 2), "    12.50", Value::Numeric(12.5, 2)},
      {Field(FieldType::Numeric, 9, 2), "    -3.25", Value::Numeric(-3.25, 2)},
      {Field(FieldType::Numeric, 5), "   42", Value::Numeric(42, 0)},
      {Field(FieldType::Numeric, 5), "     ", Value::Numeric(0, 0)},  // blank
      {Field(FieldType::Numeric, 5), "*****", Value::Numeric(0, 0)},  // overflow mark
      {Field(FieldType::Numeric, 5), "4 2 x", Value::Numeric(0, 0)},  // not a number
      {Field(FieldType::Numeric, 6, 1), "  .5  ", Value::Numeric(0.5, 1)},
      {Field(FieldType::Logical, 1), "T", Value::Boolean(true)},
      {Field(FieldType::Logical, 1), "t", Value::Boolean(true)},
      {Field(FieldType::Logical, 1), "Y", Value::Boolean(true)},
      {Field(FieldType::Logical, 1), "y", Value::Boolean(true)},
      {Field(FieldType::Logical, 1), "F", Value::Boolean(false)},
      {Field(FieldType::Logical, 1), "?", Value::Boolean(false)},
      {Field(FieldType::Logical, 1), " ", Value::Boolean(false)},
      {Field(FieldType::Date, 8), "20200102", Value::Date(Day2020)},
      {Field(FieldType::Date, 8), "        ", Value::Date(0)},
      {Field(FieldType::Date, 8), "20230230", Value::Date(0)},  // no such day
      {Field(FieldType::Date, 8), "2020 102", Value::Date(0)},
      {Field(FieldType::Memo, 10), "        12", Value::Character("memo")},
  };
  for (const ReadCase& Case : Cases) {
    SCOPED_TRACE("bytes [" + Case.Bytes + "]");
    const Value Got = tables::ReadFieldValue(Case.Of, Case.Bytes);
    ASSERT_EQ(Got.Type, Case.Expected.Type);
    EXPECT_EQ(Got.Text, Case.Expected.Text);
    EXPECT_DOUBLE_EQ(Got.Number, Case.Expected.Number);
    if (Got.Type == ValueType::Numeric) {
      EXPECT_EQ(Got.Decimals, Case.Expected.Decimals);
    }
    EXPECT_EQ(Got.Logical, Case.Expected.Logical);
    EXPECT_EQ(Got.Day, Case.Expected.Day);
    // A number or a logical is shown in the field's slot.
    const bool Slotted = Got.Type == ValueType::Numeric || Got.Type == ValueType::Logical;
    EXPECT_EQ(Got.Width, Slotted ? Case.Of.Length : 0);
  }
}

namespace {
struct WriteCase {
  FieldDescriptor Of;
  Value Written;
  std::string Expected;
};
}  // namespace

TEST(FieldValues, WritesEachTypeInItsStoredForm) {
  const WriteCase Cases[] = {
      {Field(FieldType::Character, 5), Value::Character("AB"), "AB   "},
      {Field(FieldType::Character, 3), Value::Character("ABCDE"), "ABC"},
      {Field(FieldType::Numeric, 9, 2), Value::Numeric(12.5), "    12.50"},
      {Field(FieldType::Numeric, 9, 2), Value::Numeric(-3.254), "    -3.25"},
      {Field(FieldType::Numeric, 5), Value::Numeric(2.5), "    3"},  // half away from zero
      {Field(FieldType::Numeric, 5), Value::Numeric(-2.5), "   -3"},
      {Field(FieldType::Numeric, 5), Value::Numeric(-0.2), "    0"},  // no "-0"
      {Field(FieldType::Numeric, 3), Value::Numeric(1234), "***"},    // too wide
      {Field(FieldType::Numeric, 6, 2), Value::Numeric(999.999), "******"},
      {Field(FieldType::Logical, 1), Value::Boolean(true), "T"},
      {Field(FieldType::Logical, 1), Value::Boolean(false), "F"},
      {Field(FieldType::Date, 8), Value::Date(values::JulianDay(1999, 12, 31)), "19991231"},
      {Field(FieldType::Date, 8), Value::Date(0), "        "},
  };
  for (const WriteCase& Case : Cases) {
    SCOPED_TRACE("expected [" + Case.Expected + "]");
    std::string Bytes(static_cast<std::size_t>(Case.Of.Length), '#');
    tables::WriteFieldValue(Case.Of, Case.Written, Bytes, "T.DBF");
    EXPECT_EQ(Bytes, Case.Expected);
  }
}

TEST(FieldValues, WrongTypeIsRefusedAndLeavesTheBytes) {
  const WriteCase Cases[] = {
      {Field(FieldType::Character, 3), Value::Numeric(1), "###"},
      {Field(FieldType::Numeric, 3), Value::Character("1"), "###"},
      {Field(FieldType::Logical, 1), Value::Character("T"), "#"},
      {Field(FieldType::Date, 8), Value::Character("20200101"), "########"},
  };
  for (const WriteCase& Case : Cases) {
    std::string Bytes(static_cast<std::size_t>(Case.Of.Length), '#');
    EXPECT_THROW(tables::WriteFieldValue(Case.Of, Case.Written, Bytes, "T.DBF"), tables::TableMisuse);
    EXPECT_EQ(Bytes, Case.Expected);
  }
}
