// What a program costs while it waits for the user: genform at the first
// question of its work screen, tutor at its first page's prompt and genrun
// at a GET of a READ, each the built program on a pseudo-terminal of its
// own, left alone for ten seconds. The CPU time (user and system) each uses
// in that time is read from the kernel's clock of the child; a program that
// blocks until a key comes uses none, one that polls uses some on every wake.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/pty_child.h"

namespace {

namespace fs = std::filesystem;

constexpr double WaitSeconds = 10;
constexpr double Target = 0.003;

// A READ of one GET, the way the generated add program asks.
const char* const WaitingProgram =
    "CLEAR\r\n"
    "STORE SPACE(20) TO ANSWER\r\n"
    "@ 10,5 SAY \"Name \" GET ANSWER\r\n"
    "READ\r\n";

struct Waiter {
  const char* Name;
  std::vector<std::string> Command;
  bench::PtyChild Child;
  double CpuBefore = 0;
  size_t BytesMeanwhile = 0;
};

// Takes what the children send for Seconds, so that none of them is held up
// by a full terminal; counts what came from each.
void Drain(std::vector<Waiter>& Waiters, double Seconds, bool Count) {
  const double End = bench::MonotonicSeconds() + Seconds;
  for (double Left = Seconds; Left > 0; Left = End - bench::MonotonicSeconds()) {
    std::vector<pollfd> Fds;
    for (const Waiter& W : Waiters) Fds.push_back({W.Child.Master, POLLIN, 0});
    if (poll(Fds.data(), Fds.size(), static_cast<int>(Left * 1000) + 1) <= 0) continue;
    for (size_t I = 0; I < Fds.size(); ++I) {
      if (!(Fds[I].revents & POLLIN)) continue;
      char Buffer[8192];
      const ssize_t Got = read(Fds[I].fd, Buffer, sizeof Buffer);
      if (Got > 0 && Count) Waiters[I].BytesMeanwhile += static_cast<size_t>(Got);
    }
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const fs::path Built = fs::read_symlink("/proc/self/exe").parent_path();
  std::vector<Waiter> Waiters = {{"genform", {(Built / "genform").string(), "--quick"}, {}},
                                 {"tutor", {(Built / "tutor").string()}, {}},
                                 {"genrun", {(Built / "genrun").string(), "WAITING"}, {}}};
  for (const Waiter& W : Waiters)
    if (!fs::exists(W.Command[0])) {
      std::fprintf(stderr, "%s is not built\n", W.Command[0].c_str());
      return 1;
    }
  std::string Scratch = (Built / "waiting-bench.XXXXXX").string();
  if (!mkdtemp(Scratch.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  std::ofstream(fs::path(Scratch) / "WAITING.PRG", std::ios::binary) << WaitingProgram;
  // Straight to the question: the opening pauses are not what is measured.
  setenv("GENFORM_DELAY_SCALE", "0", 1);
  if (const char* Term = std::getenv("TERM"); !Term || std::string(Term) == "dumb") setenv("TERM", "xterm", 1);

  for (Waiter& W : Waiters) W.Child = bench::StartCommandOnTerminal(W.Command, Scratch);
  Drain(Waiters, 1.0, false);  // each draws its screen and comes to its question
  for (Waiter& W : Waiters) W.CpuBefore = bench::CpuSeconds(W.Child.Pid);
  const double Start = bench::MonotonicSeconds();
  Drain(Waiters, WaitSeconds, true);
  const double Waited = bench::MonotonicSeconds() - Start;
  for (Waiter& W : Waiters) {
    const double Used = bench::CpuSeconds(W.Child.Pid) - W.CpuBefore;
    const bool Alive = waitpid(W.Child.Pid, nullptr, WNOHANG) == 0;
    std::printf("CPU while %s waits at a field:%*s%.4f s in %.1f s (target < %.3f s)%s\n", W.Name,
                static_cast<int>(12 - std::string(W.Name).size()), "", Used, Waited, Target,
                !Alive                 ? "; it had ended: not measured"
                : W.BytesMeanwhile > 0 ? "; it drew meanwhile"
                                       : "");
    if (Alive) {
      kill(W.Child.Pid, SIGTERM);
      waitpid(W.Child.Pid, nullptr, 0);
    }
    close(W.Child.Master);
  }
  fs::remove_all(Scratch);
  return 0;
}
