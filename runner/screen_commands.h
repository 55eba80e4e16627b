// The commands that work the screen and the keyboard: @ SAY/GET/TO/CLEAR,
// CLEAR, READ, WAIT, ?, ??, ACCEPT, INPUT, SLEEP and the windows.
#pragma once

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// Throws language::LanguageError when the command cannot be carried out.
void RunScreenCommand(Session& S, const language::Command& C);
// CLEAR ALL's part on the screen: every window closed, pending GETs dropped.
void ClearScreenState(Session& S);

}  // namespace runner
