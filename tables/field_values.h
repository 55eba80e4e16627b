// A field's bytes in a record and the dialect's value of it, both ways.
#pragma once

#include <string>
#include <string_view>

#include "tables/field_descriptor.h"
#include "values/value.h"

namespace tables {

// The value of a field's bytes: C as its bytes; N parsed (blank or
// unreadable gives 0) with the field's decimals; L .T. for T t Y y; D from
// YYYYMMDD (blank or no real date gives the blank date); M the text "memo".
values::Value ReadFieldValue(const FieldDescriptor& Field, std::string_view Bytes);

// The bytes of Value in Field: C padded with blanks or cut; N right-aligned
// with the field's decimals (a number too wide is all '*', as dBASE stores
// it); L T or F; D YYYYMMDD (blank date: 8 blanks). A value of the wrong type
// throws TableMisuse naming TableName. A memo field's bytes stay as they are.
void WriteFieldValue(const FieldDescriptor& Field, const values::Value& Value, std::string& Bytes,
                     const std::string& TableName);

// The blank value of a field: C blanks, N 0, L .F., D blank.
values::Value BlankFieldValue(const FieldDescriptor& Field);

}  // namespace tables
