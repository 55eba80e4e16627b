/*
 * Applies a SET command and tells how each setting stands. RunSet looks up the command's first
 * name in SettingTable and calls that row's Apply, which writes the state where it lives: the
 * session's switches, the screen, the work area or the date style. SettingRuns hands out the same
 * rows, so that a caller can ask a row's Shown for the present state as text. The date settings
 * all go through ChangeDateStyle.
 */
#include "runner/set_command.h"

#include <cmath>

#include "language/errors.h"
#include "language/evaluator.h"
#include "runner/data_commands.h"
#include "values/calendar.h"

namespace runner {

using language::Command;

namespace {

// Only the exact text ON switches on; OFF, an empty option or another word switches off without an
// error.
bool On(const Command& C) { return C.Option == "ON"; }

// A switch whose state is the session's.
template <bool Settings::*Switch>
void SetSessionSwitch(Session& S, const Command& C) {
  S.Set.*Switch = On(C);
}

std::string OnOff(bool On) { return On ? "ON" : "OFF"; }

// The switch is a template argument, not a captured value, because the table holds plain function
// pointers and a lambda with a capture does not convert to one.
template <bool Settings::*Switch>
std::string SessionSwitch(const Session& S) {
  return OnOff(S.Set.*Switch);
}

// SET DATE, SET CENTURY and SET EPOCH change one part of the style every
// date follows.
template <typename Change>
void ChangeDateStyle(const Change& Apply) {
  // A copy is changed and put back whole, so the parts that Apply leaves alone survive: SET DATE
  // keeps the century and the epoch.
  values::DateStyle Style = values::CurrentDateStyle();
  Apply(Style);
  values::UseDateStyle(Style);
}

std::string DateFormatList() {
  std::string List;
  for (const values::DateFormatName& Format : values::DateFormatNames())
    List += (List.empty() ? "" : " ") + std::string(Format.Name);
  return List;
}

void SetDate(Session&, const Command& C) {
  // Names[0] is DATE itself and Names[1] the format. The lookup comes before any change, so an
  // unknown name leaves the style as it was.
  const values::DateFormatName* Format = values::FindDateFormat(C.Names[1]);
  if (!Format) throw language::LanguageError("No date format " + C.Names[1] + "; the formats are " + DateFormatList());
  ChangeDateStyle([&](values::DateStyle& Style) {
    Style.Order = Format->Order;
    Style.Separator = Format->Separator;
  });
}

// The style holds an order and a separator but no name, so the name is found by looking back
// through the formats. Of two formats alike in both, the first listed would be shown; with no
// match the text is empty.
std::string DateShown(const Session&) {
  const values::DateStyle& Style = values::CurrentDateStyle();
  for (const values::DateFormatName& Format : values::DateFormatNames())
    if (Format.Order == Style.Order && Format.Separator == Style.Separator) return Format.Name;
  return "";
}

void SetCentury(Session&, const Command& C) {
  ChangeDateStyle([&](values::DateStyle& Style) { Style.Century = On(C); });
}

void SetEpoch(Session& S, const Command& C) {
  const values::Value Year = language::Evaluate(*C.Values[0], S);
  // The type is tested before Number is read. Comparing with the floor refuses fractions (1950.5
  // against 1950), and the range test makes the cast to int below exact.
  if (Year.Type != values::ValueType::Numeric || Year.Number != std::floor(Year.Number) ||
      Year.Number < values::FirstEpoch || Year.Number > values::LastEpoch)
    throw language::LanguageError("The epoch is a year from " + std::to_string(values::FirstEpoch) + " to " +
                                  std::to_string(values::LastEpoch));
  ChangeDateStyle([&](values::DateStyle& Style) { Style.Epoch = static_cast<int>(Year.Number); });
}

// A row that stops early takes the defaults of SettingRun: COLOR may stand in CONFIG.DB and has no
// Shown, so whoever lists the states must test for nullptr.
const SettingRun SettingTable[] = {
    {"TALK", SetSessionSwitch<&Settings::Talk>, true, SessionSwitch<&Settings::Talk>},
    {"HEADINGS", SetSessionSwitch<&Settings::Headings>, true, SessionSwitch<&Settings::Headings>},
    {"SAFETY", SetSessionSwitch<&Settings::Safety>, true, SessionSwitch<&Settings::Safety>},
    {"SCOREBOARD", SetSessionSwitch<&Settings::Scoreboard>, true, SessionSwitch<&Settings::Scoreboard>},
    {"STATUS", SetSessionSwitch<&Settings::Status>, true, SessionSwitch<&Settings::Status>},
    {"EXACT", SetSessionSwitch<&Settings::Exact>, true, SessionSwitch<&Settings::Exact>},
    {"ESCAPE", SetSessionSwitch<&Settings::Escape>, true, SessionSwitch<&Settings::Escape>},
    {"BELL", [](Session& S, const Command& C) { S.Display.SetBell(On(C)); }, true,
     [](const Session& S) { return OnOff(S.Display.Bell()); }},
    {"CONSOLE", [](Session& S, const Command& C) { S.Display.SetConsole(On(C)); }, true,
     [](const Session& S) { return OnOff(S.Display.Console()); }},
    {"CONFIRM", [](Session& S, const Command& C) { S.Display.SetConfirm(On(C)); }, true,
     [](const Session& S) { return OnOff(S.Display.Confirm()); }},
    {"COLOR", [](Session& S, const Command& C) { S.Display.SetColour(C.RawText); }},
    {"DELETED", [](Session& S, const Command& C) { S.Table.SetSkipDeleted(On(C)); }, true,
     [](const Session& S) { return OnOff(S.Table.SkipsDeleted()); }},
    {"CENTURY", SetCentury, true, [](const Session&) { return OnOff(values::CurrentDateStyle().Century); }},
    {"DATE", SetDate, true, DateShown},
    {"EPOCH", SetEpoch, true, [](const Session&) { return std::to_string(values::CurrentDateStyle().Epoch); }},
    // A program's own state, not a user's choice for every run.
    {"INDEX", SetIndexes, false},
    {"FILTER", SetFilter, false},
};

}  // namespace

std::span<const SettingRun> SettingRuns() { return SettingTable; }

void RunSet(Session& S, const Command& C) {
  // The comparison is exact, case included, so a name has to arrive spelled as in the table.
  for (const SettingRun& Setting : SettingTable)
    if (C.Names[0] == Setting.Name) return Setting.Apply(S, C);
  throw language::LanguageError("SET " + C.Names[0] + " is not known");
}

}  // namespace runner
