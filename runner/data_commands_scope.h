// The records a LIST, DISPLAY, COUNT, LOCATE or REPLACE takes: its scope
// (ALL, REST, NEXT n, RECORD n), FOR and WHILE, in master order under the
// filter; and those commands themselves.
#pragma once

#include <functional>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// What a command with no scope of its own takes: every record from the top
// (LIST, COUNT, LOCATE) or the current one (DISPLAY, REPLACE); the latter
// take ALL when a FOR is given and REST when a WHILE is.
enum class DefaultScope { All, Current };

// Visits the records of the scope, each made current first. Visit returns
// false to stop on its record. NEXT n counts only records the filter lets
// through and leaves the pointer on the last one it took; ALL and REST leave
// it past the end. Gives true when the walk ran past the last record.
bool WalkScope(Session& S, const language::Scope& Which, DefaultScope Default, const std::function<bool()>& Visit);

void ListRecords(Session& S, const language::Command& C);  // LIST and DISPLAY
void CountRecords(Session& S, const language::Command& C);
void Locate(Session& S, const language::Command& C);
void Continue(Session& S);

}  // namespace runner
