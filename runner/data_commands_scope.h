// The table commands that walk the records of a scope (LIST, DISPLAY, COUNT,
// LOCATE, CONTINUE), each pulling them from a RecordCursor.
#pragma once

#include "language/command.h"
#include "runner/session.h"

namespace runner {

void ListRecords(Session& S, const language::Command& C);  // LIST and DISPLAY
void CountRecords(Session& S, const language::Command& C);
void Locate(Session& S, const language::Command& C);
void Continue(Session& S);

}  // namespace runner
