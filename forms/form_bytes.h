// Little-endian numbers and fixed-size texts inside a form file's bytes.
#pragma once

#include <cstddef>
#include <string>

namespace forms {

inline int ReadWord(const std::string& Bytes, std::size_t At) {
  return static_cast<unsigned char>(Bytes[At]) | (static_cast<unsigned char>(Bytes[At + 1]) << 8);
}

inline void PutWord(std::string& Bytes, std::size_t At, int Value) {
  Bytes[At] = static_cast<char>(Value & 0xFF);
  Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

// Bytes up to the first NUL, trailing blanks dropped.
std::string TextField(const std::string& Bytes, std::size_t At, std::size_t Size);

inline bool IsYes(char Flag) { return Flag == 'Y' || Flag == 'y' || Flag == 'T' || Flag == 't'; }

}  // namespace forms
