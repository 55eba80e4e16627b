/*
 * Reads a program's arguments against its own list of options, answers --help and --version, and
 * words the complaints about a wrong command line. ReadCommandLine builds one list from which the
 * getopt_long table, the messages and the help all come; an option's place in it gives its code,
 * and the code leads back to its description. Values gather in the caller's GivenOptions.
 * getopt_long keeps its state in globals, so two threads must not parse at once.
 */
#include "programs/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>

#include "platform/messages.h"

namespace programs {

namespace {

constexpr int FirstOptionCode = 256;  // option codes above every character, so none is mistaken for a short option

// Appended at the end, so the program's own options keep their places and come first in the help.
std::vector<OptionDescription> AllOptions(const ProgramDescription& Program) {
  std::vector<OptionDescription> All = Program.Options;
  // The short forms, as GNU tools have them.
  All.push_back({"help", "", "show this help and exit", 'h'});
  All.push_back({"version", "", "show the version and the licence and exit", 'V'});
  return All;
}

void PrintHelp(const ProgramDescription& Program, const std::vector<OptionDescription>& Options) {
  const std::string Argument = Program.ArgumentName.empty() ? ""
                               : Program.ArgumentOptional   ? " [" + Program.ArgumentName + "]"
                                                            : " " + Program.ArgumentName;
  std::printf("Usage: %s [OPTION]...%s\n%s\n\nOptions:\n", Program.Name.c_str(), Argument.c_str(),
              Program.Summary.c_str());
  constexpr size_t HelpColumn = 26;
  for (const OptionDescription& Option : Options) {
    std::string Left = (Option.Letter ? "  -" + std::string(1, Option.Letter) + ", --" : "  --") + Option.Name;
    if (!Option.ArgumentName.empty()) Left += "=" + Option.ArgumentName;
    // Help starts in column 26 after at least two blanks: "  -h, --help" has 12 characters and
    // gets 14 blanks, while a left part of 25 or more sends its help to the next line.
    Left += Left.size() + 2 <= HelpColumn ? std::string(HelpColumn - Left.size(), ' ')
                                          : "\n" + std::string(HelpColumn, ' ');
    std::string Help = Option.Help;
    // The search goes on behind the blanks just put in, so two line ends in a row are both found.
    for (size_t At = Help.find('\n'); At != std::string::npos; At = Help.find('\n', At + 1 + HelpColumn))
      Help.insert(At + 1, HelpColumn, ' ');
    std::printf("%s%s\n", Left.c_str(), Help.c_str());
  }
  // No line end is added here; the epilogue brings its own.
  if (!Program.Epilogue.empty()) std::printf("\n%s", Program.Epilogue.c_str());
}

// The answer to --help or --version is the program's whole work: a write
// that fails is an error like any other.
int AnsweredStatus() { return platform::FinishStandardOutput() ? 0 : platform::ExitErrorStop; }

}  // namespace

// The empty list is static because a reference to it is returned.
const std::vector<std::string>& GivenOptions::AllValues(const std::string& Name) const {
  static const std::vector<std::string> None;
  return Has(Name) ? Values.at(Name) : None;
}

std::string VersionText(const ProgramDescription& Program) {
  return Program.Name + " " + GENFORM_VERSION +
         "\n"
         "Copyright (c) 2026 the GENFORM authors\n"
         "License: MIT (see the file LICENSE); there is NO WARRANTY.\n";
}

std::string Quoted(const std::string& Value) { return "'" + platform::ShownValue(Value) + "'"; }

void Complain(const std::string& Message) { platform::Complain(Message); }

// The hint takes the name from platform::ProgramName(), so ReadCommandLine sets that before it
// parses.
int RefuseCommandLine(const std::string& Problem) {
  Complain(Problem + "; try '" + platform::ProgramName() + " --help'");
  return ExitWrongCommandLine;
}

// True means the program goes on, with ExitStatus untouched. False means it should end with
// ExitStatus, which is 0 after an answered --help; Given may then be partly filled.
bool ReadCommandLine(int ArgumentCount, char** Arguments, const ProgramDescription& Program, GivenOptions& Given,
                     int& ExitStatus) {
  platform::SetProgramName(Program.Name);
  // Table keeps pointers into these names, so the list must stay alive and unchanged until parsing
  // is over.
  const std::vector<OptionDescription> Options = AllOptions(Program);
  std::vector<option> Table;
  for (size_t I = 0; I < Options.size(); ++I)
    Table.push_back({Options[I].Name.c_str(), Options[I].ArgumentName.empty() ? no_argument : required_argument,
                     nullptr, FirstOptionCode + static_cast<int>(I)});
  Table.push_back({nullptr, 0, nullptr, 0});
  // A short form's letter is the code of its option, as a long name's is.
  auto CodeOf = [&Options](int Code) {
    // With three options of the program's own, --help has code 259, and 'h' becomes 259 too. A
    // code that matches no letter passes through, as -1 does at the end.
    for (size_t I = 0; I < Options.size(); ++I)
      if (Options[I].Letter != 0 && Options[I].Letter == Code) return FirstOptionCode + static_cast<int>(I);
    return Code;
  };
  // How a message names an option: as it was written, short or long.
  auto Named = [&Options](int Code, bool Short) {
    // Code must be an option's code, 256 or more: the index is not checked.
    const OptionDescription& Option = Options[static_cast<size_t>(Code - FirstOptionCode)];
    return Short ? "-" + std::string(1, Option.Letter) : "--" + Option.Name;
  };

  // getopt_long keeps quiet (":" and opterr), so that every complaint is one line of ours.
  opterr = 0;
  optind = 1;
  // The leading colon also makes a missing argument come back as ':' instead of '?'.
  std::string ShortOptions = ":";
  for (const OptionDescription& Option : Options)
    if (Option.Letter) ShortOptions += std::string(1, Option.Letter) + (Option.ArgumentName.empty() ? "" : ":");
  for (;;) {
    const int Code = CodeOf(getopt_long(ArgumentCount, Arguments, ShortOptions.c_str(), Table.data(), nullptr));
    if (Code == -1) break;
    const std::string Seen = Arguments[optind - 1];
    if (Code == ':') {
      // optopt holds the letter of a short option but the table's code of a long one, so 256 parts
      // the two.
      const bool Short = optopt < FirstOptionCode;
      ExitStatus =
          RefuseCommandLine("option '" + Named(Short ? CodeOf(optopt) : optopt, Short) + "' needs an argument");
      return false;
    }
    if (Code == '?') {
      // A known long option was given a value with '=' though it takes none. For an unknown long
      // name optopt is 0, and the word as typed is shown.
      if (optopt >= FirstOptionCode)
        ExitStatus = RefuseCommandLine("option '--" + Options[static_cast<size_t>(optopt - FirstOptionCode)].Name +
                                       "' takes no argument");
      else
        ExitStatus = RefuseCommandLine("unknown option " +
                                       Quoted(optopt > 0 ? "-" + std::string(1, static_cast<char>(optopt)) : Seen));
      return false;
    }
    const OptionDescription& Option = Options[static_cast<size_t>(Code - FirstOptionCode)];
    // Values of a repeated option are kept in the order given; an option without an argument adds
    // an empty string, which records that it was there.
    Given.Values[Option.Name].push_back(optarg ? optarg : "");
  }
  const int Taken = Program.ArgumentName.empty() ? 0 : 1;
  // optind is now the first argument that is no option. For "prog a b" with one argument allowed,
  // 1 + 1 < 3, so 'b' is refused.
  if (optind + Taken < ArgumentCount) {
    ExitStatus = RefuseCommandLine("unexpected argument " + Quoted(Arguments[optind + Taken]));
    return false;
  }
  if (Taken == 1 && optind < ArgumentCount) Given.Argument = Arguments[optind];
  // --help wins over --version, and both over everything else.
  if (Given.Has("help")) {
    PrintHelp(Program, Options);
    ExitStatus = AnsweredStatus();
    return false;
  }
  if (Given.Has("version")) {
    std::fputs(VersionText(Program).c_str(), stdout);
    ExitStatus = AnsweredStatus();
    return false;
  }
  // Checked after --help and --version, which need no argument.
  if (Taken == 1 && optind >= ArgumentCount && !Program.ArgumentOptional) {
    ExitStatus = RefuseCommandLine(Program.ArgumentName + " missing");
    return false;
  }
  return true;
}

}  // namespace programs
