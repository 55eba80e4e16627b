/*
 * Lists the lines of a program that cannot run, runs given commands on a headless backend, or
 * takes the terminal for a program or the command prompt. main settles the options, the program's
 * file, CONFIG.DB and the printer in that order, and a refusal returns its status before a Session
 * is built. Both ways of running build the Session from the same RunOptions, reset its display and
 * then apply the configuration. A message about how the run ended goes to standard error only
 * after standard output is finished or the terminal is given back.
 */
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "language/program.h"
#include "language/program_check.h"
#include "platform/exit_status.h"
#include "platform/file_lookup.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/pc.h"
#include "platform/terminal.h"
#include "programs/command_line.h"
#include "programs/encoding_option.h"
#include "runner/batch_commands.h"
#include "runner/command_prompt.h"
#include "runner/config_file.h"
#include "runner/executor.h"
#include "runner/printer.h"
#include "runner/session.h"

namespace {

// The last two entries name the argument and make it optional, so a missing PROGRAM gets past
// ReadCommandLine and main chooses between the prompt and a refusal.
const programs::ProgramDescription Genrun = {
    "genrun",
    "Runs a program written by GENFORM, and the programs it calls, on the 80 x 25\n"
    "screen: DO PROGRAM as dBXL or Quicksilver would (\".PRG\" is added when PROGRAM\n"
    "has no extension). With --check it only reads them and lists each line that\n"
    "cannot run. With no PROGRAM it opens the command prompt, one command a line\n"
    "(Up and Down recall the lines run before; QUIT or Ctrl-D ends it). With -c or\n"
    "--commands it runs commands without a terminal, their output on standard\n"
    "output.",
    {
        {"check", "", "read PROGRAM and every program it runs with DO, run\nnothing, list each line that cannot run"},
        {"command", "COMMAND",
         "run COMMAND without a terminal, as the prompt would;\nrepeatable, run in the order given", 'c'},
        {"commands", "FILE", "run the commands of FILE (- : standard input), one a\nline, without a terminal"},
        {"printer", "FILE|'|COMMAND'",
         "where TO PRINT goes: appended to FILE, or piped to\nCOMMAND (default: the file PRINT.TXT)"},
        {"encoding", "NAME",
         "how the program files are read: cp437, utf-8 or auto\n(utf-8 for a UTF-8 file of code page 437 "
         "characters,\nelse cp437; the default)"},
    },
    "Environment:\n"
    "  GENFORM_DELAY_SCALE  multiplies every timed pause (SLEEP) and tone (0: instant)\n"
    "  ESCDELAY             milliseconds after which a lone Esc is Esc (default 25)\n"
    "  NO_COLOR             set and not empty: the monochrome display, no colours\n"
    "  XDG_STATE_HOME       the prompt's history is $XDG_STATE_HOME/genrun/history\n"
    "                       (else ~/.local/state/genrun/history)\n"
    "\n"
    "Exit status: 0 a normal end (the first program returned, QUIT, Ctrl-D at\n"
    "the prompt, the last command of -c or --commands run), or --check found\n"
    "nothing; 1 the run was cancelled after a run-time error, a command of -c or\n"
    "--commands failed (\"genrun: FILE:LINE: message\" on standard error, the\n"
    "later ones not run), --check listed lines, or standard output could not be\n"
    "written; 2 a wrong command line, a program or a commands file that cannot be\n"
    "found or read, a CONFIG.DB value that cannot be set, a printer file that is\n"
    "a folder or in a folder that does not exist, or terminal trouble (not a\n"
    "terminal, TERM=dumb, the terminal lost); 128 + n ended by signal n.\n"
    "\n"
    "Settings: CONFIG.DB in the current directory, one NAME = VALUE a line\n"
    "(CONFIRM = ON, DATE = BRITISH, ...: see the manual).\n",
    "PROGRAM",
    true,
};

// The commands of -c (each one's place its count among them) or of
// --commands FILE, read as a program file is, in the encoding --encoding
// says. Throws the file's error.
struct GivenCommands {
  std::string SourceName;  // for the message of an error: "-c", the file, "-"
  // In the order they run; each Line is the number an error message gives after SourceName.
  std::vector<language::Command> Commands;
};

// Looks at -c first and at --commands only without it; main has already refused the two together,
// so no given source is passed over.
GivenCommands ReadGivenCommands(const programs::GivenOptions& Given, platform::TextEncoding Encoding) {
  GivenCommands Read;
  if (Given.Has("command")) {
    Read.SourceName = "-c";
    int Count = 0;
    for (const std::string& Text : Given.AllValues("command")) {
      // Counts the -c options, not the commands: all that is read from one value shares its
      // number. With -c "USE STOCK" -c "LIST", an error in LIST is reported at 2.
      ++Count;
      const auto Program = language::ReadProgramBytes(Text, Read.SourceName, Encoding);
      for (language::Command C : Program->Commands) {
        C.Line = Count;
        Read.Commands.push_back(std::move(C));
      }
    }
    return Read;
  }
  Read.SourceName = Given.Value("commands");
  if (Read.SourceName == "-") {
    // Taken byte for byte, white space and line ends included, and to the end of the input before
    // the first command runs.
    std::string Bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad()) throw std::runtime_error("standard input cannot be read");
    Read.Commands = language::ReadProgramBytes(Bytes, Read.SourceName, Encoding)->Commands;
  } else {
    Read.Commands = language::ReadProgram(Read.SourceName, Encoding)->Commands;
  }
  return Read;
}

