#include "platform/terminal_session.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/temporary_files.h"

namespace platform::terminal_session {

namespace {

// Autowrap is off while the program runs, so writing the bottom-right cell
// never scrolls the terminal.
constexpr char AutowrapOff[] = "\x1b[?7l";
constexpr char AutowrapOn[] = "\x1b[?7h";

// One undo: either bytes for the terminal or the saved termios modes. Kept in
// static storage with literal texts, so the signal handlers can run them.
struct UndoStep {
  bool RestoresModes;
  const char* Bytes;
};

constexpr int MaxSteps = 8;
UndoStep Steps[MaxSteps];
int StepCount = 0;

termios Original{};
termios Raw{};
volatile sig_atomic_t Active = 0;  // the terminal is ours
volatile sig_atomic_t RepaintWanted = 0;
int WakePipe[2] = {-1, -1};

// Ignored while the program runs, so that the failing call reports the error
// instead: a file-size limit makes the write fail with EFBIG (the program's
// error report says so), a closed pipe makes it fail with EPIPE.
constexpr int IgnoredSignals[] = {SIGXFSZ, SIGPIPE};

struct sigaction OldActions[NSIG];
bool Installed[NSIG] = {};

void Push(bool RestoresModes, const char* Bytes) {
  if (StepCount < MaxSteps) Steps[StepCount++] = {RestoresModes, Bytes};
}

// write() until done; safe in a signal handler. Gives up on a terminal that is gone.
void WriteAll(const char* Bytes, size_t Length) {
  while (Length > 0) {
    const ssize_t Written = write(OutputFd, Bytes, Length);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    Bytes += Written;
    Length -= static_cast<size_t>(Written);
  }
}

void RunUndo(int When) {
  for (int I = StepCount - 1; I >= 0; --I) {
    if (Steps[I].RestoresModes)
      tcsetattr(InputFd, When, &Original);
    else
      WriteAll(Steps[I].Bytes, strlen(Steps[I].Bytes));
  }
}

// Continued in the background (the shell's bg): the terminal is the shell's
// now. The handlers run with every signal blocked, so the kernel would let
// tcsetattr through and we would put the shell's terminal into raw mode and
// paint over its prompt. Instead stay stopped, as a background job that
// touches its terminal is, until brought to the foreground. A terminal
// without job control has no foreground group and is simply taken.
bool InBackground() {
  const pid_t Foreground = tcgetpgrp(InputFd);
  return Foreground > 0 && Foreground != getpgrp();
}

// A signal that ends the program waits for the handler to return (the shell's
// kill sends one to a stopped job, then a continue).
bool EndingSignalPending() {
  sigset_t Pending;
  sigpending(&Pending);
  bool Found = false;
  ForEachEndingSignal([&](int Signal) { Found = Found || sigismember(&Pending, Signal) == 1; });
  return Found;
}

// Raw mode again and autowrap off, after the terminal was given back for a
// stop. Left alone when an ending signal is waiting in the background: the
// terminal is the shell's, and the signal ends the program as the handler returns.
void TakeAgain() {
  while (InBackground()) {
    if (EndingSignalPending()) return;
    kill(getpid(), SIGSTOP);
  }
  tcsetattr(InputFd, TCSANOW, &Raw);
  WriteAll(AutowrapOff, sizeof AutowrapOff - 1);
  RepaintWanted = 1;
  Active = 1;
}

void Wake() {
  const char Byte = 1;
  if (WakePipe[1] >= 0 && write(WakePipe[1], &Byte, 1) < 0) {
    // A full pipe has a wake-up waiting already.
  }
}

// How every handler is installed: all signals blocked while it runs, except
// SIGCONT during a stop, so the continue is seen while the stop handler waits;
// interrupted calls restart. OnStop puts itself back the same way.
struct sigaction HandlerAction(int Signal, void (*Handler)(int)) {
  struct sigaction Action {};
  Action.sa_handler = Handler;
  sigfillset(&Action.sa_mask);
  if (Signal == SIGTSTP) sigdelset(&Action.sa_mask, SIGCONT);
  Action.sa_flags = SA_RESTART;
  return Action;
}

void OnEndingSignal(int Signal) {
  const int SavedErrno = errno;
  RemoveMarkedTemporaryFiles();
  if (Active) {
    Active = 0;
    RunUndo(TCSANOW);
  }
  // The signal is blocked while its handler runs: with the default action
  // back it ends the program as soon as the handler returns, and the exit
  // status tells the signal.
  signal(Signal, SIG_DFL);
  raise(Signal);
  errno = SavedErrno;
}

void OnStop(int) {
  const int SavedErrno = errno;
  const bool WasActive = Active;
  if (WasActive) {
    Active = 0;
    RunUndo(TCSANOW);
  }
  signal(SIGTSTP, SIG_DFL);
  sigset_t Stop;
  sigemptyset(&Stop);
  sigaddset(&Stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &Stop, nullptr);
  raise(SIGTSTP);  // stops here until continued
  sigprocmask(SIG_BLOCK, &Stop, nullptr);
  const struct sigaction Again = HandlerAction(SIGTSTP, OnStop);
  sigaction(SIGTSTP, &Again, nullptr);
  if (WasActive) TakeAgain();
  Wake();
  errno = SavedErrno;
}

// A continue after a stop we did not see (SIGSTOP): the shell may have reset
// the modes meanwhile.
void OnContinue(int) {
  const int SavedErrno = errno;
  if (Active) TakeAgain();
  Wake();
  errno = SavedErrno;
}

void OnResize(int) {
  const int SavedErrno = errno;
  RepaintWanted = 1;
  Wake();
  errno = SavedErrno;
}

// Start blocks the signals it handles while it installs them (HandleUnlessIgnored).
void Install(int Signal, void (*Handler)(int), bool KeepIgnored) {
  const struct sigaction New = HandlerAction(Signal, Handler);
  if (KeepIgnored)
    Installed[Signal] = HandleUnlessIgnored(Signal, New, &OldActions[Signal]);
  else
    Installed[Signal] = sigaction(Signal, &New, &OldActions[Signal]) == 0;
}

void Ignore(int Signal) {
  struct sigaction New {};
  New.sa_handler = SIG_IGN;
  sigemptyset(&New.sa_mask);
  sigaction(Signal, &New, &OldActions[Signal]);
  Installed[Signal] = true;
}

sigset_t HandledSignals() {
  sigset_t Set = EndingSignals();
  for (int Signal : IgnoredSignals) sigaddset(&Set, Signal);
  sigaddset(&Set, SIGTSTP);
  sigaddset(&Set, SIGCONT);
  sigaddset(&Set, SIGWINCH);
  return Set;
}

}  // namespace

bool Start(std::string& Error) {
  if (tcgetattr(InputFd, &Original) != 0) {
    Error = std::string("cannot read the terminal modes: ") + strerror(errno);
    return false;
  }
  if (pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    Error = std::string("cannot make a pipe: ") + strerror(errno);
    return false;
  }
  const sigset_t Handled = HandledSignals();
  sigset_t Previous;
  sigprocmask(SIG_BLOCK, &Handled, &Previous);

  ForEachEndingSignal([](int Signal) { Install(Signal, OnEndingSignal, true); });
  for (int Signal : IgnoredSignals) Ignore(Signal);
  Install(SIGTSTP, OnStop, true);
  Install(SIGCONT, OnContinue, false);
  Install(SIGWINCH, OnResize, false);

  // Raw: no echo, no line editing, no CR/NL translation, 8-bit bytes; ISIG
  // stays, so Ctrl-C still ends the program.
  Raw = Original;
  Raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  Raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  Raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  Raw.c_lflag |= ISIG;
  Raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  Raw.c_cflag |= CS8;
  Raw.c_cc[VMIN] = 1;
  Raw.c_cc[VTIME] = 0;
  StepCount = 0;
  if (tcsetattr(InputFd, TCSADRAIN, &Raw) != 0) {
    Error = std::string("cannot switch the terminal to raw mode: ") + strerror(errno);
    sigprocmask(SIG_SETMASK, &Previous, nullptr);
    Restore();
    return false;
  }
  Push(true, nullptr);
  Active = 1;

  WriteAll(AutowrapOff, sizeof AutowrapOff - 1);
  Push(false, AutowrapOn);
  Push(false, "\x1b[0 q");   // the terminal's own cursor shape
  Push(false, "\x1b[?25h");  // cursor shown
  // The shell prompt goes on the row below the 25 rows of the screen.
  Push(false, "\x1b[25;1H\r\n");
  Push(false, "\x1b[0m");  // colours reset before the new line, so it is not painted

  sigprocmask(SIG_SETMASK, &Previous, nullptr);
  return true;
}

void Restore() {
  const sigset_t Handled = HandledSignals();
  sigset_t Previous;
  sigprocmask(SIG_BLOCK, &Handled, &Previous);
  if (Active) {
    Active = 0;
    RunUndo(TCSADRAIN);
  }
  StepCount = 0;
  for (int Signal = 1; Signal < NSIG; ++Signal)
    if (Installed[Signal]) {
      sigaction(Signal, &OldActions[Signal], nullptr);
      Installed[Signal] = false;
    }
  for (int& Fd : WakePipe) {
    if (Fd >= 0) close(Fd);
    Fd = -1;
  }
  // A signal that came meanwhile now takes its old action.
  sigprocmask(SIG_SETMASK, &Previous, nullptr);
}

int WakeFd() { return WakePipe[0]; }

void DrainWake() {
  char Buffer[64];
  while (WakePipe[0] >= 0 && read(WakePipe[0], Buffer, sizeof Buffer) > 0) {
  }
}

bool TakeRepaint() {
  if (!RepaintWanted) return false;
  RepaintWanted = 0;
  return true;
}

}  // namespace platform::terminal_session
