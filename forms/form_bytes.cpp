/*
 * Checks a form file's size and numbers, stopping at the first bad one through Fail; TextField
 * reports no damage.
 */
#include "forms/form_bytes.h"

#include "forms/form_file_damaged.h"
#include "platform/little_endian.h"

namespace forms {

void FormReader::Fail(const std::string& What) const { throw FormFileDamaged(Name, What); }

void FormReader::RequireSize(std::size_t Size, const char* Kind) const {
  if (Bytes.size() < Size)
    Fail(std::to_string(Bytes.size()) + " bytes, a " + Kind + " form has " + std::to_string(Size));
}

int FormReader::Number(std::size_t At, int Low, int High, const std::string& What) const {
  const int Value = platform::Read16(Bytes, At);
  if (Value < Low || Value > High)
    Fail(What + " is " + std::to_string(Value) + ", not " + std::to_string(Low) + " to " + std::to_string(High));
  return Value;
}

// At may equal the length of Bytes but not exceed it, or substr throws; a field running past the
// end comes out shorter.
std::string TextField(const std::string& Bytes, std::size_t At, std::size_t Size) {
  std::string Text = Bytes.substr(At, Size);
  const std::size_t Nul = Text.find('\0');
  // Cutting first exposes blanks before the NUL to the trimming below.
  if (Nul != std::string::npos) Text.resize(Nul);
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

}  // namespace forms
