/*
 * Builds a test name in one pass over the text, keeping letters, digits and underscores.
 */
#include "tests/support/case_names.h"

namespace testing_support {

namespace {

bool IsNameCharacter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

}  // namespace

std::string CaseName(std::string_view Text) {
  std::string Name;
  bool Gap = false;
  for (char C : Text) {
    if (!IsNameCharacter(C)) {
      Gap = true;
      continue;
    }
    // Waiting for the next kept character avoids underscores at the ends: "(a) b" gives a_b.
    if (Gap && !Name.empty()) Name += '_';
    Gap = false;
    Name += C;
  }
  return Name;
}

}  // namespace testing_support
