// The programs generated for the sample system, as its golden files hold
// them: the runtime's tests run the very text the generator writes.
#pragma once

#include <string>

namespace testing_support {

// The bytes of one generated program of the sample system (CLIEMENU.PRG ...);
// empty when there is no such file.
std::string SampleProgram(const std::string& Name);

}  // namespace testing_support
