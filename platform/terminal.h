// Runs a program on the real terminal: checks that standard input and output
// are a terminal of at least 80 x 25, switches it to raw mode, installs the
// terminal backend, runs Program and always gives the terminal back as it was
// found (normal end, error stop, signals, uncaught exceptions). Returns the
// exit status: Program's result, or 2 when the terminal cannot be used.
#pragma once

#include <functional>

namespace platform {

int RunOnTerminal(const std::function<int()>& Program);

// GENFORM_DELAY_SCALE: multiplies every timed pause and tone; 0 makes them instant.
double DelayScale();

}  // namespace platform
