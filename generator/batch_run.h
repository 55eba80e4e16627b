// A generation without a terminal, from an answers file: every answer is
// checked as the work screen and the field dialog check it, and against the
// screen file, before any file is written; a file with problems gets one
// line per problem on Err and exit status 1, and nothing is written. Then the
// run goes through the same phases as a typed one, with the progress lines
// on Out, and an error stop is one line on Err with exit status 1.
#pragma once

#include <ostream>
#include <string>

#include "generator/genform.h"

namespace generator {

// What the screen would say, in its first line, when the screen file of
// State cannot be used; empty when it can.
std::string ScreenFileProblem(const RunState& State);

int RunBatch(const std::string& AnswersPath, const RunSettings& Settings, std::ostream& Out, std::ostream& Err);

}  // namespace generator
