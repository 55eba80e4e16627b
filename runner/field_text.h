// A field's bytes and their text in a file that COPY TO writes and APPEND
// FROM reads: SDF, DELIMITED and CSV each keep a field's value in a form of
// their own, and each reads back what it writes.
#pragma once

#include <string>
#include <string_view>

#include "tables/code_page.h"
#include "tables/field_descriptor.h"

namespace runner {

enum class TextFileType { Sdf, Delimited, Csv };

// The text of a field's bytes. SDF: the bytes as stored (dates YYYYMMDD),
// a blank logical blank. DELIMITED and CSV: character text without trailing
// blanks, a number as the field shows it without blanks, a date YYYYMMDD
// (CSV: YYYY-MM-DD), a logical T or F; a blank number or date empty. Code
// page 437 text (a character field's bytes read from the table's Page):
// the CSV writer turns it into UTF-8.
std::string FieldText(const tables::FieldDescriptor& Field, std::string_view Bytes, TextFileType Type,
                      tables::CodePage Page = tables::CodePage::Cp437);

// Text (code page 437, blanks around it dropped but a character field's
// leading ones) into the field's Length bytes at Into: an empty text is a
// blank field. Returns what is wrong ("not a number", ...) when the text
// cannot be the field's value without a loss, leaving Into as it was;
// empty when it was written. A number takes the field's decimals, rounded.
// A date is YYYY-MM-DD or YYYYMMDD whatever the type; a logical T, F, Y, N.
// A character field's text goes into the table's Page.
std::string SetFieldFromText(const tables::FieldDescriptor& Field, std::string_view Text, char* Into,
                             tables::CodePage Page = tables::CodePage::Cp437);

}  // namespace runner
