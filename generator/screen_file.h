// Reading the user's screen file: finding it in the current directory and
// taking its lines, refusing a file that would not fit the screen.
#pragma once

#include <string>
#include <vector>

namespace generator {

// The name to open for the screen file: the stored name itself when such a file
// exists; otherwise the directory entry that matches it when letter case and
// trailing blanks are ignored (the first in byte order). The old file system
// matched names that way, and the stored name is upper-cased. Throws
// ScreenFileMissing when there is none.
std::string FindScreenFile(const std::string& ScreenFileName);

// Number of runs of underscores in a line.
int CountSlots(const std::string& Line);

// Every line of the screen file, read with the usual line-end rules. Throws
// ScreenFileMissing, or ScreenFileRefused when the file has more than 24 lines,
// a line of more than 80 characters or more than 20 slots. Only the first few
// kilobytes of a file are ever read.
std::vector<std::string> ReadScreenFile(const std::string& ScreenFileName);

}  // namespace generator
