#include "runner/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"

extern char** environ;

namespace runner {

namespace {

// A job is written in pieces of this size, so that a long report is neither
// held in memory whole nor written a line at a time.
constexpr std::size_t WriteChunk = 64 * 1024;

// What the command wrote, for the message of its failure: its first line.
std::string FirstLineOf(int Descriptor) {
  std::string Text;
  if (::lseek(Descriptor, 0, SEEK_SET) != 0) return Text;
  char Buffer[512];
  const ssize_t Got = ::read(Descriptor, Buffer, sizeof Buffer);
  if (Got > 0) Text.assign(Buffer, static_cast<std::size_t>(Got));
  const std::size_t End = Text.find_first_of("\r\n");
  if (End != std::string::npos) Text.resize(End);
  return Text;
}

// A temporary file, already unlinked, for the command's output: a pipe would
// have to be read while the job is written, and the screen must not get it.
int AnonymousFile() {
  const char* Folder = std::getenv("TMPDIR");
  std::string Template = std::string(Folder && *Folder ? Folder : "/tmp") + "/genrun-printer-XXXXXX";
  const int Descriptor = ::mkostemp(Template.data(), O_CLOEXEC);
  if (Descriptor >= 0) ::unlink(Template.c_str());
  return Descriptor;
}

// The printer file takes record data, and the folder may be shared: a name
// that someone made a link to their victim (PRINT.TXT -> ~/.bashrc), or a FIFO
// or device standing there, must not get it. Only a plain file is appended
// to, and the link is not followed (O_NOFOLLOW). O_NONBLOCK keeps a FIFO
// that nothing reads from stopping genrun before it is refused.
int OpenPrinterFile(const std::string& Name) {
  const int Descriptor =
      ::open(Name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0666);
  if (Descriptor < 0 && errno == ELOOP)
    throw PrinterFailure("printer " + Name + ": a symbolic link; the printer file must be a plain file");
  if (Descriptor < 0) throw PrinterFailure("printer " + Name + ": " + std::strerror(errno));
  struct stat Facts {};
  if (::fstat(Descriptor, &Facts) != 0 || !S_ISREG(Facts.st_mode)) {
    ::close(Descriptor);
    throw PrinterFailure("printer " + Name + ": not a plain file; the printer file must be one");
  }
  ::fcntl(Descriptor, F_SETFL, O_APPEND);
  return Descriptor;
}

std::string StatusText(int Status) {
  if (WIFEXITED(Status)) return "exit status " + std::to_string(WEXITSTATUS(Status));
  if (WIFSIGNALED(Status)) return "signal " + std::to_string(WTERMSIG(Status));
  return "status " + std::to_string(Status);
}

}  // namespace

Printer::Printer(std::string Destination) : Target(std::move(Destination)) {
  if (Target.empty()) Target = DefaultPrinter;
}

Printer::~Printer() { Abandon(); }

bool Printer::IsCommand() const { return !Target.empty() && Target[0] == '|'; }

void Printer::BeginJob() {
  if (InJob()) EndJob();
  Pending.clear();
  FirstError.clear();
  if (!IsCommand()) {
    Job = OpenPrinterFile(Target);
    return;
  }
  const std::string CommandLine = Target.substr(1);
  if (CommandLine.find_first_not_of(" \t") == std::string::npos) throw PrinterFailure("printer command is empty");
  int Ends[2];
  if (::pipe2(Ends, O_CLOEXEC) != 0) throw PrinterFailure(std::string("printer pipe: ") + std::strerror(errno));
  const int Output = AnonymousFile();
  if (Output < 0) {
    const int Error = errno;
    ::close(Ends[0]);
    ::close(Ends[1]);
    throw PrinterFailure(std::string("printer command output: ") + std::strerror(Error));
  }
  posix_spawn_file_actions_t Actions;
  ::posix_spawn_file_actions_init(&Actions);
  ::posix_spawn_file_actions_adddup2(&Actions, Ends[0], 0);
  ::posix_spawn_file_actions_adddup2(&Actions, Output, 1);
  ::posix_spawn_file_actions_adddup2(&Actions, Output, 2);
  std::string Shell = "sh", Option = "-c", Line = CommandLine;
  char* Arguments[] = {Shell.data(), Option.data(), Line.data(), nullptr};
  // The command starts as a shell started anywhere would: with no signal
  // held back, and with SIGPIPE and SIGXFSZ, which genrun ignores so that it
  // can report the failed write, back at their default action (a pipeline
  // such as "pr | lp" relies on it).
  posix_spawnattr_t Attributes;
  ::posix_spawnattr_init(&Attributes);
  sigset_t Defaults, NoneHeld;
  sigemptyset(&Defaults);
  sigaddset(&Defaults, SIGPIPE);
  sigaddset(&Defaults, SIGXFSZ);
  sigemptyset(&NoneHeld);
  ::posix_spawnattr_setsigdefault(&Attributes, &Defaults);
  ::posix_spawnattr_setsigmask(&Attributes, &NoneHeld);
  ::posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t Child = -1;
  const int Error = ::posix_spawn(&Child, "/bin/sh", &Actions, &Attributes, Arguments, environ);
  ::posix_spawnattr_destroy(&Attributes);
  ::posix_spawn_file_actions_destroy(&Actions);
  ::close(Ends[0]);
  if (Error != 0) {
    ::close(Ends[1]);
    ::close(Output);
    throw PrinterFailure("printer command " + CommandLine + ": " + std::strerror(Error));
  }
  Job = Ends[1];
  Command = Child;
  CommandOutput = Output;
}

void Printer::WriteLine(const std::string& Cp437Line) {
  if (!InJob()) return;
  platform::AppendCp437AsUtf8(Cp437Line, Pending);
  Pending += '\n';
  if (Pending.size() >= WriteChunk) Flush();
}

void Printer::FormFeed() {
  if (!InJob()) return;
  Pending += '\f';
}

void Printer::Flush() {
  if (Pending.empty() || !FirstError.empty()) {
    Pending.clear();
    return;
  }
  // A command that stops reading must not end genrun by SIGPIPE: the signal
  // is held back while writing, and one it raised is taken off again.
  sigset_t PipeSignal, Previous;
  sigemptyset(&PipeSignal);
  sigaddset(&PipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &PipeSignal, &Previous);
  std::size_t Done = 0;
  while (Done < Pending.size()) {
    const ssize_t Wrote = ::write(Job, Pending.data() + Done, Pending.size() - Done);
    if (Wrote < 0 && errno == EINTR) continue;
    if (Wrote < 0) {
      FirstError = std::strerror(errno);
      if (errno == EPIPE && !sigismember(&Previous, SIGPIPE)) {
        const timespec NoWait{};
        ::sigtimedwait(&PipeSignal, nullptr, &NoWait);
      }
      break;
    }
    Done += static_cast<std::size_t>(Wrote);
  }
  ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
  Pending.clear();
}

void Printer::EndJob() {
  if (!InJob()) return;
  Pending += '\f';
  Flush();
  const int Descriptor = Job;
  Job = -1;
  const bool Closed = ::close(Descriptor) == 0;
  if (!Closed && FirstError.empty()) FirstError = std::strerror(errno);
  if (Command < 0) {
    if (!FirstError.empty()) throw PrinterFailure("printer " + Target + ": " + FirstError);
    return;
  }
  const pid_t Child = Command;
  Command = -1;
  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
  const std::string Said = FirstLineOf(CommandOutput);
  ::close(CommandOutput);
  CommandOutput = -1;
  // The command's status judges the job: one that chose to read only a part
  // (head -1) and ended well has done what it was asked.
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    throw PrinterFailure("printer command " + Target.substr(1) + " failed (" + StatusText(Status) + ")" +
                         (Said.empty() ? std::string() : ": " + Said));
}

void Printer::Abandon() noexcept {
  try {
    EndJob();
  } catch (...) {
  }
}

PrintJob::~PrintJob() {
  if (Out.InJob()) {
    try {
      Out.EndJob();
    } catch (...) {
    }
  }
}

void PrintJob::Finish() {
  Out.EndJob();
  if (Done) ++*Done;
}

std::string PrinterFileProblem(const std::string& Destination) {
  if (Destination.empty() || Destination[0] == '|') return {};
  struct stat Facts {};
  if (::stat(Destination.c_str(), &Facts) == 0 && S_ISDIR(Facts.st_mode)) return "a folder, not a file";
  const std::size_t Slash = Destination.find_last_of('/');
  if (Slash == std::string::npos) return {};
  const std::string Folder = Slash == 0 ? "/" : Destination.substr(0, Slash);
  if (::stat(Folder.c_str(), &Facts) != 0) return "the folder '" + Folder + "' does not exist";
  if (!S_ISDIR(Facts.st_mode)) return "'" + Folder + "' is not a folder";
  return {};
}

}  // namespace runner
