// The answers file to fill in for a screen file: every key of the work
// screen with an empty value (the screen file's name filled in), each with a
// comment saying what it takes, and one [[field]] table per slot with a
// comment giving its number, row, column, width and the screen line it
// stands on.
#pragma once

#include <ostream>
#include <string>

#include "generator/run_settings.h"

namespace generator {

// ScreenFileName is UTF-8, as given on the command line; it passes the
// checks of the work screen and the screen file is looked up and read as
// a run would. Returns 0, or 1 after one line on Err saying why not.
int PrintAnswersTemplate(const std::string& ScreenFileName, const RunSettings& Settings, std::ostream& Out,
                         std::ostream& Err);

// A TOML basic string ("...") holding Utf8 exactly.
std::string TomlString(const std::string& Utf8);

}  // namespace generator
