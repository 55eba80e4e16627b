#pragma once

#include <string>

namespace generator {

// The generator's upper-casing of what is typed and of the file names it
// matches: a to z and the code page 437 letters ä ö ü é ñ å ç become capitals;
// every other character stays.
std::string UpperCaseAnswer(const std::string& Text);

}  // namespace generator
