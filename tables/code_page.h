// The code page a table's text is written in, and a character field's
// bytes in it as the code page 437 text the runtime holds, both ways.
//
// Which code page: a .CPG file beside the table (the shapefile convention,
// one line such as UTF-8 or 1252) wins over byte 29 of the header, the
// language driver (0 meaning 437). genrun reads 437, 850 and 1252, and UTF-8
// by a .CPG; a table in any other is refused, never read as the wrong one.
//
// A field's width is in bytes whatever the code page: a UTF-8 field of 10
// holds 10 bytes, shown as 10 columns, and a text whose UTF-8 form needs more
// than 10 (blanks at its end aside) is refused when written. A character that
// code page 437 lacks is shown as a stand-in (■) and written back as the
// bytes it stood for while it stays at its place; anywhere else, like any
// character the table's code page lacks, it is refused, never replaced.
//
// PACK keeps byte 29 with the rest of the header; a copy of a table into a
// new one must keep it too, and write the .CPG beside the copy when the
// source had one (ChooseCodePage says which the source has).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tables/field_descriptor.h"

namespace tables {

enum class CodePage { Cp437, Cp850, Cp1252, Utf8 };

// How a table names the code page in messages: "437", "UTF-8"...
std::string CodePageName(CodePage Page);

// The code page of a table FileName whose header has DriverByte at byte 29:
// the .CPG file beside it when there is one, else the byte. Throws
// TableUnsupported naming FileName for a code page genrun does not read.
CodePage ChooseCodePage(const std::string& FileName, unsigned char DriverByte);

// What the code page 437 text shows for a character it lacks.
inline constexpr char StandIn = '\xFE';

// A character field's bytes as code page 437 text of the field's width.
std::string TextFromTable(CodePage Page, std::string_view Bytes);
// A character field's bytes as UTF-8, each character as the table's code
// page means it, without going through code page 437, which lacks many of
// them: for files written in UTF-8 (CSV). Empty when a byte or sequence is
// no character of the code page (nothing may be put in its place).
std::optional<std::string> Utf8FromTable(CodePage Page, std::string_view Bytes);
// Text (of the field's width) as the field's bytes, Old being what the field
// holds now. Throws ValueDoesNotFit naming TableName and the field.
std::string TextToTable(CodePage Page, const std::string& Text, std::string_view Old, const FieldDescriptor& Field,
                        const std::string& TableName);

}  // namespace tables