// genrun -c, --commands: on the headless backend, stream output on standard output.
int RunGivenCommands(const programs::GivenOptions& Given, runner::RunOptions Options,
                     const std::optional<runner::ConfigFile>& Config) {
  // All the commands are read before the first one runs, so a source that cannot be read ends with
  // status 2 and nothing done.
  GivenCommands Read;
  try {
    Read = ReadGivenCommands(Given, Options.Encoding);
  } catch (const std::exception& Error) {
    programs::Complain(std::string("commands cannot be read: ") + Error.what());
    return programs::ExitWrongCommandLine;
  }
  // A reader of standard output that goes away is a failed write, said as one.
  std::signal(SIGPIPE, SIG_IGN);
  // Static, so that the installed backend outlives this call.
  static platform::HeadlessBackend Headless;
  platform::Install(Headless);
  // Options is this function's own copy, and the change has to come before the Session is built
  // from it.
  Options.Terminal = false;
  auto Run = std::make_unique<runner::Session>(Options);
  // The reset comes before ApplyConfig, so that the settings of CONFIG.DB are laid over the
  // starting state; main keeps the same order on a terminal.
  Run->Display.Reset();
  if (Config) runner::ApplyConfig(*Run, *Config);
  const runner::RunEnded End = runner::RunWithoutTerminal(*Run, Read.Commands, Read.SourceName, std::cout);
  // Finished before the message is written, so that what the commands printed comes out ahead of
  // the error that stopped them.
  const bool Written = platform::FinishStandardOutput();
  if (!End.Message.empty()) programs::Complain(End.Message);
  // The run's own failure decides the status first. A failed write counts when the run ended with
  // 0, and turns that into ExitErrorStop.
  if (End.Status != 0) return End.Status;
  return Written ? platform::ExitNormal : platform::ExitErrorStop;
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  programs::GivenOptions Given;
  int Status = 0;
  if (!programs::ReadCommandLine(ArgumentCount, Arguments, Genrun, Given, Status)) return Status;

  runner::RunOptions Options;
  if (!programs::ReadEncodingOptions(Given, Options.Encoding, Status)) return Status;
  if (Given.Has("printer")) {
    Options.Printer = Given.Value("printer");
    // An empty value names no file and a lone "|" names no command. Without the option,
    // Options.Printer keeps its default.
    if (Options.Printer.empty() || Options.Printer == "|")
      return programs::RefuseCommandLine("option '--printer' needs a file or '|COMMAND'");
  }

  // Being given is what counts, not the content: -c with an empty value still chooses the run
  // without a terminal.
  const bool GivesCommands = Given.Has("command") || Given.Has("commands");
  if (Given.Has("command") && Given.Has("commands"))
    return programs::RefuseCommandLine("options '-c' and '--commands' cannot be used together");
  // With both --check and PROGRAM present the message names --check: "genrun --check MENU -c QUIT"
  // is told that option '--check' cannot be given with -c.
  if (GivesCommands && (Given.Has("check") || !Given.Argument.empty()))
    return programs::RefuseCommandLine(std::string(Given.Has("check") ? "option '--check'" : "PROGRAM") +
                                       " cannot be given with " + (Given.Has("command") ? "-c" : "--commands"));
  // No program on a terminal is the command prompt; without one, nobody could type at it.
  const bool Prompting = !GivesCommands && Given.Argument.empty();
  // One redirected end is enough for the refusal, so "genrun < FILE" does not open the prompt.
  // --check without a program is refused here too, even on a terminal.
  if (Prompting && (Given.Has("check") || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)))
    return programs::RefuseCommandLine("PROGRAM missing");

  // Exactly one of GivesCommands, Prompting and RunsProgram holds: "genrun -c QUIT" sets the
  // first, plain "genrun" the second, "genrun MENU" the third.
  const bool RunsProgram = !GivesCommands && !Prompting;
  const std::string Wanted = language::ProgramFileName(Given.Argument);
  // Once the next check is passed, Found holds a file exactly when RunsProgram is true; each
  // *Found below relies on that.
  const auto Found = RunsProgram ? platform::FindFile(Wanted) : std::optional<std::string>();
  if (RunsProgram && !Found) {
    programs::Complain("program " + programs::Quoted(Wanted) + " not found");
    return programs::ExitWrongCommandLine;
  }

  // Returns before CONFIG.DB and the printer are looked at, so a wrong value there does not keep a
  // program from being checked.
  if (RunsProgram && Given.Has("check")) {
    // With the signal ignored, a reader that goes away makes the write fail, which
    // FinishStandardOutput turns into an error status below.
    std::signal(SIGPIPE, SIG_IGN);
    int Listed = 0;
    try {
      Listed = language::CheckPrograms(*Found, Options.Encoding, std::cout);
    } catch (const std::exception& Error) {
      programs::Complain(std::string("program cannot be read: ") + Error.what());
      return programs::ExitWrongCommandLine;
    }
    if (!platform::FinishStandardOutput()) return platform::ExitErrorStop;
    return Listed > 0 ? platform::ExitErrorStop : platform::ExitNormal;
  }

  // CONFIG.DB and the printer are checked before the terminal is taken, so
  // that a wrong one is one line on standard error, not a surprise after
  // every question of the print program.
  std::optional<runner::ConfigFile> Config;
  // Reached by the prompt, a program and given commands alike.
  try {
    Config = runner::ReadConfigFile();
  } catch (const runner::ConfigError& Wrong) {
    programs::Complain(Wrong.what());
    return programs::ExitWrongCommandLine;
  }
  std::string PrinterGiven = "printer " + programs::Quoted(Options.Printer);
  if (Config) {
    for (const std::string& Warning : Config->Warnings) programs::Complain(Warning);
    // The command line wins over the file.
    if (Config->Printer && !Given.Has("printer")) {
      Options.Printer = *Config->Printer;
      PrinterGiven = Config->Name + ":" + std::to_string(Config->PrinterLine) + ": PRINTER = " + Options.Printer;
    }
  }
  // Asked after the file's printer has had its turn, so that the one checked is the one the
  // Session gets. An empty Problem lets the run go on.
  if (const std::string Problem = runner::PrinterFileProblem(Options.Printer); !Problem.empty()) {
    programs::Complain(PrinterGiven + ": " + Problem);
    return programs::ExitWrongCommandLine;
  }

  // Config goes along because only its warnings and printer have been used so far; the rest needs
  // a Session to be applied to.
  if (GivesCommands) return RunGivenCommands(Given, Options, Config);

  // The first program is read before the terminal is taken, so that one
  // that cannot be read is one line on standard error.
  auto Run = std::make_unique<runner::Session>(Options);
  // At the prompt Found is empty and nothing is loaded.
  try {
    if (Found) Run->LoadProgram(*Found);
  } catch (const std::exception& Error) {
    programs::Complain(std::string("program cannot be read: ") + Error.what());
    return programs::ExitWrongCommandLine;
  }
  // Carries the message out of the terminal run, to be written once the terminal is given back.
  std::string Failure;
  const int Result = platform::RunOnTerminal([&] {
    // The display kind (monochrome under NO_COLOR) decides the cursor's
    // shapes in a GET, as it does in GENFORM's fields.
    console::DetectDisplay();
    // The screen as a run starts: cleared, light grey on black, the cursor at 0,0.
    Run->Display.Reset();
    if (Config) runner::ApplyConfig(*Run, *Config);
    if (Prompting) {
      runner::CommandHistory History(runner::HistoryFileName());
      return runner::RunCommandPrompt(*Run, History);
    }
    runner::Executor Executor(*Run);
    // A run that stops before RunProgram returns arrives here as a RunEnded, whose status becomes
    // the program's.
    try {
      Executor.RunProgram(*Found);
    } catch (const runner::RunEnded& End) {
      Failure = End.Message;
      return End.Status;
    }
    return platform::ExitNormal;
  });
  if (!Failure.empty()) programs::Complain(Failure);
  // Told after a cancelled run as well, since jobs done before the error have gone out. Two jobs
  // with the printer "|lpr" give "2 print jobs went to the command lpr".
  if (const int Jobs = Run->PrintJobsDone; Jobs > 0) {
    const std::string& Printer = Run->Options.Printer;
    programs::Complain(std::to_string(Jobs) + (Jobs == 1 ? " print job went to " : " print jobs went to ") +
                       (Printer[0] == '|' ? "the command " + Printer.substr(1) : "the file " + Printer));
  }
  return Result;
}
