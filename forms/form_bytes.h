// Fixed-size texts and flags inside a form file's bytes (its numbers are read
// and written by platform/little_endian.h).
#pragma once

#include <cstddef>
#include <string>

namespace forms {

// Bytes up to the first NUL, trailing blanks dropped.
std::string TextField(const std::string& Bytes, std::size_t At, std::size_t Size);

inline bool IsYes(char Flag) { return Flag == 'Y' || Flag == 'y' || Flag == 'T' || Flag == 't'; }

}  // namespace forms
