/*
 * Starts the tutorial: reads the command line, puts its one option into state shared with the
 * opening screens, and lets RunOnTerminal run the tutorial and give the exit status.
 */
#include "tutor/tutor.h"
#include "platform/terminal.h"
#include "programs/command_line.h"
#include "ui/opening_screens.h"

namespace {

const programs::ProgramDescription Tutor = {
    "tutor",
    "The tutorial of GENFORM: 38 pages on writing a screen file and answering the\n"
    "generator's questions, with a replay of its opening screens.",
    {
        {"quick", "", "replay the opening screens of page 11 at once,\nwithout their pauses"},
    },
    "Environment:\n"
    "  GENFORM_DELAY_SCALE  multiplies every timed pause and tone (0: instant)\n"
    "  ESCDELAY             milliseconds after which a lone Esc is Esc (default 25)\n"
    "  NO_COLOR             set and not empty: the monochrome display, no colours\n"
    "\n"
    "Exit status: 0 a normal end (the tutorial ended); 1 an error stop (an\n"
    "unexpected failure, standard output that cannot be written); 2 a wrong command\n"
    "line, or terminal trouble (not a terminal, TERM=dumb, the terminal lost);\n"
    "128 + n ended by signal n.\n",
};

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  programs::GivenOptions Given;
  int Status = 0;
  if (!programs::ReadCommandLine(ArgumentCount, Arguments, Tutor, Given, Status)) return Status;
  // RunTutor is handed over without arguments, so the option reaches the replay through what
  // Opening() returns. It has to be set before RunOnTerminal starts the tutorial, or the replay
  // would not know of it.
  ui::Opening().Instant = Given.Has("quick");
  return platform::RunOnTerminal(tutor::RunTutor);
}
