// A source notation for screen texts: "╔══╗"_cp437 is the code page 437 text
// of the literal, made when the program is compiled. It lets the tables of
// frames and block pictures read as what they show. Only the box, shade and
// arrow glyphs below are known; any other non-ASCII character in such a
// literal stops the build, so a stray glyph can never reach the screen.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

namespace cp437_detail {

struct Glyph {
  char32_t Unicode;
  unsigned char Code;
};

inline constexpr Glyph Glyphs[] = {
    {U'\u25BA', 16},  {U'\u25C4', 17},  {U'\u2591', 176}, {U'\u2592', 177}, {U'\u2593', 178}, {U'\u2588', 219},
    {U'\u2502', 179}, {U'\u2524', 180}, {U'\u2562', 182}, {U'\u2556', 183}, {U'\u2555', 184}, {U'\u2563', 185},
    {U'\u2551', 186}, {U'\u2557', 187}, {U'\u255D', 188}, {U'\u255C', 189}, {U'\u255B', 190}, {U'\u2510', 191},
    {U'\u2514', 192}, {U'\u2534', 193}, {U'\u252C', 194}, {U'\u251C', 195}, {U'\u2500', 196}, {U'\u253C', 197},
    {U'\u255E', 198}, {U'\u255F', 199}, {U'\u255A', 200}, {U'\u2554', 201}, {U'\u2569', 202}, {U'\u2566', 203},
    {U'\u2560', 204}, {U'\u2550', 205}, {U'\u256C', 206}, {U'\u2567', 207}, {U'\u2568', 208}, {U'\u2564', 209},
    {U'\u2565', 210}, {U'\u2559', 211}, {U'\u2558', 212}, {U'\u2552', 213}, {U'\u2553', 214}, {U'\u256B', 215},
    {U'\u256A', 216}, {U'\u2518', 217}, {U'\u250C', 218}, {U'\u2561', 181},
};

consteval unsigned char CodeOf(char32_t Unicode) {
  for (const Glyph& G : Glyphs)
    if (G.Unicode == Unicode) return G.Code;
  throw "a glyph that code page 437 screen texts do not use";
}

// The literal as the compiler hands it over (UTF-8), and its code page 437 text.
template <std::size_t N>
struct Literal {
  char Bytes[N]{};
  std::size_t Size = 0;  // of the converted text

  consteval Literal(const char (&Source)[N]) {
    std::size_t In = 0;
    while (In + 1 < N) {
      const auto Lead = static_cast<unsigned char>(Source[In]);
      if (Lead < 0x80) {
        Bytes[Size++] = Source[In++];
        continue;
      }
      std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
      char32_t Unicode = Lead & (Length == 2 ? 0x1F : Length == 3 ? 0x0F : 0x07);
      for (std::size_t K = 1; K < Length; ++K)
        Unicode = Unicode << 6 | (static_cast<unsigned char>(Source[In + K]) & 0x3F);
      Bytes[Size++] = static_cast<char>(CodeOf(Unicode));
      In += Length;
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
