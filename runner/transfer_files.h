// What COPY TO and APPEND FROM share: the file's type from the command, the
// extension a name without one gets, the delimiting of a DELIMITED file and
// the fields a FIELDS list names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language/command.h"
#include "runner/delimited_text.h"
#include "runner/field_text.h"
#include "runner/session.h"

namespace runner {

// The text type the command names; nothing for a table (.DBF).
std::optional<TextFileType> TextTypeOf(const language::Command& C);
// DBF for a table, CSV for CSV, TXT for SDF and DELIMITED.
const char* ExtensionOf(const language::Command& C);
Delimiting DelimitingOf(const language::Command& C);

// The open table's fields the command's FIELDS list names, in its order, or
// every field but memos; a name that is no field is an error.
std::vector<int> ChosenFields(Session& S, const language::Command& C);

// The text of a file in the encoding the type has: CSV UTF-8, SDF and
// DELIMITED the table's code page 437.
std::string Cp437ToFileText(const std::string& Text, TextFileType Type);

// A CSV cell's UTF-8 as code page 437 text into Into; what is wrong (not
// UTF-8, a character the code page lacks) when it cannot be, else empty.
std::string Utf8CellToCp437(std::string_view Cell, std::string& Into);

}  // namespace runner
