// Letter case of code page 437 text: a to z and the letters ä ö ü é ñ å ç,
// which have capitals in the code page. Every other character stays.
#pragma once

#include <string>

namespace platform {

std::string UpperCaseLetters(const std::string& Text);
std::string LowerCaseLetters(const std::string& Text);
bool IsUpperCaseLetter(unsigned char C);
bool IsLowerCaseLetter(unsigned char C);

}  // namespace platform
