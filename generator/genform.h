// The generator's main program: runs a whole generation on whatever backend
// is installed and returns the exit status (0 after the finish line, non-zero
// after an error stop).
#pragma once

#include "generator/run_settings.h"
#include "generator/run_state.h"
#include "generator/system_files.h"

namespace generator {

// What a run that got to its end warns of and, with Settings.CreateFiles,
// created goes into Made, for the caller to tell once the terminal is given
// back.
int RunGenform(const RunSettings& Settings = {}, SystemFilesReport* Made = nullptr);

// The phases a batch run shares with a typed one: the console set up as the
// work screen needs it, and the generation phase (header with the START
// time, NS2.DAT, the six programs, the work files deleted, FINISH).
void SetUpConsole();
void RunGenerationPhase(RunState& State);

}  // namespace generator
