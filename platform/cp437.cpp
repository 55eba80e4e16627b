/*
 * Converts between code page 437 and Unicode, for single characters and whole texts. Going to
 * Unicode is a lookup by code; the UTF-8 forms are encoded once, on first use. Going back is a
 * binary search in a sorted table of the codes from 127 up, and the functions built on it differ
 * in how they treat the codes below.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <utility>

#include "platform/utf8.h"

namespace platform {

namespace {

const std::array<std::string, 256>& Utf8Table() {
  static const std::array<std::string, 256> Table = [] {
    std::array<std::string, 256> Result;
    for (size_t Code = 0; Code < Result.size(); ++Code) Result[Code] = EncodeUtf8(Cp437Unicode[Code]);
    return Result;
  }();
  return Table;
}

// Codes 127 to 255 sorted by their Unicode form, for typed characters.
constexpr size_t FirstTypedCode = 127;
// Holds 256 - 127 = 129 entries. Plain ASCII is not among them, so UnicodeToCp437 gives nothing
// for 'A' and callers must handle ASCII first.
const std::array<std::pair<char32_t, unsigned char>, 256 - FirstTypedCode>& ReverseTable() {
  static const std::array<std::pair<char32_t, unsigned char>, 256 - FirstTypedCode> Table = [] {
    std::array<std::pair<char32_t, unsigned char>, 256 - FirstTypedCode> Result;
    for (size_t I = 0; I < Result.size(); ++I)
      Result[I] = {Cp437Unicode[FirstTypedCode + I], static_cast<unsigned char>(FirstTypedCode + I)};
    std::sort(Result.begin(), Result.end());
    return Result;
  }();
  return Table;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char Code) { return Cp437Unicode[Code]; }

const std::string& Cp437ToUtf8(unsigned char Code) { return Utf8Table()[Code]; }

std::optional<unsigned char> UnicodeToCp437(char32_t Character) {
  const auto& Table = ReverseTable();
  const auto It = std::lower_bound(Table.begin(), Table.end(), Character,
                                   [](const auto& Entry, char32_t Wanted) { return Entry.first < Wanted; });
  if (It == Table.end() || It->first != Character) return std::nullopt;
  return It->second;
}

// ASCII wins over the graphic forms: character 16 stays code 16, and the arrow ► also gives 16,
// but only through the last search.
std::optional<unsigned char> Cp437CodeOf(char32_t Character) {
  if (Character < 0x80) return static_cast<unsigned char>(Character);
  if (const std::optional<unsigned char> Upper = UnicodeToCp437(Character)) return Upper;
  // Goes from 1 to 31 and then straight to 127, past the printable codes, which were answered
  // above.
  for (int Code = 1; Code < 128; Code = Code == 31 ? 127 : Code + 1)
    if (Cp437Unicode[Code] == Character) return static_cast<unsigned char>(Code);
  return std::nullopt;
}

std::string Cp437TextToUtf8(const std::string& Text) {
  std::string Utf8;
  AppendCp437AsUtf8(Text, Utf8);
  return Utf8;
}

void AppendCp437AsUtf8(std::string_view Text, std::string& Out) {
  // Printable ASCII is itself in both: it goes over in runs, the rest a code at a time.
  const auto Printable = [](char C) { return C >= 0x20 && C < 0x7f; };
  // For "AB", byte 196 and "C", the first round copies "AB" and converts the byte, and the second
  // copies "C" and returns. Between two neighbouring special bytes the run is empty and nothing is
  // copied.
  for (std::size_t At = 0; At < Text.size();) {
    std::size_t End = At;
    while (End < Text.size() && Printable(Text[End])) ++End;
    Out.append(Text, At, End - At);
    if (End == Text.size()) return;
    Out += Cp437ToUtf8(static_cast<unsigned char>(Text[End]));
    At = End + 1;
  }
}

std::optional<unsigned char> AnswerCharacterToCp437(char32_t Character) {
  // Control characters fail this test and are not in the reverse table either, so they give
  // nothing.
  if (Character >= 0x20 && Character < 0x7f) return static_cast<unsigned char>(Character);
  const std::optional<unsigned char> Code = UnicodeToCp437(Character);
  // Code 255 is the no-break space, which looks like an ordinary blank; it is refused as an
  // answer.
  if (Code && *Code == 255) return std::nullopt;
  return Code;
}

}  // namespace platform
