// The dialog that opens both the view and the print program: a temporary
// index (with a check that the disk has room for it) and a filter. The two
// programs write it word for word alike but for the line that clears the
// "CREATING INDEX" notice, which each passes in.
#pragma once

#include <string>

#include "emitters/program_writer.h"

namespace emitters {

// The clearing line as the view program writes it, and as the print program does.
inline const std::string ViewClearLine = "@ 3,1 CLEAR TO 3,63";
inline const std::string PrintClearLine = "@3,1 CLEAR TO 3,63";

// Writes the 42 lines from "USE <database>" to the ENDIF after the filter;
// the dialog loop it opens is closed by the caller.
void WriteSelectionDialog(ProgramWriter& Program, const std::string& DatabaseName, const std::string& ClearLine);

}  // namespace emitters
