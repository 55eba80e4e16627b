// Fixed-size texts, flags and checked numbers inside a form file's bytes (its
// numbers are read and written by platform/little_endian.h).
#pragma once

#include <cstddef>
#include <string>

namespace forms {

// Reads a form file's bytes for its decoder: whatever is wrong with them is a
// FormFileDamaged that names the file and what is wrong.
class FormReader {
 public:
  FormReader(const std::string& FormBytes, const std::string& FormName) : Bytes(FormBytes), Name(FormName) {}

  [[noreturn]] void Fail(const std::string& What) const;
  // The bytes hold at least a whole form of Size bytes; Kind is "report" or "label".
  void RequireSize(std::size_t Size, const char* Kind) const;
  // The 16-bit number at At, which must lie from Low to High.
  int Number(std::size_t At, int Low, int High, const std::string& What) const;

 protected:
  const std::string& Bytes;

 private:
  const std::string& Name;
};

// Bytes up to the first NUL, trailing blanks dropped.
std::string TextField(const std::string& Bytes, std::size_t At, std::size_t Size);

inline bool IsYes(char Flag) { return Flag == 'Y' || Flag == 'y' || Flag == 'T' || Flag == 't'; }

}  // namespace forms
