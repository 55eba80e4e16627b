// Parameterised tests take their names from their cases, so that a failure
// names its case and a test keeps its name from one build to the next (a case
// without a name would be listed by its index and its bytes).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// Text as a test name, which may hold letters, digits and _ only: each run of
// other characters becomes one _, and none is left at either end.
std::string CaseName(std::string_view Text);

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that have a Name.
struct NameOfCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& Info) const {
    return CaseName(Info.param.Name);
  }
};

// The same for cases that are texts themselves.
struct NameOfText {
  std::string operator()(const ::testing::TestParamInfo<std::string>& Info) const { return CaseName(Info.param); }
};

}  // namespace testing_support
