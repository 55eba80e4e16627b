/*
 * Times programs in genrun's runtime in two ways. A list of jobs runs inside a forked child on a
 * pseudo-terminal, in one session, and the child sends a line of figures for each job back over a
 * pipe; a single program can also be run as a whole genrun process, with its wall time and peak
 * memory taken from wait4. In both the parent keeps reading the terminal, since a full one would
 * block the child, and keeps the tail of it to print when the time limit strikes. The job list,
 * printer and pipe end reach the child through variables set before the fork.
 */
#include "bench/runner/runtime_jobs.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "bench/support/pty_child.h"
#include "console/console.h"
#include "language/program_check.h"
#include "platform/file_lookup.h"
#include "runner/executor.h"
#include "runner/session.h"

namespace bench {

namespace {

// A job that runs longer than this has met the error dialogue, which waits for a key.
constexpr double JobTimeout = 120;
// How much of what the child last sent is kept, to say what it shows when it is stopped.
constexpr std::size_t ScreenTail = 8192;

// What the child is to run: set before the fork, which copies them.
const std::vector<TimedJob>* ChildJobs = nullptr;
std::string ChildPrinter;
int ChildResults = -1;

// A result line is far below PIPE_BUF, so it enters the pipe whole. _exit skips the stdio buffers
// copied from the parent, which would otherwise be written a second time.
void WriteResult(const JobResult& Result) {
  char Line[96];
  const int Length = std::snprintf(Line, sizeof Line, "%.9f %.9f %.0f\n", Result.ReadSeconds, Result.Seconds, Result.K);
  if (write(ChildResults, Line, static_cast<std::size_t>(Length)) != Length) _exit(3);
}

// One session and executor serve the whole list, so what a job leaves in the session is there for
// the next.
int RunJobsInChild() {
  console::DetectDisplay();
  runner::RunOptions Options;
  Options.Printer = ChildPrinter;
  runner::Session S(Options);
  S.Display.Reset();
  // A variable of the outermost frame outlives the programs that assign it.
  S.Memory.Assign("K", values::Value::Numeric(-1));
  runner::Executor E(S);
  for (const TimedJob& Job : *ChildJobs) {
    JobResult Result;
    try {
      // Read as the executor reads it, and kept: the runs find it read.
      const double ReadStart = MonotonicSeconds();
      if (const auto Found = platform::FindFile(language::ProgramFileName(Job.Timed))) S.LoadProgram(*Found);
      Result.ReadSeconds = MonotonicSeconds() - ReadStart;
      double Best = std::numeric_limits<double>::max();
      // Only the timed program is inside the clock; BeforeEach and Setup run again before each
      // repeat. The least time counts: runs of 12, 10 and 11 ms give 10 ms.
      for (int Run = 0; Run < Job.Repeats; ++Run) {
        if (Job.BeforeEach) Job.BeforeEach();
        if (!Job.Setup.empty()) E.RunProgram(Job.Setup);
        const double Start = MonotonicSeconds();
        E.RunProgram(Job.Timed);
        Best = std::min(Best, MonotonicSeconds() - Start);
      }
      // Runs once, untimed, before K is read, so K may come from the check as well as from the
      // timed program.
      if (!Job.Check.empty()) E.RunProgram(Job.Check);
      Result.Seconds = Best;
      if (const values::Value* K = S.Memory.Find("K")) Result.K = K->Number;
    } catch (const runner::RunEnded&) {
      // A negative time marks a job whose program ended the run; the loop still goes on to the
      // next job.
      Result.Seconds = -1;
    }
    WriteResult(Result);
  }
  return 0;
}

// Reads the terminal's side so that the child never waits on a full one,
// keeping the end of it in Seen.
void DrainTerminal(int Master, std::string& Seen) {
  char Buffer[65536];
  // The first read blocks, so callers poll before they call.
  for (ssize_t Count; (Count = read(Master, Buffer, sizeof Buffer)) > 0;) {
    Seen.append(Buffer, static_cast<std::size_t>(Count));
    // Cutting only past 16384 bytes, and then down to 8192, spares an erase on every read.
    if (Seen.size() > 2 * ScreenTail) Seen.erase(0, Seen.size() - ScreenTail);
    pollfd Ready{Master, POLLIN, 0};
    if (poll(&Ready, 1, 0) <= 0) break;
  }
}

// The text of what the terminal was sent, its control sequences left out
// and blanks run together: enough to read an error dialogue's message.
std::string ShownText(const std::string& Sent) {
  std::string Text;
  for (std::size_t At = 0; At < Sent.size(); ++At) {
    const unsigned char C = static_cast<unsigned char>(Sent[At]);
    // For ESC [ 1 0 ; 5 H the inner loop stops on H, the final byte, and the outer step passes it.
    // Other escapes are taken as two bytes.
    if (C == 0x1b) {
      if (At + 1 < Sent.size() && Sent[At + 1] == '[') {
        At += 2;
        while (At < Sent.size() && (Sent[At] < 0x40 || Sent[At] > 0x7e)) ++At;
      } else {
        ++At;
      }
    } else if (C < 0x20 || C == ' ') {
      if (!Text.empty() && Text.back() != ' ') Text += ' ';
    } else {
      Text += static_cast<char>(C);
    }
  }
  return Text.size() > 400 ? Text.substr(Text.size() - 400) : Text;
}

void ReportStopped(const std::string& What, const std::string& Seen) {
  std::fprintf(stderr, "%s did not end in %.0f s: stopped; it showed last: %s\n", What.c_str(), JobTimeout,
               ShownText(Seen).c_str());
}

}  // namespace

std::vector<JobResult> RunTimedJobs(const std::vector<TimedJob>& Jobs, const std::string& Printer) {
  int Results[2];
  if (pipe(Results) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  ChildJobs = &Jobs;
  ChildPrinter = Printer;
  ChildResults = Results[1];
  std::fflush(stdout);
  PtyChild Child = StartOnTerminal(RunJobsInChild);
  // The child must hold the only write end, or the pipe would never report its end and the loop
  // below would wait for the time limit.
  close(Results[1]);
  std::string Text, Seen;
  double LastNews = MonotonicSeconds();
  for (bool Open = true; Open;) {
    pollfd Ready[2] = {{Child.Master, POLLIN, 0}, {Results[0], POLLIN, 0}};
    if (poll(Ready, 2, 1000) > 0) {
      if (Ready[0].revents & POLLIN) DrainTerminal(Child.Master, Seen);
      // A pipe whose writers are gone may report POLLHUP alone; the read then returns 0 and ends
      // the loop.
      if (Ready[1].revents & (POLLIN | POLLHUP)) {
        char Buffer[4096];
        const ssize_t Count = read(Results[0], Buffer, sizeof Buffer);
        if (Count <= 0)
          Open = false;
        else
          Text.append(Buffer, static_cast<std::size_t>(Count));
        LastNews = MonotonicSeconds();
      }
    }
    // The limit runs from the last result, not from the start, and terminal output does not extend
    // it. Ten jobs of 100 s pass, but one job of three 50 s repeats is stopped.
    if (MonotonicSeconds() - LastNews > JobTimeout) {
      ReportStopped("a job in genrun's runtime", Seen);
      kill(Child.Pid, SIGKILL);
      Open = false;
    }
  }
  close(Results[0]);
  close(Child.Master);
  waitpid(Child.Pid, nullptr, 0);
  std::vector<JobResult> Found;
  for (std::size_t At = 0; At < Text.size();) {
    const std::size_t End = Text.find('\n', At);
    JobResult Result;
    if (std::sscanf(Text.c_str() + At, "%lf %lf %lf", &Result.ReadSeconds, &Result.Seconds, &Result.K) == 3)
      Found.push_back(Result);
    At = End == std::string::npos ? Text.size() : End + 1;
  }
  // Results match jobs by position; jobs the child never reached get a default JobResult.
  Found.resize(Jobs.size());
  return Found;
}

namespace {

ProcessResult RunGenrunProcess(const std::string& Genrun, const std::string& Program) {
  ProcessResult Result;
  std::fflush(stdout);
  const double Start = MonotonicSeconds();
  PtyChild Child = StartCommandOnTerminal({Genrun, Program}, std::filesystem::current_path().string());
  std::string Seen;
  for (;;) {
    int Status = 0;
    rusage Usage{};
    const pid_t Ended = wait4(Child.Pid, &Status, WNOHANG, &Usage);
    if (Ended == Child.Pid) {
      Result.Seconds = MonotonicSeconds() - Start;
      Result.PeakKilobytes = Usage.ru_maxrss;
      Result.Ended = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
      break;
    }
    if (MonotonicSeconds() - Start > JobTimeout) {
      ReportStopped("genrun " + Program, Seen);
      kill(Child.Pid, SIGKILL);
      waitpid(Child.Pid, nullptr, 0);
      break;
    }
    pollfd Ready{Child.Master, POLLIN, 0};
    // Output or a hang-up wakes this early; otherwise the child's end is looked for every 20 ms.
    if (poll(&Ready, 1, 20) > 0) DrainTerminal(Child.Master, Seen);
  }
  close(Child.Master);
  return Result;
}

}  // namespace

// The status is 0 even when the program failed; the third number tells that. MeasureGenrunProcess
// scans these fields in this order.
int PrintGenrunProcess(const std::string& Genrun, const std::string& Program) {
  const ProcessResult Result = RunGenrunProcess(Genrun, Program);
  std::printf("%.6f %ld %d\n", Result.Seconds, Result.PeakKilobytes, Result.Ended ? 1 : 0);
  return 0;
}

ProcessResult MeasureGenrunProcess(const std::string& Bench, const std::string& Genrun, const std::string& Program) {
  ProcessResult Result;
  const std::string Command = "'" + Bench + "' " + PeakOption + " '" + Genrun + "' " + Program;
  std::fflush(stdout);
  FILE* Pipe = ::popen(Command.c_str(), "r");
  if (!Pipe) return Result;
  int Ended = 0;
  if (std::fscanf(Pipe, "%lf %ld %d", &Result.Seconds, &Result.PeakKilobytes, &Ended) == 3) Result.Ended = Ended == 1;
  ::pclose(Pipe);
  return Result;
}

void WriteProgram(const std::string& Name, const std::vector<std::string>& Lines) {
  std::ofstream File(Name, std::ios::binary | std::ios::trunc);
  for (const std::string& Line : Lines) File << Line << "\r\n";
  // Flushing here brings out a write error, such as a full disk, that the destructor would
  // swallow.
  if (!File.flush()) {
    std::perror(Name.c_str());
    std::exit(1);
  }
}

}  // namespace bench
