// Every signal whose default action ends the program: Ctrl-C and kill, the
// terminal hanging up, the fatal ones (an abort from std::terminate, a crash),
// timers, limits and the signals left to users (USR1, USR2, the real-time
// ones). A program that has something to undo before it ends (the terminal
// to give back, a half-written file to remove) handles each of them, then
// lets it take its course.
#pragma once

#include <csignal>

namespace platform {

inline constexpr int FixedEndingSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGABRT, SIGSEGV, SIGBUS,
                                             SIGFPE,    SIGILL,  SIGTRAP, SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM,
                                             SIGVTALRM, SIGPROF, SIGXCPU, SIGSTKFLT, SIGPWR,  SIGIO};

// Calls Visit for every ending signal: the fixed ones and the real-time range
// (whose bounds the C library fixes only when the program runs).
template <typename Visitor>
void ForEachEndingSignal(Visitor Visit) {
  for (int Signal : FixedEndingSignals) Visit(Signal);
  for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal) Visit(Signal);
}

}  // namespace platform
