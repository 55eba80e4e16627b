// The two passes over the screen file: the copy to SCREEN.DAT that shows it,
// and the search for the runs of underscores, each defined by the user.
#pragma once

#include "generator/run_state.h"

namespace generator {

// Reads the screen file from the disk, writes SCREEN.DAT (every line followed
// by the marker "<") and shows line n at row n of the cleared screen.
void CopyScreenFile(RunState& State);

// Reads SCREEN.DAT, has every slot defined in reading order and writes
// POS1.DAT, NS1.DAT, SAYS.DAT and SAYS2.DAT.
void DefineFields(RunState& State);

}  // namespace generator
