#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "generator/answers_template.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "platform/exit_status.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/temporary_files.h"
#include "platform/terminal.h"
#include "programs/command_line.h"
#include "programs/encoding_option.h"
#include "programs/source_date.h"

namespace {

const programs::ProgramDescription Genform = {
    "genform",
    "Writes the six dBASE programs of a data-entry system (menu, add, edit, delete,\n"
    "view, print) for a screen file painted in the current directory: typed in on\n"
    "the work screen, or without a terminal from an answers file.",
    {
        {"quick", "", "start at the work screen, without the opening screens"},
        {"encoding", "NAME",
         "how the screen file is read: cp437 (its bytes), utf-8\n"
         "(a file that is not UTF-8 of code page 437 characters\n"
         "is refused) or auto (utf-8 for such a file, else\n"
         "cp437; the default)"},
        {"answers", "FILE",
         "no terminal: take every answer from the TOML file FILE\n(at most 1 MiB) and write the programs"},
        {"template", "SCREENFILE",
         "print an answers file to fill in for SCREENFILE, named\nas it stands in the current directory"},
        {"create-files", "",
         "after the programs, also create the table, the report\n"
         "form and the label form they use, each only where no\n"
         "file of its name exists (listed on standard output)"},
    },
    "Environment:\n"
    "  GENFORM_DELAY_SCALE  multiplies every timed pause and tone (0: instant)\n"
    "  SOURCE_DATE_EPOCH    seconds since 1970 (UTC) for the date and time in line 3\n"
    "                       of every program, instead of the clock's\n"
    "  ESCDELAY             milliseconds after which a lone Esc is Esc (default 25)\n"
    "  NO_COLOR             set and not empty: the monochrome display, no colours\n"
    "\n"
    "Exit status: 0 a normal end (the programs or the template written); 1 an error\n"
    "stop (a file that cannot be used, read or written, an answers file that cannot\n"
    "be used, standard output that cannot be written, an unexpected failure), or a\n"
    "file of --create-files not made (the table refused for its field names or for\n"
    "want of a field, a failed write); 2 a wrong command line or SOURCE_DATE_EPOCH,\n"
    "or terminal trouble (not a terminal, TERM=dumb, the terminal lost); 128 + n\n"
    "ended by signal n.\n"
    "\n"
    "Every line on standard error starts with 'genform: '; the values it quotes are\n"
    "shown with controls escaped and cut after 80 characters.\n",
};

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  programs::GivenOptions Given;
  int Status = 0;
  if (!programs::ReadCommandLine(ArgumentCount, Arguments, Genform, Given, Status)) return Status;

  generator::RunSettings Options;
  Options.Quick = Given.Has("quick");
  if (!programs::ReadEncodingOptions(Given, Options.ScreenFileEncoding, Status)) return Status;
  std::string Problem;
  if (!programs::ReadSourceDate(Options.ProgramDate, Problem)) {
    programs::Complain(Problem);
    return programs::ExitWrongCommandLine;
  }
  if (Given.Has("answers") && Given.Has("template"))
    return programs::RefuseCommandLine("options '--answers' and '--template' cannot be used together");

  Options.CreateFiles = Given.Has("create-files");
  if (Options.CreateFiles && Given.Has("template"))
    return programs::RefuseCommandLine("options '--create-files' and '--template' cannot be used together");

  if (!Given.Has("answers") && !Given.Has("template")) {
    generator::SystemFilesReport Made;
    const int Ended = platform::RunOnTerminal([&Options, &Made] { return generator::RunGenform(Options, &Made); });
    // Told on the terminal given back, below the last screen, so that the
    // work screen's run looks the same with the option as without it.
    if (Ended != platform::ExitNormal) return Ended;
    const bool Told = generator::TellSystemFiles(Made, std::cout, std::cerr);
    return platform::FinishStandardOutput() && Told ? platform::ExitNormal : platform::ExitErrorStop;
  }

  // Without a terminal: the screen is kept in memory only, and nothing waits for a key.
  // A file-size limit or a closed standard output is a write that fails and is
  // reported (exit 1), not a signal that kills the run half way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // Ended by a signal, a run leaves no hidden half-written program behind.
  platform::RemoveTemporaryFilesOnEndingSignals();
  static platform::HeadlessBackend Headless;
  platform::Install(Headless);
  // The whole template fits the buffer, so that a standard output that
  // cannot take it fails at the one flush, which tells why.
  static char TemplateBuffer[1 << 16];
  if (Given.Has("template")) std::setvbuf(stdout, TemplateBuffer, _IOFBF, sizeof TemplateBuffer);
  int Result = platform::ExitErrorStop;
  try {
    Result = Given.Has("answers")
                 ? generator::RunBatch(Given.Value("answers"), Options, std::cout, std::cerr)
                 : generator::PrintAnswersTemplate(Given.Value("template"), Options, std::cout, std::cerr);
  } catch (const std::exception& Failure) {
    // Whatever escaped the run's own reports is still one line and an error stop.
    programs::Complain(Failure.what());
    return platform::ExitErrorStop;
  }
  if (!platform::FinishStandardOutput()) return platform::ExitErrorStop;
  return Result;
}
