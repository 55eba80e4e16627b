/*
 * Runs a program in a child on a new pseudo-terminal and lets the parent play the terminal through
 * Master. Both start functions fork through ForkOnTerminal; the parent then uses Send and
 * ReadUntilQuiet and ends with FinishChild, which reaps the child and closes Master. CpuSeconds
 * has to be asked before that, while the process still exists.
 */
#include "bench/support/pty_child.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace bench {

double MonotonicSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// Each arrival restarts the wait, so a child that keeps sending keeps the call going; a failed
// read or end of file ends it early.
std::string ReadUntilQuiet(int Master, double Quiet) {
  std::string Bytes;
  double LastData = MonotonicSeconds();
  for (;;) {
    pollfd Ready{Master, POLLIN, 0};
    const int Left = static_cast<int>((LastData + Quiet - MonotonicSeconds()) * 1000);
    if (Left <= 0) break;
    if (poll(&Ready, 1, Left) > 0) {
      char Buffer[8192];
      const ssize_t Count = read(Master, Buffer, sizeof Buffer);
      if (Count <= 0) break;
      Bytes.append(Buffer, static_cast<size_t>(Count));
      LastData = MonotonicSeconds();
    }
  }
  return Bytes;
}

void Send(int Master, const std::string& Bytes) {
  if (write(Master, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size())) std::perror("write");
}

namespace {

PtyChild ForkOnTerminal() {
  winsize Size{};
  Size.ws_row = 25;
  Size.ws_col = 80;
  PtyChild Child;
  Child.Pid = forkpty(&Child.Master, nullptr, nullptr, &Size);
  if (Child.Pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  return Child;
}

}  // namespace

PtyChild StartOnTerminal(int (*Program)()) {
  PtyChild Child = ForkOnTerminal();
  // _exit skips the exit handlers and stdio buffers the child copied from the parent.
  if (Child.Pid == 0) _exit(platform::RunOnTerminal(Program));
  return Child;
}

PtyChild StartCommandOnTerminal(const std::vector<std::string>& Command, const std::string& Folder) {
  PtyChild Child = ForkOnTerminal();
  if (Child.Pid == 0) {
    std::vector<char*> Arguments;
    for (const std::string& Argument : Command) Arguments.push_back(const_cast<char*>(Argument.c_str()));
    Arguments.push_back(nullptr);
    // The folder changes first, so a relative program path is looked up from Folder. execv returns
    // only on failure, and the message then goes to the pseudo-terminal.
    if (chdir(Folder.c_str()) == 0) execv(Arguments[0], Arguments.data());
    std::perror(Arguments[0]);
    _exit(127);
  }
  return Child;
}

double CpuSeconds(pid_t Pid) {
  clockid_t Clock;
  timespec Used{};
  if (clock_getcpuclockid(Pid, &Clock) != 0 || clock_gettime(Clock, &Used) != 0) return -1;
  return static_cast<double>(Used.tv_sec) + static_cast<double>(Used.tv_nsec) * 1e-9;
}

void FinishChild(PtyChild& Child, const std::string& EndKey) {
  Send(Child.Master, EndKey);
  // Draining the last output keeps the child from blocking on a full terminal buffer while waitpid
  // waits for it.
  ReadUntilQuiet(Child.Master, 0.1);
  int Status = 0;
  waitpid(Child.Pid, &Status, 0);
  close(Child.Master);
}

}  // namespace bench
