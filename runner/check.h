// genrun --check: reads a program and every program it runs with DO, runs
// nothing, and lists each line that cannot run.
#pragma once

#include <ostream>
#include <string>

#include "platform/text_conversion.h"

namespace runner {

// Writes one line per line that cannot run, "FILE:LINE: reason: text"
// (UTF-8). Lines holding a macro are read only when they run and are not
// looked at. Returns the number of lines listed. FoundName is the first
// program as found on the disk; when it cannot be read, the error of the
// reading is thrown, as a run would stop before it starts. A program called
// with DO that cannot be read is listed at the DO line.
int CheckPrograms(const std::string& FoundName, platform::TextEncoding Encoding, std::ostream& Out);

}  // namespace runner
