/*
 * Feeds a script to the sqlite3 command and splits what comes back into timer figures and result
 * lines. The script passes through a file of fixed name in the current folder, so runs sharing a
 * folder must not overlap. TimerSeconds and ResultLines test for the same prefix, so a line of
 * output goes to exactly one of them.
 */
#include "bench/support/sqlite_shell.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/support/pty_child.h"

namespace bench {

namespace {

constexpr const char* TimerPrefix = "Run Time: real ";
constexpr const char* ScriptName = "SHELL.SQL";

}  // namespace

bool HaveSqliteShell() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

SqliteRun RunSqliteShellTimed(const std::string& Database, const std::string& Script) {
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the clock starts and the shell reads it.
  std::ofstream(ScriptName, std::ios::binary | std::ios::trunc) << Script;
  const double Start = MonotonicSeconds();
  // -bail: the first failing statement stops the shell with a status.
  const std::string Command = "sqlite3 -bail '" + Database + "' < " + ScriptName;
  std::string Output;
  FILE* Pipe = ::popen(Command.c_str(), "r");
  if (!Pipe) {
    std::perror("sqlite3");
    std::exit(1);
  }
  char Buffer[65536];
  std::size_t Count;
  while ((Count = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Output.append(Buffer, Count);
  // pclose waits for the shell to end, so its exit counts in the time.
  if (::pclose(Pipe) != 0) {
    std::fprintf(stderr, "sqlite3 failed on %s:\n%s\n", Database.c_str(), Output.c_str());
    std::exit(1);
  }
  const double Seconds = MonotonicSeconds() - Start;
  std::remove(ScriptName);
  return {Output, Seconds};
}

std::string RunSqliteShell(const std::string& Database, const std::string& Script) {
  return RunSqliteShellTimed(Database, Script).Output;
}

// atof stops where the number ends: "Run Time: real 0.012 user 0.010" gives 0.012.
std::vector<double> TimerSeconds(const std::string& Output) {
  std::vector<double> Seconds;
  std::istringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line))
    if (Line.rfind(TimerPrefix, 0) == 0)
      Seconds.push_back(std::atof(Line.c_str() + std::char_traits<char>::length(TimerPrefix)));
  return Seconds;
}

std::vector<std::string> ResultLines(const std::string& Output) {
  std::vector<std::string> Results;
  std::istringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line))
    if (Line.rfind(TimerPrefix, 0) != 0) Results.push_back(Line);
  return Results;
}

}  // namespace bench
