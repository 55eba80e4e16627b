// The screen file names that a run cannot use, refused like a file too big
// for the screen: the run stops before it writes anything.
#pragma once

#include <string>

namespace generator {

// Throws ScreenFileRefused when the name holds a "/" (every file of a run is
// in the current directory, and the programs' prefix comes from the name), or
// when it names, in the way the screen file is looked up, one of the work
// files or one of the six programs that this run would write: the run would
// delete or overwrite the user's file.
void RefuseUnusableName(const std::string& TypedName);

}  // namespace generator
