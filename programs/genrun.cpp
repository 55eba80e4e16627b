#include <csignal>
#include <iostream>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/exit_status.h"
#include "platform/file_lookup.h"
#include "platform/messages.h"
#include "platform/terminal.h"
#include "programs/command_line.h"
#include "programs/encoding_option.h"
#include "runner/check.h"
#include "runner/executor.h"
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
    "or terminal trouble (not a terminal, TERM=dumb, the terminal lost); 128 + n\n"
    "ended by signal n.\n",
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
  return Result;
}
