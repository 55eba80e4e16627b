// Code page 437, the character set of the PC's text screen, and its Unicode
// forms. This is the one place where the programs' bytes meet Unicode.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The character a screen cell with this code shows: the graphic forms for
// 1 to 31 and 127 (16 is ►), a blank for 0.
char32_t Cp437ToUnicode(unsigned char Code);

// The same as UTF-8 bytes, ready for the terminal.
const std::string& Cp437ToUtf8(unsigned char Code);

// The code page 437 byte for a character typed on the keyboard, for the
// characters 128 to 255 of the code page; nothing for characters it lacks.
// (ASCII arrives as itself, and the graphic forms of the control codes are
// not keys.)
std::optional<unsigned char> UnicodeToCp437(char32_t Character);

// UTF-8 encoding of one character.
std::string EncodeUtf8(char32_t Character);

}  // namespace platform
