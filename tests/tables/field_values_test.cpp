// A field's bytes and its value, both ways, as other dBASE tools store them.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "tables/field_values.h"
#include "tables/table_errors.h"
#include "values/calendar.h"

using tables::FieldDescriptor;
using tables::FieldType;
using values::Value;
using values::ValueType;

namespace {

// Offset 0 lets a test pass the field's bytes alone as the record. The name F is what the refusal
// messages below quote.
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

// Bytes that hold no usable value do not fail: they read as 0, false or day 0, according to the
// field's type.
TEST(FieldValues, ReadsEachTypeAsStored) {
  const int Day2020 = values::JulianDay(2020, 1, 2);
  // The decimals come from the field, not from its bytes: " 1.5000000000000e+03" in N 20,5 reads
  // as 1500 with 5 decimals. Blanks around a number are accepted, as in "  .5  ", but "4 2 x"
  // gives 0. A memo field reads as the text "memo", not as the number stored in it.
  const ReadCase Cases[] = {
      {Field(FieldType::Character, 5), "AB   ", Value::Character("AB   ")},
      {Field(FieldType::Numeric, 9, 2), "    12.50", Value::Numeric(12.5, 2)},
      {Field(FieldType::Numeric, 9, 2), "    -3.25", Value::Numeric(-3.25, 2)},
      {Field(FieldType::Numeric, 5), "   42", Value::Numeric(42, 0)},
      {Field(FieldType::Numeric, 5), "     ", Value::Numeric(0, 0)},  // blank
      {Field(FieldType::Numeric, 5), "*****", Value::Numeric(0, 0)},  // overflow mark
      {Field(FieldType::Numeric, 5), "4 2 x", Value::Numeric(0, 0)},  // not a number
      {Field(FieldType::Numeric, 6, 1), "  .5  ", Value::Numeric(0.5, 1)},
      {Field(FieldType::Numeric, 24, 15), "       1.234567890123457", Value::Numeric(1.234567890123457, 15)},
      {Field(FieldType::Numeric, 33, 16), "        -12345678.1234567890000000",
       Value::Numeric(-12345678.123456789, 16)},
      {Field(FieldType::Numeric, 20, 5), " 1.5000000000000e+03", Value::Numeric(1500, 5)},  // F as other tools write it
      {Field(FieldType::Numeric, 5), "  nan", Value::Numeric(0, 0)},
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
    // The type must match before the rest is worth comparing, so a mismatch ends the test here.
    ASSERT_EQ(Got.Type, Case.Expected.Type);
    EXPECT_EQ(Got.Text, Case.Expected.Text);
    // Compared within a few units in the last place, since the decimal text need not have an exact
    // double.
    EXPECT_DOUBLE_EQ(Got.Number, Case.Expected.Number);
    if (Got.Type == ValueType::Numeric) {
      EXPECT_EQ(Got.Decimals, Case.Expected.Decimals);
    }
    EXPECT_EQ(Got.Logical, Case.Expected.Logical);
    EXPECT_EQ(Got.Day, Case.Expected.Day);
    // A number or a logical is shown in the field's slot.
    const bool Slotted = Got.Type == ValueType::Numeric || Got.Type == ValueType::Logical;
    // The width is the field's full length, whatever the number of digits: 12.5 from N 9,2 has
    // width 9, while text and dates have 0.
    EXPECT_EQ(Got.Width, Slotted ? Case.Of.Length : 0);
  }
}

namespace {
// Expected is the whole field after the call; where the write is refused, it is the filling that
// was there before.
struct WriteCase {
  FieldDescriptor Of;
  Value Written;
  std::string Expected;
};
}  // namespace

TEST(FieldValues, WritesEachTypeInItsStoredForm) {
  // Text is padded or cut on the right, numbers are rounded to the field's decimals and set to the
  // right. The leading zero goes only when room is short: "0.50" needs 4 places, so N 3,2 stores
  // ".50". For 1e22 in N 254,2 the 23 digits and ".00" take 26 places, which leaves 228 blanks.
  const WriteCase Cases[] = {
      {Field(FieldType::Character, 5), Value::Character("AB"), "AB   "},
      {Field(FieldType::Character, 3), Value::Character("ABCDE"), "ABC"},
      {Field(FieldType::Numeric, 9, 2), Value::Numeric(12.5), "    12.50"},
      {Field(FieldType::Numeric, 9, 2), Value::Numeric(-3.254), "    -3.25"},
      {Field(FieldType::Numeric, 5), Value::Numeric(2.5), "    3"},  // half away from zero
      {Field(FieldType::Numeric, 5), Value::Numeric(-2.5), "   -3"},
      {Field(FieldType::Numeric, 5), Value::Numeric(-0.2), "    0"},  // no "-0"
      {Field(FieldType::Numeric, 24, 15), Value::Numeric(-2.5), "      -2.500000000000000"},
      {Field(FieldType::Numeric, 33, 16), Value::Numeric(123456.25), "          123456.2500000000000000"},
      {Field(FieldType::Numeric, 3, 2), Value::Numeric(0.5), ".50"},  // no room for the leading zero
      {Field(FieldType::Numeric, 4, 2), Value::Numeric(-0.5), "-.50"},
      {Field(FieldType::Numeric, 254, 2), Value::Numeric(1e22),
       std::string(228, ' ') + "1" + std::string(22, '0') + ".00"},
      {Field(FieldType::Logical, 1), Value::Boolean(true), "T"},
      {Field(FieldType::Logical, 1), Value::Boolean(false), "F"},
      {Field(FieldType::Date, 8), Value::Date(values::JulianDay(1999, 12, 31)), "19991231"},
      {Field(FieldType::Date, 8), Value::Date(0), "        "},
  };
  for (const WriteCase& Case : Cases) {
    SCOPED_TRACE("expected [" + Case.Expected + "]");
    // No expected result contains '#', so a position the writer skipped would show. It is also no
    // readable number, logical or date, so the rule that keeps bytes already holding the value
    // does not come into play.
    std::string Bytes(static_cast<std::size_t>(Case.Of.Length), '#');
    tables::WriteFieldValue(Case.Of, Case.Written, Bytes, "T.DBF");
    EXPECT_EQ(Bytes, Case.Expected);
  }
}

TEST(FieldValues, WrongTypeIsRefusedAndLeavesTheBytes) {
  // Nothing is converted: the text "1" is refused by a numeric field and "20200101" by a date
  // field, although both would read well as stored bytes.
  const WriteCase Cases[] = {
      {Field(FieldType::Character, 3), Value::Numeric(1), "###"},
      {Field(FieldType::Numeric, 3), Value::Character("1"), "###"},
      {Field(FieldType::Logical, 1), Value::Character("T"), "#"},
      {Field(FieldType::Date, 8), Value::Character("20200101"), "########"},
  };
  for (const WriteCase& Case : Cases) {
    std::string Bytes(static_cast<std::size_t>(Case.Of.Length), '#');
    EXPECT_THROW(tables::WriteFieldValue(Case.Of, Case.Written, Bytes, "T.DBF"), tables::TableMisuse);
    // The refusal has to come before the first byte is changed, because the caller's record stays
    // in use after the exception.
    EXPECT_EQ(Bytes, Case.Expected);
  }
}

namespace {
// Problem is the complete message, compared word for word, so a change of wording in the writer
// must be made here too.
struct OverflowCase {
  FieldDescriptor Of;
  double Number;
  const char* Problem;
};
}  // namespace

// Asterisks stored would lose the number for every reader: a number its
// field cannot hold, at any width, is refused naming the field.
TEST(FieldValues, NumberTooWideIsRefusedNamingTheField) {
  // The fit is judged after rounding: 999.999 with 2 decimals becomes 1000.00, 7 characters for 6
  // places, and the message shows the rounded number. Dropping the leading zero does not save -0.5
  // in N 2,1, as "-.5" still needs 3 places. 1e9 with 15 decimals needs 10 + 1 + 15 = 26 places of
  // 24.
  const OverflowCase Cases[] = {
      {Field(FieldType::Numeric, 3), 1234, "Numeric overflow: 1234 does not fit the field F (N 3)"},
      {Field(FieldType::Numeric, 6, 2), 999.999, "Numeric overflow: 1000.00 does not fit the field F (N 6,2)"},
      {Field(FieldType::Numeric, 2, 1), -0.5, "Numeric overflow: -0.5 does not fit the field F (N 2,1)"},
      {Field(FieldType::Numeric, 24, 15), 1e9,
       "Numeric overflow: 1000000000.000000000000000 does not fit the field F (N 24,15)"},
      {Field(FieldType::Numeric, 10), INFINITY,
       "Numeric overflow: a number that is not finite does not fit the field F (N 10)"},
  };
  for (const OverflowCase& Case : Cases) {
    SCOPED_TRACE(Case.Problem);
    std::string Bytes(static_cast<std::size_t>(Case.Of.Length), '#');
    try {
      tables::WriteFieldValue(Case.Of, Value::Numeric(Case.Number), Bytes, "T.DBF");
      // Reached only when the write was accepted; an exception of another type passes the catch
      // and fails the test.
      ADD_FAILURE() << "stored [" << Bytes << "]";
    } catch (const tables::ValueDoesNotFit& Refused) {
      EXPECT_EQ(Refused.Problem, Case.Problem);
    }
    EXPECT_EQ(Bytes, std::string(static_cast<std::size_t>(Case.Of.Length), '#'));
  }
}

namespace {
// Before is what the field holds when the write begins, and After what it must hold at the end.
struct KeepCase {
  FieldDescriptor Of;
  Value Written;
  std::string Before;
  std::string After;
};
}  // namespace

// What other tools wrote stays byte for byte when the value written is the
// one the bytes already hold; blank or unreadable bytes are written anew,
// and so is another value, in the field's own form.
TEST(FieldValues, BytesHoldingTheValueAlreadyStay) {
  const FieldDescriptor Wide = Field(FieldType::Numeric, 24, 15);
  // 1.2345678901234567890 and the value written are the same double, so all 19 decimals stay
  // although the field declares 15; writing 2 brings back the declared 15. An equal value is not
  // enough by itself: "    0." stays for 0, but blanks and asterisks, which also read as 0, become
  // "  0.00". Likewise "N" stays for false while "?" becomes "F".
  const KeepCase Cases[] = {
      {Wide, Value::Numeric(1.2345678901234567), "   1.2345678901234567890", "   1.2345678901234567890"},
      {Wide, Value::Numeric(2), "   1.2345678901234567890", "       2.000000000000000"},
      {Field(FieldType::Numeric, 20, 5), Value::Numeric(1500), " 1.5000000000000e+03", " 1.5000000000000e+03"},
      {Field(FieldType::Numeric, 6, 2), Value::Numeric(12.5), "12.5  ", "12.5  "},
      {Field(FieldType::Numeric, 6, 2), Value::Numeric(0), "    0.", "    0."},
      {Field(FieldType::Numeric, 6, 2), Value::Numeric(0), "      ", "  0.00"},
      {Field(FieldType::Numeric, 6, 2), Value::Numeric(0), "******", "  0.00"},
      {Field(FieldType::Logical, 1), Value::Boolean(true), "y", "y"},
      {Field(FieldType::Logical, 1), Value::Boolean(false), "N", "N"},
      {Field(FieldType::Logical, 1), Value::Boolean(false), "?", "F"},
      {Field(FieldType::Logical, 1), Value::Boolean(true), "N", "T"},
      {Field(FieldType::Date, 8), Value::Date(values::JulianDay(2020, 1, 2)), "20200102", "20200102"},
  };
  for (const KeepCase& Case : Cases) {
    SCOPED_TRACE("bytes [" + Case.Before + "]");
    // The writer sees the old content through the same string it changes, so each case starts from
    // its own stored bytes rather than a filling.
    std::string Bytes = Case.Before;
    tables::WriteFieldValue(Case.Of, Case.Written, Bytes, "T.DBF");
    EXPECT_EQ(Bytes, Case.After);
  }
}
