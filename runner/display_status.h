// DISPLAY STATUS (LIST STATUS): the open table and its alias, each open
// index with its key (the master first), the filter, where TO PRINT goes,
// then every setting that has a state to show, in the family's manner
// ("BELL       - ON"), three a line in the order of their names. Stream
// output, as LIST's.
#pragma once

#include "language/command.h"
#include "runner/session.h"

namespace runner {

void DisplayStatus(Session& S, const language::Command& C);

}  // namespace runner
