// How soon a long command stops: from an Esc typed to the run-time error
// dialogue on the screen, and from the terminal's close to the end of the
// run (hang-ups ignored, as under nohup, so only the terminal's end can stop
// it). The commands are a COUNT over a table of 2^31 records and an INDEX ON
// over one of 10^8, both sparse files, which would run for minutes, and a
// program's own loop of SKIP over the first (moves look by the clock, not
// before each step, so this measures the clock's looks). genrun's
// runtime runs in a child on a pseudo-terminal with the real backend; the
// parent types, closes and reads the clock.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/pty_child.h"
#include "console/console.h"
#include "runner/executor.h"
#include "runner/session.h"

using bench::MonotonicSeconds;
using bench::PtyChild;
using bench::Send;
using bench::StartOnTerminal;

namespace {

constexpr double Goal = 0.1;
constexpr int Runs = 5;

// A table of one character field N of width 1 whose records are holes in the file.
void WriteSparseTable(const std::string& Name, std::uint64_t Count) {
  std::string Header(32, '\0');
  Header[0] = 3;
  Header[1] = 126;
  Header[2] = 12;
  Header[3] = 25;
  for (int I = 0; I < 4; ++I) Header[4 + I] = static_cast<char>((Count >> (8 * I)) & 0xFF);
  Header[8] = 65;  // 32 + 32 + 1
  Header[10] = 2;  // the flag and N
  std::string Field(32, '\0');
  Field[0] = 'N';
  Field[11] = 'C';
  Field[16] = 1;
  const std::string Bytes = Header + Field + "\r";
  const int File = open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (File < 0 || write(File, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
      ftruncate(File, static_cast<off_t>(65 + Count * 2 + 1)) != 0) {
    std::perror(Name.c_str());
    std::exit(1);
  }
  close(File);
}

int RunLongProgram() {
  console::DetectDisplay();
  runner::Session S;
  S.Display.Reset();
  runner::Executor E(S);
  try {
    E.RunProgram("LONG");
  } catch (const runner::RunEnded& End) {
    return End.Status;
  }
  return 0;
}

// Reads until Text has come, or the timeout; true when it came.
bool ReadUntilSeen(int Master, const std::string& Text, double Timeout) {
  std::string Seen;
  const double End = MonotonicSeconds() + Timeout;
  while (Seen.find(Text) == std::string::npos) {
    const int Left = static_cast<int>((End - MonotonicSeconds()) * 1000);
    pollfd Ready{Master, POLLIN, 0};
    if (Left <= 0 || poll(&Ready, 1, Left) <= 0) return false;
    char Buffer[8192];
    const ssize_t Count = read(Master, Buffer, sizeof Buffer);
    if (Count <= 0) return false;
    Seen.append(Buffer, static_cast<size_t>(Count));
    // Only the end is kept: the text may come split over two reads.
    if (Seen.size() > 65536) Seen.erase(0, Seen.size() - 1024);
  }
  return true;
}

void WriteProgram(const std::string& Command) {
  const std::string Source = "USE T\r\n@ 0,0 SAY \"START\"\r\n" + Command + "\r\nWAIT\r\n";
  FILE* File = std::fopen("LONG.PRG", "wb");
  if (!File || std::fwrite(Source.data(), 1, Source.size(), File) != Source.size() || std::fclose(File) != 0) {
    std::perror("LONG.PRG");
    std::exit(1);
  }
}

// Seconds from the Esc to the dialogue; -1 when it did not come.
double EscapeDelay() {
  PtyChild Child = StartOnTerminal(RunLongProgram);
  double Delay = -1;
  if (ReadUntilSeen(Child.Master, "START", 10)) {
    usleep(300000);  // well inside the command
    const double Typed = MonotonicSeconds();
    Send(Child.Master, "\x1b");
    if (ReadUntilSeen(Child.Master, "INTERRUPTED", 10)) Delay = MonotonicSeconds() - Typed;
  }
  Send(Child.Master, "c");
  close(Child.Master);
  kill(Child.Pid, SIGKILL);
  waitpid(Child.Pid, nullptr, 0);
  return Delay;
}

// Seconds from the terminal's close to the end of the run; -1 when it ran on.
double CloseDelay() {
  // Ignored before the child starts, as nohup leaves it: the child keeps it so.
  struct sigaction Ignore {}, Was{};
  Ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &Ignore, &Was);
  PtyChild Child = StartOnTerminal(RunLongProgram);
  sigaction(SIGHUP, &Was, nullptr);
  double Delay = -1;
  if (ReadUntilSeen(Child.Master, "START", 10)) {
    usleep(300000);
    const double Closed = MonotonicSeconds();
    close(Child.Master);
    const double Deadline = Closed + 10;
    while (MonotonicSeconds() < Deadline) {
      if (waitpid(Child.Pid, nullptr, WNOHANG) == Child.Pid) {
        Delay = MonotonicSeconds() - Closed;
        return Delay;
      }
      usleep(500);
    }
  } else {
    close(Child.Master);
  }
  kill(Child.Pid, SIGKILL);
  waitpid(Child.Pid, nullptr, 0);
  return Delay;
}

void Report(const char* What, double (*Measure)()) {
  std::vector<double> Delays;
  int Missed = 0;
  for (int Run = 0; Run < Runs; ++Run) {
    const double D = Measure();
    if (D < 0)
      ++Missed;
    else
      Delays.push_back(D);
  }
  if (Delays.empty()) {
    std::printf("%-46s never stopped (goal < %.0f ms)\n", What, Goal * 1000);
    return;
  }
  std::sort(Delays.begin(), Delays.end());
  std::printf("%-46s %6.1f ms median, %6.1f ms at most of %d%s (goal < %.0f ms)\n", What,
              Delays[Delays.size() / 2] * 1000, Delays.back() * 1000, Runs,
              Missed ? (", " + std::to_string(Missed) + " never stopped").c_str() : "", Goal * 1000);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("interrupt_bench." + std::to_string(getpid()));
  std::filesystem::create_directory(Folder);
  std::filesystem::current_path(Folder);
  WriteSparseTable("T.DBF", std::uint64_t{1} << 31);
  WriteProgram("COUNT TO K");
  Report("Esc to the dialogue, COUNT of 2^31 records:", EscapeDelay);
  Report("terminal closed to the end, the same COUNT:", CloseDelay);
  WriteProgram("DO WHILE .T.\r\nSKIP\r\nENDDO");
  Report("Esc to the dialogue, a loop of SKIP, 2^31:", EscapeDelay);
  Report("terminal closed to the end, the same loop:", CloseDelay);
  WriteSparseTable("T.DBF", 100000000);
  WriteProgram("INDEX ON N TO T");
  Report("Esc to the dialogue, INDEX ON of 10^8 records:", EscapeDelay);
  Report("terminal closed to the end, the same INDEX ON:", CloseDelay);
  std::filesystem::current_path(Folder.parent_path());
  std::filesystem::remove_all(Folder);
  return 0;
}
