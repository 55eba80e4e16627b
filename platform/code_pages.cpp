/*
 * Converts single characters between Unicode and the code pages 850 and 1252. Values below 128 are
 * the same on both sides and pass straight through. Above that, a byte is an index into the page's
 * table, and a character is found by binary search in a sorted copy, made once on first use.
 */
#include "platform/code_pages.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

const std::array<char32_t, 128>& UpperHalf(SingleByteCodePage Page) {
  return Page == SingleByteCodePage::Cp850 ? Cp850Upper : Cp1252Upper;
}

using Reverse = std::array<std::pair<char32_t, unsigned char>, 128>;

// Pairs sort by their character first, which is the order the binary search relies on.
Reverse SortedByCharacter(const std::array<char32_t, 128>& Upper) {
  Reverse Result;
  for (std::size_t I = 0; I < Upper.size(); ++I) Result[I] = {Upper[I], static_cast<unsigned char>(128 + I)};
  std::sort(Result.begin(), Result.end());
  return Result;
}

const Reverse& ReverseOf(SingleByteCodePage Page) {
  static const Reverse Cp850 = SortedByCharacter(Cp850Upper);
  static const Reverse Cp1252 = SortedByCharacter(Cp1252Upper);
  return Page == SingleByteCodePage::Cp850 ? Cp850 : Cp1252;
}

}  // namespace

std::optional<char32_t> CodePageToUnicode(SingleByteCodePage Page, unsigned char Byte) {
  if (Byte < 0x80) return Byte;
  const char32_t Character = UpperHalf(Page)[Byte - 0x80];
  // A 0 in the table marks a byte to which the page gives no character.
  if (Character == 0) return std::nullopt;
  return Character;
}

std::optional<unsigned char> UnicodeToCodePage(SingleByteCodePage Page, char32_t Character) {
  if (Character < 0x80) return static_cast<unsigned char>(Character);
  if (Character == 0) return std::nullopt;
  const Reverse& Table = ReverseOf(Page);
  const auto It = std::lower_bound(Table.begin(), Table.end(), Character,
                                   [](const auto& Entry, char32_t Wanted) { return Entry.first < Wanted; });
  // The search stops at the first entry not below Character, which may be a different character or
  // the end of the table.
  if (It == Table.end() || It->first != Character) return std::nullopt;
  return It->second;
}

}  // namespace platform
