// What GENFORM warns of after writing a system that may not run as the user
// expects: the programs are the ones asked for, so the run still ends with
// status 0, but the user learns before the first run what will fail there.
#pragma once

#include <string>
#include <vector>

#include "generator/run_state.h"

namespace generator {

// Before the programs are written: programs of the system's names that
// were written for another database (two screen files beginning with the
// same four letters), which the run is about to replace; one line, empty
// when there are none. The header comment of each program names its database.
std::string ReplacedProgramsWarning(const RunState& State);

// After they are written: each line of the six programs that genrun --check
// lists, the lines the user's answers break.
std::vector<std::string> ProgramLineWarnings(const RunState& State);

// For --create-files: the index key when it is no expression over the
// table's fields (the programs' INDEX ON would stop), else empty.
std::string IndexKeyWarning(const RunState& State);

}  // namespace generator
