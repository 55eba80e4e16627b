// The value of the --encoding option: how genform takes the screen file's
// bytes (for a typed run, a batch run and a template alike) and genrun a
// program's.
#pragma once

#include <string>

#include "platform/text_conversion.h"
#include "programs/command_line.h"

namespace programs {

// The encoding Name stands for: "cp437", "utf-8" or "auto", in any letter
// case. False for any other name, Encoding left as it was.
bool ReadEncodingName(const std::string& Name, platform::TextEncoding& Encoding);

// Every --encoding given is a name to check, though only the last one counts.
// False when one is not a name of an encoding: the command line is refused
// and ExitStatus is the program's status.
bool ReadEncodingOptions(const GivenOptions& Given, platform::TextEncoding& Encoding, int& ExitStatus);

}  // namespace programs
