// A field's bytes in a record and the dialect's value of it, both ways.
#pragma once

#include <string>
#include <string_view>

#include "tables/code_page.h"
#include "tables/field_descriptor.h"
#include "values/value.h"

namespace tables {

// The value of a field's bytes: C its text, read from Page into code page
// 437; N (and F) parsed, an exponent too (blank or unreadable gives 0), with
// the field's decimals; L .T. for T t Y y; D from YYYYMMDD (blank or no real
// date gives the blank date); M the text "memo".
values::Value ReadFieldValue(const FieldDescriptor& Field, std::string_view Bytes, CodePage Page = CodePage::Cp437);

// The bytes of Value in Field: C padded with blanks or cut; N right-aligned
// with the field's decimals; L T or F; D YYYYMMDD (blank date: 8 blanks).
// Bytes that already read cleanly as Value are left as they are. A value of
// the wrong type throws TableMisuse naming TableName, a number the field
// cannot hold ValueDoesNotFit naming the field; either leaves Bytes as they
// were. C text goes into Page, a character it lacks or a UTF-8 text longer
// than the field being ValueDoesNotFit too. A memo field's bytes stay as
// they are.
void WriteFieldValue(const FieldDescriptor& Field, const values::Value& Value, std::string& Bytes,
                     const std::string& TableName, CodePage Page = CodePage::Cp437);

// The blank value of a field: C blanks, N 0, L .F., D blank.
values::Value BlankFieldValue(const FieldDescriptor& Field);

}  // namespace tables
