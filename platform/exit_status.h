// The exit statuses of both programs, one scheme: a normal end, an error stop
// (a screen file that cannot be used, a file that cannot be read or written,
// an unexpected failure; the screen or standard error says which), and
// terminal trouble (no terminal, a terminal that cannot be set up, a terminal
// that went away). A signal that ends a program ends it as
// that signal does, so the shell shows 128 plus its number.
#pragma once

namespace platform {

inline constexpr int ExitNormal = 0;
inline constexpr int ExitErrorStop = 1;
inline constexpr int ExitTerminalTrouble = 2;

}  // namespace platform
