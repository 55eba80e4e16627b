// Runs a program on the real terminal: checks that standard input and output
// are a terminal that can show the screen (not TERM=dumb), switches it to raw
// mode, installs the terminal backend, waits for a window of at least 80 x 25,
// runs Program and always gives the terminal back as it was found (normal
// end, error stop, signals, uncaught exceptions). Returns the exit status
// (exit_status.h): Program's result; terminal trouble when the terminal cannot
// be used or goes away; an error stop after an exception.
#pragma once

#include <functional>

namespace platform {

int RunOnTerminal(const std::function<int()>& Program);

// NO_COLOR set and not empty: the machine gets a monochrome display.
bool MonochromeWanted();

// GENFORM_DELAY_SCALE: multiplies every timed pause and tone; 0 makes them instant.
double DelayScale();

}  // namespace platform
