// What each verb does when it runs: one row per verb, as the reader has one
// per verb for its words and what follows them (language::VerbSyntaxes).
// The rows stand beside their run functions, a part for each subject
// (session_commands.cpp, screen_commands.cpp, data_commands.cpp, browse.cpp); RunOf
// finds a verb's row among them. The verbs of the flow of control have no
// run function: the executor runs them itself.
#pragma once

#include <span>
#include <vector>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

struct CommandRun {
  enum Traits : unsigned {
    None = 0,
    // May run for seconds over a table or a file: the screen is brought up
    // to date first, so that the notice a program writes just before one
    // ("PLEASE WAIT.....") is seen while the work goes on.
    TakesLong = 1 << 0,
    AsksQuestion = 1 << 1,  // waits for the user: every save made durable first
    SavesAfter = 1 << 2,    // its end is a save (READ: the edits of its GETs on fields)
    // Draws on the screen or waits for a key: a run without a terminal
    // (genrun -c, --commands) refuses it, "needs a terminal".
    NeedsTerminal = 1 << 3,
  };
  language::Verb Kind;
  void (*Run)(Session& S, const language::Command& C);  // nullptr: the executor's own
  unsigned Has = None;
  constexpr bool Is(Traits Trait) const { return (Has & Trait) != 0; }
};

// The parts, one for each subject.
std::span<const CommandRun> SessionCommandRuns();
std::span<const CommandRun> ScreenCommandRuns();
std::span<const CommandRun> DataCommandRuns();
std::span<const CommandRun> CopyCommandRuns();        // COPY TO, COPY STRUCTURE, LIST STRUCTURE
std::span<const CommandRun> AppendFromCommandRuns();  // APPEND FROM
std::span<const CommandRun> BrowseCommandRuns();      // BROWSE

// Every row of every part, the executor's own first.
std::vector<CommandRun> AllCommandRuns();
const CommandRun& RunOf(language::Verb Kind);

// Runs a command that is not the executor's own, with what its row's traits
// ask for before and after. Throws language::LanguageError (or the screen's,
// the table's, a file's error) when it cannot be carried out.
void RunCommand(Session& S, const language::Command& C);

}  // namespace runner
