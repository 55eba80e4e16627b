// The command line of every program of the project, read in the GNU manner:
// long options ("--answers FILE" or "--answers=FILE", unique abbreviations,
// "--" ends the options), no arguments besides them unless the program takes
// one (genrun's PROGRAM), and -h and -V for --help and --version. Those two
// are answered here (status 1 when standard output cannot take the answer);
// anything else wrong gets one line on standard error and exit status 2,
// before the terminal is touched. Every line on standard error starts with
// the program's name, and every value echoed in it is shown by
// platform::ShownValue (platform/messages.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/exit_status.h"

namespace programs {

struct OptionDescription {
  std::string Name;          // without the leading "--"
  std::string ArgumentName;  // shown in the help; empty when the option takes no argument
  std::string Help;          // for --help; '\n' starts a further line of it
  char Letter = 0;           // its short form ("-c COMMAND"), or none
};

struct ProgramDescription {
  std::string Name;                        // for --version and every line on standard error
  std::string Summary;                     // what the program does, for --help
  std::vector<OptionDescription> Options;  // --help and --version come on their own
  std::string Epilogue;                    // environment and exit status, for --help
  // The one argument besides the options the program needs, as the usage
  // names it ("PROGRAM"); empty when it takes none.
  std::string ArgumentName = {};
  // The argument may be left out: the program decides what that means.
  bool ArgumentOptional = false;
};

// The options given: for each, the value of every appearance in turn (empty
// for one that takes no argument). Value is the last one, which is the one
// that counts; a program checks every one all the same.
struct GivenOptions {
  std::map<std::string, std::vector<std::string>> Values;
  std::string Argument;  // the program's one argument (ProgramDescription::ArgumentName)
  bool Has(const std::string& Name) const { return Values.count(Name) != 0; }
  std::string Value(const std::string& Name) const { return Has(Name) ? Values.at(Name).back() : std::string(); }
  const std::vector<std::string>& AllValues(const std::string& Name) const;
};

// The lines --version prints: "NAME VERSION", the copyright and the licence.
std::string VersionText(const ProgramDescription& Program);

// Reads the command line, after making Program.Name the name on standard
// error. Returns true when the program is to run with Given; otherwise it has
// answered --help or --version (ExitStatus 0, or 1 when the answer could not
// be written) or refused the command line (ExitStatus 2).
bool ReadCommandLine(int ArgumentCount, char** Arguments, const ProgramDescription& Program, GivenOptions& Given,
                     int& ExitStatus);

// A wrong command line found by the program itself, e.g. two options that
// exclude each other: one line on standard error pointing to --help (values
// in Problem shown by platform::ShownValue). Returns 2.
// A wrong command line or environment ends with the status of terminal
// trouble: either way the program could not start its work.
inline constexpr int ExitWrongCommandLine = platform::ExitTerminalTrouble;

int RefuseCommandLine(const std::string& Problem);

// A value of the command line or the environment as a message quotes it:
// 'VALUE', shown by platform::ShownValue.
std::string Quoted(const std::string& Value);

// One line on standard error, after the program's name (platform::Complain).
void Complain(const std::string& Message);

}  // namespace programs
