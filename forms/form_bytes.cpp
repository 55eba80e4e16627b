/*
 * Cuts one fixed-size text out of a form's bytes; substr throws std::out_of_range when At lies
 * past the end.
 */
#include "forms/form_bytes.h"

namespace forms {

std::string TextField(const std::string& Bytes, std::size_t At, std::size_t Size) {
  std::string Text = Bytes.substr(At, Size);
  const std::size_t Nul = Text.find('\0');
  if (Nul != std::string::npos) Text.resize(Nul);
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

}  // namespace forms
