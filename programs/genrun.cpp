#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "platform/exit_status.h"
#include "platform/file_lookup.h"
#include "platform/messages.h"
#include "platform/terminal.h"
#include "programs/command_line.h"
#include "programs/encoding_option.h"
#include "runner/check.h"
#include "runner/config_file.h"
#include "runner/executor.h"
#include "runner/printer.h"
#include "runner/session.h"

namespace {

const programs::ProgramDescription Genrun = {
    "genrun",
    "Runs a program written by GENFORM, and the programs it calls, on the 80 x 25\n"
    "screen: DO PROGRAM as dBXL or Quicksilver would (\".PRG\" is added when PROGRAM\n"
    "has no extension). With --check it only reads them and lists each line that\n"
    "cannot run.",
    {
        {"check", "", "read PROGRAM and every program it runs with DO, run\nnothing, list each line that cannot run"},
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
    "\n"
    "Exit status: 0 a normal end (the first program returned, QUIT), or --check\n"
    "found nothing; 1 the run was cancelled after a run-time error, --check\n"
    "listed lines, or standard output could not be written (--help, --version,\n"
    "--check); 2 a wrong command line, a program that cannot be found or read,\n"
    "a CONFIG.DB value that cannot be set, a printer file that is a folder or\n"
    "in a folder that does not exist, or terminal trouble (not a terminal,\n"
    "TERM=dumb, the terminal lost); 128 + n ended by signal n.\n"
    "\n"
    "Settings: CONFIG.DB in the current directory, one NAME = VALUE a line\n"
    "(CONFIRM = ON, DATE = BRITISH, ...: see the manual).\n",
    "PROGRAM",
};

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  programs::GivenOptions Given;
  int Status = 0;
  if (!programs::ReadCommandLine(ArgumentCount, Arguments, Genrun, Given, Status)) return Status;

  runner::RunOptions Options;
  if (!programs::ReadEncodingOptions(Given, Options.Encoding, Status)) return Status;
  if (Given.Has("printer")) {
    Options.Printer = Given.Value("printer");
    if (Options.Printer.empty() || Options.Printer == "|")
      return programs::RefuseCommandLine("option '--printer' needs a file or '|COMMAND'");
  }

  const std::string Wanted = runner::ProgramFileName(Given.Argument);
  const auto Found = platform::FindFile(Wanted);
  if (!Found) {
    programs::Complain("program " + programs::Quoted(Wanted) + " not found");
    return programs::ExitWrongCommandLine;
  }

  if (Given.Has("check")) {
    std::signal(SIGPIPE, SIG_IGN);
    int Listed = 0;
    try {
      Listed = runner::CheckPrograms(*Found, Options.Encoding, std::cout);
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
  if (const std::string Problem = runner::PrinterFileProblem(Options.Printer); !Problem.empty()) {
    programs::Complain(PrinterGiven + ": " + Problem);
    return programs::ExitWrongCommandLine;
  }

  // The first program is read before the terminal is taken, so that one
  // that cannot be read is one line on standard error.
  auto Run = std::make_unique<runner::Session>(Options);
  try {
    Run->LoadProgram(*Found);
  } catch (const std::exception& Error) {
    programs::Complain(std::string("program cannot be read: ") + Error.what());
    return programs::ExitWrongCommandLine;
  }
  std::string Failure;
  const int Result = platform::RunOnTerminal([&] {
    // The display kind (monochrome under NO_COLOR) decides the cursor's
    // shapes in a GET, as it does in GENFORM's fields.
    console::DetectDisplay();
    // The screen as a run starts: cleared, light grey on black, the cursor at 0,0.
    Run->Display.Reset();
    if (Config) runner::ApplyConfig(*Run, *Config);
    runner::Executor Executor(*Run);
    try {
      Executor.RunProgram(*Found);
    } catch (const runner::RunEnded& End) {
      Failure = End.Message;
      return End.Status;
    }
    return platform::ExitNormal;
  });
  if (!Failure.empty()) programs::Complain(Failure);
  if (const int Jobs = Run->PrintJobsDone; Jobs > 0) {
    const std::string& Printer = Run->Options.Printer;
    programs::Complain(std::to_string(Jobs) + (Jobs == 1 ? " print job went to " : " print jobs went to ") +
                       (Printer[0] == '|' ? "the command " + Printer.substr(1) : "the file " + Printer));
  }
  return Result;
}
