// A source notation for screen texts: "╔══╗"_cp437 is the code page 437 text
// of the literal, made when the program is compiled. It lets the tables of
// frames and block pictures read as what they show. A character that code
// page 437 lacks stops the build, so a stray glyph can never reach the screen.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace ui {

namespace cp437_detail {

// Non-ASCII characters of a literal are looked up in the screen's own table;
// the control-code positions come last, so a character that also stands at
// 128 to 255 gets that code.
consteval unsigned char CodeOf(char32_t Unicode) {
  for (int Code = 128; Code < 256; ++Code)
    if (platform::Cp437Unicode[Code] == Unicode) return static_cast<unsigned char>(Code);
  for (int Code = 1; Code < 32; ++Code)
    if (platform::Cp437Unicode[Code] == Unicode) return static_cast<unsigned char>(Code);
  if (platform::Cp437Unicode[127] == Unicode) return 127;
  throw "a character that code page 437 lacks";
}

// The literal as the compiler hands it over (UTF-8), and its code page 437 text.
template <std::size_t N>
struct Literal {
  char Bytes[N]{};
  std::size_t Size = 0;  // of the converted text

  consteval Literal(const char (&Source)[N]) {
    std::size_t In = 0;
    while (In + 1 < N) {
      const platform::Utf8Character Read = platform::DecodeUtf8(std::string_view(Source + In, N - 1 - In));
      if (Read.Result != platform::Utf8Character::Outcome::Complete) throw "a literal that is not UTF-8";
      Bytes[Size++] = static_cast<char>(Read.Character < 0x80 ? Read.Character : CodeOf(Read.Character));
      In += Read.Length;
    }
  }
};

}  // namespace cp437_detail

template <cp437_detail::Literal Text>
constexpr std::string_view operator""_cp437() {
  // A template parameter object lives as long as the program.
  return {Text.Bytes, Text.Size};
}

}  // namespace ui
