#include "platform/letter_case.h"

namespace platform {

namespace {

// Small letter and capital of the code page's letters beyond ASCII that have both.
constexpr unsigned char CasePairs[][2] = {
    {0x84, 0x8E},  // ä
    {0x94, 0x99},  // ö
    {0x81, 0x9A},  // ü
    {0x82, 0x90},  // é
    {0xA4, 0xA5},  // ñ
    {0x86, 0x8F},  // å
    {0x87, 0x80},  // ç
};

unsigned char Upper(unsigned char C) {
  if (C >= 'a' && C <= 'z') return static_cast<unsigned char>(C - 32);
  for (const auto& Pair : CasePairs)
    if (C == Pair[0]) return Pair[1];
  return C;
}

unsigned char Lower(unsigned char C) {
  if (C >= 'A' && C <= 'Z') return static_cast<unsigned char>(C + 32);
  for (const auto& Pair : CasePairs)
    if (C == Pair[1]) return Pair[0];
  return C;
}

}  // namespace

std::string UpperCaseLetters(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result) C = static_cast<char>(Upper(static_cast<unsigned char>(C)));
  return Result;
}

std::string LowerCaseLetters(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result) C = static_cast<char>(Lower(static_cast<unsigned char>(C)));
  return Result;
}

bool IsUpperCaseLetter(unsigned char C) { return Lower(C) != C; }
bool IsLowerCaseLetter(unsigned char C) { return Upper(C) != C; }

}  // namespace platform
