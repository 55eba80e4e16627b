// The stretches of text that the edit and the delete program have in common,
// byte for byte. Everything around them differs in small points (indenting,
// window numbers, comment tails), so only these two blocks are shared.
#pragma once

#include "emitters/program_writer.h"

namespace emitters {

// From the search prompt to the end of the found/not-found test: read the key
// value, seek it, and on a miss ask in window 1 (NOSUCH) whether to try again.
void WriteSeekLines(ProgramWriter& Program, const EmissionInputs& Inputs);

// The record question inside the browse loop: window 2 (WANTIT), N skips to
// the next record, anything else accepts the one shown; ends the loop.
void WriteRecordChoiceLines(ProgramWriter& Program);

}  // namespace emitters
