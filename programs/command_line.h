// The command line of both programs, read in the GNU manner: long options
// only ("--answers FILE" or "--answers=FILE", unique abbreviations, "--" ends
// the options), no arguments besides them. --help and --version are answered
// here; anything else wrong gets one line on standard error and exit status 2,
// before the terminal is touched.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/exit_status.h"

namespace programs {

struct OptionSpec {
  std::string Name;          // without the leading "--"
  std::string ArgumentName;  // shown in the help; empty when the option takes no argument
  std::string Help;          // for --help; '\n' starts a further line of it
};

struct ProgramSpec {
  std::string Name;                 // for --version
  std::string Summary;              // what the program does, for --help
  std::vector<OptionSpec> Options;  // --help and --version come on their own
  std::string Epilogue;             // environment and exit status, for --help
};

// The options given: for each, the value of its last appearance (empty for
// one that takes no argument).
struct GivenOptions {
  std::map<std::string, std::string> Values;
  bool Has(const std::string& Name) const { return Values.count(Name) != 0; }
  std::string Value(const std::string& Name) const { return Has(Name) ? Values.at(Name) : std::string(); }
};

// Reads the command line. Returns true when the program is to run with
// Given; otherwise it has answered --help or --version (ExitStatus 0) or
// refused the command line (ExitStatus 2).
bool ReadCommandLine(int ArgumentCount, char** Arguments, const ProgramSpec& Program, GivenOptions& Given,
                     int& ExitStatus);

// A wrong command line found by the program itself, e.g. two options that
// exclude each other: one line on standard error pointing to --help. Returns 2.
// A wrong command line or environment ends with the status of terminal
// trouble: either way the program could not start its work.
inline constexpr int ExitWrongCommandLine = platform::ExitTerminalTrouble;

int RefuseCommandLine(const std::string& Problem);

// One line on standard error, after the program's name.
void Complain(const std::string& Message);

}  // namespace programs
