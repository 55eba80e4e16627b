// The terminal as the program found it, and everything switched on to run on
// it: raw mode, autowrap off, cursor shape and visibility, colours, the place
// of the shell prompt. Each change pushes its undo onto one list that is run
// in reverse to give the terminal back exactly: at the end, and from the
// handler of every signal whose default action ends the program (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, the fatal ones such as an abort or a crash, the
// timers, SIGUSR1 and the others), which then re-raises the signal with its
// default action. SIGXFSZ and SIGPIPE are ignored while the terminal is held,
// so that the write they would end fails with its error and is reported.
// Ctrl-Z gives the terminal back while the program is stopped and takes it
// again when it continues in the foreground; continued in the background, it
// stops again until brought to the front. SIGWINCH and the continue after a
// stop ask for a repaint through a self-pipe, so a wait in poll() wakes up
// for them.
#pragma once

#include <string>

namespace platform::terminal_session {

// The terminal is standard input (keys) and standard output (the screen).
inline constexpr int InputFd = 0;
inline constexpr int OutputFd = 1;

// Takes the terminal (standard input and output). False with Error when that fails.
bool Start(std::string& Error);
// Gives the terminal back; does nothing the second time.
void Restore();

// Readable when a signal asked for attention.
int WakeFd();
void DrainWake();
// True once after a resize or a continue: the whole screen must be drawn again.
bool TakeRepaint();

}  // namespace platform::terminal_session
