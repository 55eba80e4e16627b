// The dialog that opens both the view and the print program: a temporary
// index (with a check that the disk has room for it) and a filter. The two
// programs write it word for word alike but for the line that clears the
// "CREATING INDEX" notice: each program passes its own, so only the common
// text lives here.
#pragma once

#include <string>

#include "emitters/program_writer.h"

namespace emitters {

// Writes the 42 lines from "USE <database>" to the ENDIF after the filter,
// with ClearLine as the 24th; the dialog loop it opens is closed by the caller.
void WriteSelectionDialog(ProgramWriter& Program, const std::string& DatabaseName, const std::string& ClearLine);

}  // namespace emitters
