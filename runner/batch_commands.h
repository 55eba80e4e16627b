// Commands run without a terminal (genrun -c, genrun --commands): one after
// the other, as the command prompt runs them, with stream output on
// standard output. The first error stops the run; what was saved before it
// stays, made durable.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// Runs Commands (Line: each one's place, for the message) in S, whose
// options say there is no terminal. SourceName names where they came from in
// the message of an error ("-c", the file, "-"). Returns how the run ended:
// status 0 after the last command, QUIT or CANCEL; status 1 and the message
// for standard error, "FILE:LINE: message" (FILE the program's when the
// error was in one that DO ran), after the first error. A write to Out that
// fails stops the commands too: the caller finds it on Out and says so.
RunEnded RunWithoutTerminal(Session& S, std::span<const language::Command> Commands, const std::string& SourceName,
                            std::ostream& Out);

}  // namespace runner
