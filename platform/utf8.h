// UTF-8, the coding of the terminal's bytes and of the source's literals, one
// character at a time. Decoding is constexpr so that screen texts written as
// literals can be turned into code page 437 when the program is compiled.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What the bytes at the start of a text hold.
struct Utf8Character {
  enum class Outcome {
    Complete,    // Character, coded in Length bytes
    Incomplete,  // the start of a character whose other bytes have not arrived
    Invalid,     // no character: Length bytes are to be skipped
  };
  Outcome Result = Outcome::Incomplete;
  std::size_t Length = 0;
  char32_t Character = 0;
};

// Reads one character from the start of Text. A byte that cannot begin a
// character is skipped alone; a character broken off by a byte that cannot
// continue it is skipped up to that byte, which is then read again. A longer
// form than a character needs, a surrogate and anything past U+10FFFF are no
// UTF-8: their lead byte is skipped alone.
constexpr Utf8Character DecodeUtf8(std::string_view Text) {
  using Outcome = Utf8Character::Outcome;
  if (Text.empty()) return {Outcome::Incomplete, 0, 0};
  const auto Lead = static_cast<unsigned char>(Text[0]);
  std::size_t Length = 0;
  char32_t Character = 0;
  if (Lead < 0x80)
    return {Outcome::Complete, 1, Lead};
  else if (Lead >= 0xc2 && Lead <= 0xdf)
    Length = 2, Character = Lead & 0x1f;
  else if (Lead >= 0xe0 && Lead <= 0xef)
    Length = 3, Character = Lead & 0x0f;
  else if (Lead >= 0xf0 && Lead <= 0xf4)
    Length = 4, Character = Lead & 0x07;
  else
    return {Outcome::Invalid, 1, 0};
  for (std::size_t I = 1; I < Length; ++I) {
    if (I >= Text.size()) return {Outcome::Incomplete, 0, 0};
    const auto B = static_cast<unsigned char>(Text[I]);
    if ((B & 0xc0) != 0x80) return {Outcome::Invalid, I, 0};
    Character = Character << 6 | (B & 0x3f);
  }
  const char32_t Shortest = Length == 2 ? 0x80 : Length == 3 ? 0x800 : 0x10000;
  if (Character < Shortest || Character > 0x10ffff || (Character >= 0xd800 && Character <= 0xdfff))
    return {Outcome::Invalid, 1, 0};
  return {Outcome::Complete, Length, Character};
}

// The UTF-8 bytes of one character.
std::string EncodeUtf8(char32_t Character);

}  // namespace platform
