#include "runner/set_command.h"

#include "language/errors.h"
#include "runner/data_commands.h"

namespace runner {

using language::Command;

namespace {

bool On(const Command& C) { return C.Option == "ON"; }

// A switch whose state is the session's.
template <bool Settings::*Switch>
void SetSessionSwitch(Session& S, const Command& C) {
  S.Set.*Switch = On(C);
}

const SettingRun SettingTable[] = {
    {"TALK", SetSessionSwitch<&Settings::Talk>},
    {"HEADINGS", SetSessionSwitch<&Settings::Headings>},
    {"SAFETY", SetSessionSwitch<&Settings::Safety>},
    {"SCOREBOARD", SetSessionSwitch<&Settings::Scoreboard>},
    {"STATUS", SetSessionSwitch<&Settings::Status>},
    {"EXACT", SetSessionSwitch<&Settings::Exact>},
    {"ESCAPE", SetSessionSwitch<&Settings::Escape>},
    {"BELL", [](Session& S, const Command& C) { S.Display.SetBell(On(C)); }},
    {"CONSOLE", [](Session& S, const Command& C) { S.Display.SetConsole(On(C)); }},
    {"CONFIRM", [](Session& S, const Command& C) { S.Display.SetConfirm(On(C)); }},
    {"COLOR", [](Session& S, const Command& C) { S.Display.SetColour(C.RawText); }},
    {"DELETED", [](Session& S, const Command& C) { S.Table.SetSkipDeleted(On(C)); }},
    {"INDEX", SetIndexes},
    {"FILTER", SetFilter},
};

}  // namespace

std::span<const SettingRun> SettingRuns() { return SettingTable; }

void RunSet(Session& S, const Command& C) {
  for (const SettingRun& Setting : SettingTable)
    if (C.Names[0] == Setting.Name) return Setting.Apply(S, C);
  throw language::LanguageError("SET " + C.Names[0] + " is not known");
}

}  // namespace runner
