/*
 * Passes the text to the platform's letter-case conversion and returns its result.
 */
#include "generator/upper_case.h"

#include "platform/letter_case.h"

namespace generator {

std::string UpperCaseAnswer(const std::string& Text) { return platform::UpperCaseLetters(Text); }

}  // namespace generator
