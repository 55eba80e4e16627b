#include "generator/upper_case.h"

namespace generator {

std::string UpperCaseAnswer(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result) {
    const auto U = static_cast<unsigned char>(C);
    unsigned char Upper = U;
    if (U >= 'a' && U <= 'z') Upper = static_cast<unsigned char>(U - 32);
    switch (U) {
      case 0x84: Upper = 0x8E; break;  // ä
      case 0x94: Upper = 0x99; break;  // ö
      case 0x81: Upper = 0x9A; break;  // ü
      case 0x82: Upper = 0x90; break;  // é
      case 0xA4: Upper = 0xA5; break;  // ñ
      case 0x86: Upper = 0x8F; break;  // å
      case 0x87: Upper = 0x80; break;  // ç
      default: break;
    }
    C = static_cast<char>(Upper);
  }
  return Result;
}

}  // namespace generator
