// The commands that write the open table out: COPY TO, COPY STRUCTURE TO,
// and the one that shows its structure, LIST/DISPLAY STRUCTURE.
#pragma once

#include <string>

#include "runner/session.h"

namespace runner {

// Whether the file Name may be written: it does not exist, SET SAFETY is
// OFF, or the user answers Y to "<name> already exists, overwrite it? (Y/N)".
// A run without a terminal cannot ask: LanguageError.
bool ConfirmReplacing(Session& S, const std::string& Name);

}  // namespace runner
