// The command prompt: genrun with no program, on a terminal. The full
// screen takes stream output; ". " on the line after it asks for one
// command a line (Screen::EditCommandLine), which Enter runs as the
// executor runs a typed command (Executor::RunTyped). An error shows its
// message and the line, and the prompt comes again; an error in a program
// that DO ran is the dialogue, as in any program, and Cancel there comes
// back to the prompt, as CANCEL does. Esc inside a long command stops it
// with "*** INTERRUPTED ***". Up and Down recall the lines run before, from
// the history file too.
#pragma once

#include "runner/command_history.h"
#include "runner/session.h"

namespace runner {

// Returns the exit status when QUIT (in a program, too) or Ctrl-D on an empty
// line ends the prompt: 0.
int RunCommandPrompt(Session& S, CommandHistory& History);

}  // namespace runner
