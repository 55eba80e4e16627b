// The value of genform's --encoding option: how the screen file's bytes are
// taken, for a typed run, a batch run and a template alike.
#pragma once

#include <string>

#include "platform/text_conversion.h"

namespace programs {

// The encoding Name stands for: "cp437", "utf-8" or "auto", in any letter
// case. False for any other name, Encoding left as it was.
bool ReadEncodingName(const std::string& Name, platform::TextEncoding& Encoding);

}  // namespace programs
