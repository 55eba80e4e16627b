// The generator's main program: runs a whole generation on whatever backend
// is installed and returns the exit status (0 after the finish line, non-zero
// after an error stop).
#pragma once

#include "generator/run_settings.h"

namespace generator {

int RunGenform(const RunSettings& Settings = {});

}  // namespace generator
