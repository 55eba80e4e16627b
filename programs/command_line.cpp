#include "programs/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>

namespace programs {

namespace {

constexpr int FirstOptionCode = 256;  // option codes above every character, so none is mistaken for a short option

const char* InvokedAs() { return program_invocation_short_name; }

std::vector<OptionSpec> AllOptions(const ProgramSpec& Program) {
  std::vector<OptionSpec> All = Program.Options;
  All.push_back({"help", "", "show this help and exit"});
  All.push_back({"version", "", "show the version and exit"});
  return All;
}

void PrintHelp(const ProgramSpec& Program, const std::vector<OptionSpec>& Options) {
  std::printf("Usage: %s [OPTION]...\n%s\n\nOptions:\n", InvokedAs(), Program.Summary.c_str());
  constexpr size_t HelpColumn = 26;
  for (const OptionSpec& Option : Options) {
    std::string Left = "  --" + Option.Name + (Option.ArgumentName.empty() ? "" : "=" + Option.ArgumentName);
    Left += Left.size() + 2 <= HelpColumn ? std::string(HelpColumn - Left.size(), ' ')
                                          : "\n" + std::string(HelpColumn, ' ');
    std::string Help = Option.Help;
    for (size_t At = Help.find('\n'); At != std::string::npos; At = Help.find('\n', At + 1 + HelpColumn))
      Help.insert(At + 1, HelpColumn, ' ');
    std::printf("%s%s\n", Left.c_str(), Help.c_str());
  }
  if (!Program.Epilogue.empty()) std::printf("\n%s", Program.Epilogue.c_str());
}

}  // namespace

void Complain(const std::string& Message) { std::fprintf(stderr, "%s: %s\n", InvokedAs(), Message.c_str()); }

int RefuseCommandLine(const std::string& Problem) {
  Complain(Problem + "; try '" + InvokedAs() + " --help'");
  return ExitWrongCommandLine;
}

bool ReadCommandLine(int ArgumentCount, char** Arguments, const ProgramSpec& Program, GivenOptions& Given,
                     int& ExitStatus) {
  const std::vector<OptionSpec> Options = AllOptions(Program);
  std::vector<option> Table;
  for (size_t I = 0; I < Options.size(); ++I)
    Table.push_back({Options[I].Name.c_str(), Options[I].ArgumentName.empty() ? no_argument : required_argument,
                     nullptr, FirstOptionCode + static_cast<int>(I)});
  Table.push_back({nullptr, 0, nullptr, 0});

  // getopt_long keeps quiet (":" and opterr), so that every complaint is one line of ours.
  opterr = 0;
  optind = 1;
  for (;;) {
    const int Code = getopt_long(ArgumentCount, Arguments, ":", Table.data(), nullptr);
    if (Code == -1) break;
    const std::string Seen = Arguments[optind - 1];
    if (Code == ':') {
      ExitStatus = RefuseCommandLine("option '--" + Options[static_cast<size_t>(optopt - FirstOptionCode)].Name +
                                     "' needs an argument");
      return false;
    }
    if (Code == '?') {
      if (optopt >= FirstOptionCode)
        ExitStatus = RefuseCommandLine("option '--" + Options[static_cast<size_t>(optopt - FirstOptionCode)].Name +
                                       "' takes no argument");
      else
        ExitStatus = RefuseCommandLine("unknown option '" +
                                       (optopt > 0 ? "-" + std::string(1, static_cast<char>(optopt)) : Seen) + "'");
      return false;
    }
    const OptionSpec& Option = Options[static_cast<size_t>(Code - FirstOptionCode)];
    Given.Values[Option.Name] = optarg ? optarg : "";
  }
  if (optind < ArgumentCount) {
    ExitStatus = RefuseCommandLine("unexpected argument '" + std::string(Arguments[optind]) + "'");
    return false;
  }
  // --help wins over --version, and both over everything else.
  if (Given.Has("help")) {
    PrintHelp(Program, Options);
    ExitStatus = 0;
    return false;
  }
  if (Given.Has("version")) {
    std::printf("%s %s\n", Program.Name.c_str(), GENFORM_VERSION);
    ExitStatus = 0;
    return false;
  }
  return true;
}

}  // namespace programs
