// genrun's side of the benches against the sqlite3 shell: programs run by
// genrun's runtime as genrun runs them (the executor, the terminal backend
// on a pseudo-terminal, the screen brought up to date and Esc looked for),
// each timed inside the process so that the start of the process and the
// programs that set the table up are not counted; and genrun itself run as
// a process, for its peak memory.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Each of Repeats runs is BeforeEach, then Setup, then Timed, which alone is
// timed (the best run counts); Timed is read once, before the first run.
struct TimedJob {
  std::string Setup;  // a program; empty for none
  std::string Timed;
  std::string Check;  // a program run after the last run, untimed; empty for none
  int Repeats = 1;
  std::function<void()> BeforeEach;  // in the runtime's process: files made or removed
};

struct JobResult {
  double ReadSeconds = -1;  // reading the timed program, before its first run
  double Seconds = -1;      // its best run; -1 when the job failed
  double K = -1;            // the memory variable K after the job (COUNT ... TO K)
};

// Runs the jobs one after another in one run of the runtime, in a child on a
// new pseudo-terminal, in the current folder; TO PRINT goes to Printer.
std::vector<JobResult> RunTimedJobs(const std::vector<TimedJob>& Jobs, const std::string& Printer);

struct ProcessResult {
  double Seconds = -1;
  long PeakKilobytes = -1;  // the largest resident set the process had
  bool Ended = false;       // exited with status 0
};

// Runs `Genrun Program` on a new pseudo-terminal in the current folder until
// it ends. A child's peak counts what it had from its parent before its exec,
// so that this is run by a fresh process, small: MeasureGenrunProcess starts
// Bench (the bench's own program) as `Bench --peak Genrun Program`, whose
// main calls PrintGenrunProcess.
ProcessResult MeasureGenrunProcess(const std::string& Bench, const std::string& Genrun, const std::string& Program);
int PrintGenrunProcess(const std::string& Genrun, const std::string& Program);
inline constexpr const char* PeakOption = "--peak";

// Writes a program file: Lines, each ended by CR LF as the generated programs are.
void WriteProgram(const std::string& Name, const std::vector<std::string>& Lines);

}  // namespace bench
