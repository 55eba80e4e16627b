/*
 * Reads an expected generated program straight from the source tree, in binary mode so that its
 * line ends arrive unchanged.
 */
#include "tests/support/sample_programs.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string SampleProgram(const std::string& Name) {
  std::ifstream In(std::string(GENFORM_SOURCE_DIR) + "/tests/emitters/cases/clients/expected/" + Name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
