// The printer of genrun: each print job (REPORT FORM or LABEL FORM ... TO
// PRINT, from its start to the end of that command) goes to one destination.
//   FILE       the job is appended to FILE as UTF-8 text (code page 437
//              converted), LF line ends, a form feed after the job.
//   |COMMAND   the job is piped, in the same form, to /bin/sh -c COMMAND; its
//              output is kept off the screen; a command that fails (exit
//              status other than 0, a signal) is a PrinterFailure naming it,
//              its status and the first line it wrote.
// The default is the file PRINT.TXT in the current directory.
#pragma once

#include <sys/types.h>
#include <stdexcept>
#include <string>

namespace runner {

inline constexpr const char* DefaultPrinter = "PRINT.TXT";

struct PrinterFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Printer {
 public:
  // Destination as --printer gives it: a file name, or '|' and a command.
  explicit Printer(std::string Destination = DefaultPrinter);
  ~Printer();  // ends an open job, keeping what it has
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void BeginJob();
  void WriteLine(const std::string& Cp437Line);
  void FormFeed();
  // Writes the closing form feed, then closes the file or waits for the
  // command. Failures are thrown; the job is over either way.
  void EndJob();
  bool InJob() const { return Job >= 0; }
  bool IsCommand() const;
  const std::string& Destination() const { return Target; }

 private:
  void Flush();
  void Abandon() noexcept;
  std::string Target;
  std::string Pending;     // bytes not yet written
  std::string FirstError;  // the first write failure of the job
  int Job = -1;            // the file, or the command's pipe
  pid_t Command = -1;
  int CommandOutput = -1;  // a temporary file holding what the command wrote
};

// Why a printer file cannot take the jobs, found as the run starts rather
// than after every question of the print program: the name is a folder, or
// its folder does not exist or is no folder; empty when none of these. A
// command is not looked at: it shows what it does when it runs.
std::string PrinterFileProblem(const std::string& Destination);

// A job for the length of one command: EndJob at Finish, or when the command
// ends by an exception, without throwing again. Finish counts the job in
// JobsDone, when given, which the run reports at its end.
class PrintJob {
 public:
  explicit PrintJob(Printer& Target, int* JobsDone = nullptr) : Out(Target), Done(JobsDone) { Out.BeginJob(); }
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  void Finish();

 private:
  Printer& Out;
  int* Done;
};

}  // namespace runner
