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

// Every ending signal, as a set to block.
inline sigset_t EndingSignals() {
  sigset_t Set;
  sigemptyset(&Set);
  ForEachEndingSignal([&Set](int Signal) { sigaddset(&Set, Signal); });
  return Set;
}

// Gives Signal the Action, unless the caller of the program chose to ignore
// it (nohup, a background job): that stays ignored, and the answer is false.
// One call to the kernel for a signal that is not ignored, since setting
// tells what was there before: Old gets it. The caller blocks the signal
// meanwhile, so that one that comes while our action briefly stands in for
// an ignored one waits, and is dropped when the ignoring is put back.
inline bool HandleUnlessIgnored(int Signal, const struct sigaction& Action, struct sigaction* Old = nullptr) {
  struct sigaction Before {};
  if (sigaction(Signal, &Action, &Before) != 0) return false;
  if (Before.sa_handler == SIG_IGN) {
    sigaction(Signal, &Before, nullptr);
    return false;
  }
  if (Old) *Old = Before;
  return true;
}

}  // namespace platform
