/*
 * Codes one character as one to four UTF-8 bytes, in the shortest form that holds it.
 */
#include "platform/utf8.h"

namespace platform {

std::string EncodeUtf8(char32_t Character) {
  std::string Bytes;
  const auto Byte = [&Bytes](char32_t Value) { Bytes += static_cast<char>(static_cast<unsigned char>(Value)); };
  if (Character < 0x80) {
    Byte(Character);
  } else if (Character < 0x800) {
    // 0xC9 (É) gives 0xC9 >> 6 = 3 and 0xC9 & 0x3F = 9, so the bytes 0xC3 0x89.
    Byte(0xC0 | (Character >> 6));
    Byte(0x80 | (Character & 0x3F));
  } else if (Character < 0x10000) {
    Byte(0xE0 | (Character >> 12));
    Byte(0x80 | ((Character >> 6) & 0x3F));
    Byte(0x80 | (Character & 0x3F));
  } else {
    Byte(0xF0 | (Character >> 18));
    Byte(0x80 | ((Character >> 12) & 0x3F));
    Byte(0x80 | ((Character >> 6) & 0x3F));
    Byte(0x80 | (Character & 0x3F));
  }
  return Bytes;
}

}  // namespace platform
