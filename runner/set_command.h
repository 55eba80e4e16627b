// SET: one row for each name the reader takes (language::SettingSyntaxes),
// saying where the setting's state lives and how a SET applies it. Each
// setting has one home: the session's Settings for those the runtime reads
// from there; the screen for BELL, CONSOLE, CONFIRM and COLOR, which rule
// how it draws and edits; the work area for DELETED, which rules its moves;
// the calendar's date style (values/calendar.h) for DATE, CENTURY and EPOCH,
// which every date shown, typed and printed follows.
#pragma once

#include <span>
#include <string>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

struct SettingRun {
  const char* Name;  // as language::SettingSyntaxes spells it
  void (*Apply)(Session& S, const language::Command& C);
  // CONFIG.DB may set it (runner/config_file.h): a choice a user makes for
  // every run, unlike a program's own state (SET INDEX, SET FILTER).
  bool InConfigFile = true;
  // Its state as DISPLAY STATUS shows it (ON, OFF, AMERICAN, 1950);
  // nullptr for one shown apart (the indexes, the filter) or not at all.
  std::string (*Shown)(const Session& S) = nullptr;
};
std::span<const SettingRun> SettingRuns();

// Throws language::LanguageError (or the screen's and the table's errors)
// when the setting cannot be applied.
void RunSet(Session& S, const language::Command& C);

}  // namespace runner
