// The work screen: the eight questions whose answers the whole run uses.
#pragma once

#include <string>

#include "generator/run_state.h"

namespace generator {

// A prompt at (Row, Column) with an empty entry area right of it, in yellow on
// blue; the entry area is MaxLength wide but at most 40, and a longer answer
// scrolls. Enter or Esc ends the entry; either way the text typed is the answer.
std::string AskShortAnswer(const std::string& Prompt, const int& Row, const int& Column, const int& MaxLength);
// The same with an entry area as wide as Length.
std::string AskLongAnswer(const std::string& Prompt, const int& Row, const int& Column, const int& Length);

// "CORRECT? (Y/N) " at row 24; only Y (or y) confirms.
bool AskConfirmation();

// Shows the work screen, asks and checks the eight answers and stores them.
// The screen file is looked for as soon as its name is accepted: a missing or
// unusable file stops the run there. Returns whether the user confirmed.
bool AskWorkScreen(RunState& State);

}  // namespace generator
