#include "platform/temporary_files.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "platform/ending_signals.h"

namespace platform {

namespace {

// One file is written at a time; a few places leave room for more.
constexpr int MarkCount = 4;

struct MarkedFile {
  char Path[PATH_MAX];
  volatile sig_atomic_t InUse;
};

MarkedFile Marks[MarkCount];

// The signal is blocked while its handler runs: with the default action back
// it ends the program as soon as the handler returns, and the exit status
// tells the signal.
void OnEndingSignal(int Signal) {
  const int SavedErrno = errno;
  RemoveMarkedTemporaryFiles();
  signal(Signal, SIG_DFL);
  raise(Signal);
  errno = SavedErrno;
}

}  // namespace

int MarkTemporaryFile(const std::string& Path) {
  if (Path.size() >= PATH_MAX) return -1;
  for (int I = 0; I < MarkCount; ++I) {
    if (Marks[I].InUse) continue;
    std::memcpy(Marks[I].Path, Path.c_str(), Path.size() + 1);
    Marks[I].InUse = 1;  // only once the name is whole
    return I;
  }
  return -1;
}

void UnmarkTemporaryFile(int Mark) {
  if (Mark >= 0 && Mark < MarkCount) Marks[Mark].InUse = 0;
}

void RemoveMarkedTemporaryFiles() {
  for (MarkedFile& Mark : Marks)
    if (Mark.InUse) {
      ::unlink(Mark.Path);
      Mark.InUse = 0;
    }
}

void RemoveTemporaryFilesOnEndingSignals() {
  struct sigaction New {};
  New.sa_handler = OnEndingSignal;
  sigfillset(&New.sa_mask);
  New.sa_flags = SA_RESTART;
  const sigset_t Ending = EndingSignals();
  sigset_t Previous;
  sigprocmask(SIG_BLOCK, &Ending, &Previous);
  ForEachEndingSignal([&New](int Signal) { HandleUnlessIgnored(Signal, New); });
  sigprocmask(SIG_SETMASK, &Previous, nullptr);
}

}  // namespace platform
