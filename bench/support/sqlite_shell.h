// The sqlite3 shell as the benches run it: a script on its standard input,
// its standard output kept, and the times its .timer prints read back.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Whether the shell is on the PATH.
bool HaveSqliteShell();
struct SqliteRun {
  std::string Output;
  double Seconds = 0;  // from the shell's start to its end
};

// Runs `sqlite3 Database` in the current folder with Script as its input and
// gives what it printed; a shell that fails ends the bench, saying so.
SqliteRun RunSqliteShellTimed(const std::string& Database, const std::string& Script);
std::string RunSqliteShell(const std::string& Database, const std::string& Script);
// The "real" seconds of each "Run Time:" line .timer on printed, in order.
std::vector<double> TimerSeconds(const std::string& Output);
// The lines of Output that are not .timer's.
std::vector<std::string> ResultLines(const std::string& Output);

}  // namespace bench
