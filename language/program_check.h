// genrun --check: reads a program and every program it runs with DO, runs
// nothing, and lists each line that cannot run. GENFORM reads the programs
// it has just written the same way, so that both tell the same lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/text_conversion.h"

namespace language {

// The name of the program file that DO Name runs: ".PRG" added when the name
// has no extension.
std::string ProgramFileName(const std::string& Name);

// "FILE:LINE: message: text" (UTF-8, one line) for a line of a program
// (code page 437 text): what a cancelled run writes on standard error and
// what --check lists.
std::string DescribeLineProblem(const std::string& FileName, int Line, const std::string& Message,
                                const std::string& Text);

// One line (as DescribeLineProblem) per line that cannot run, of the
// programs FoundNames (as found on the disk) and every program they run with
// DO, each program read once. Lines holding a macro are read only when they
// run and are not looked at. When one of FoundNames cannot be read, the
// error of the reading is thrown, as a run would stop before it starts; a
// program called with DO that cannot be read is listed at the DO line.
std::vector<std::string> LinesThatCannotRun(const std::vector<std::string>& FoundNames,
                                            platform::TextEncoding Encoding);

// The lines of LinesThatCannotRun for one program, on Out; returns their number.
int CheckPrograms(const std::string& FoundName, platform::TextEncoding Encoding, std::ostream& Out);

}  // namespace language
