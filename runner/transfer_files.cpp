/*
 * Works out from a command which kind of file is meant, how it is delimited and which fields take
 * part, and converts text between code page 437 and the UTF-8 of a CSV file. Both conversions let
 * the codes from 1 to 127 stand for themselves, so plain text passes through them unchanged.
 */
#include "runner/transfer_files.h"

#include <cstdio>

#include "language/errors.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "tables/table.h"

namespace runner {

std::optional<TextFileType> TextTypeOf(const language::Command& C) {
  if (C.Option == "SDF") return TextFileType::Sdf;
  if (C.Option == "DELIMITED") return TextFileType::Delimited;
  if (C.Option == "CSV") return TextFileType::Csv;
  return std::nullopt;
}

const char* ExtensionOf(const language::Command& C) {
  const std::optional<TextFileType> Type = TextTypeOf(C);
  if (!Type) return "DBF";
  return *Type == TextFileType::Csv ? "CSV" : "TXT";
}

// BLANK pairs a NUL with a blank. Otherwise only the first character of RawText counts, with a
// double quote when there is none, and the comma stays.
Delimiting DelimitingOf(const language::Command& C) {
  if (C.RawText == "BLANK") return {'\0', ' '};
  return {C.RawText.empty() ? '"' : C.RawText[0], ','};
}

std::vector<int> ChosenFields(Session& S, const language::Command& C) {
  const tables::Table& T = S.Table.OpenTableRef();
  std::vector<int> Chosen;
  // Names[0] is not a field, so one name or none means that no FIELDS list was given.
  if (C.Names.size() <= 1) {
    for (size_t I = 0; I < T.Fields().size(); ++I)
      if (T.Fields()[I].Type != tables::FieldType::Memo) Chosen.push_back(static_cast<int>(I));
    return Chosen;
  }
  // A listed field is taken whatever its type, memos included, and one named twice comes twice.
  for (size_t I = 1; I < C.Names.size(); ++I) {
    const int Field = T.FieldIndex(C.Names[I]);
    if (Field < 0) throw language::LanguageError("Variable not found: " + C.Names[I] + " is no field of the database");
    Chosen.push_back(Field);
  }
  return Chosen;
}

std::string Cp437ToFileText(const std::string& Text, TextFileType Type) {
  if (Type != TextFileType::Csv) return Text;
  // The control codes stay themselves (a line break in a field is one in
  // the cell); the codes from 128 on take their Unicode form.
  std::string Made;
  Made.reserve(Text.size());
  for (const char C : Text) {
    // A becomes the same single byte, while code 128 (U+00C7) becomes the two bytes C3 87. NUL
    // takes the table's way too, as the reader below refuses a NUL byte.
    if (static_cast<unsigned char>(C) < 0x80 && C != '\0')
      Made += C;
    else
      Made += platform::Cp437ToUtf8(static_cast<unsigned char>(C));
  }
  return Made;
}

// Into is emptied first and filled as the cell is read, so after a failure it holds the part
// before the bad character. The caller must look at the returned text before using it.
std::string Utf8CellToCp437(std::string_view Cell, std::string& Into) {
  Into.clear();
  for (size_t At = 0; At < Cell.size();) {
    const auto Byte = static_cast<unsigned char>(Cell[At]);
    if (Byte < 0x80) {
      if (Byte == 0) return "not text: a NUL byte";
      Into += static_cast<char>(Byte);
      ++At;
      continue;
    }
    const platform::Utf8Character Read = platform::DecodeUtf8(Cell.substr(At));
    if (Read.Result != platform::Utf8Character::Outcome::Complete) return "not text: bytes that are no UTF-8";
    const std::optional<unsigned char> Code = platform::Cp437CodeOf(Read.Character);
    // Codes below 128 are accepted only as single bytes, in the branch above; a longer sequence
    // that maps to one is refused, as is a character with no code, such as U+20AC.
    if (!Code || *Code < 0x80) {
      char Named[16];
      std::snprintf(Named, sizeof Named, "U+%04X", static_cast<unsigned>(Read.Character));
      return std::string("a character code page 437 cannot hold: ") + Named;
    }
    Into += static_cast<char>(*Code);
    At += Read.Length;
  }
  return {};
}

}  // namespace runner
