#include "generator/genform.h"

#include "console/console.h"
#include "emitters/emitters.h"
#include "generator/error_stops.h"
#include "generator/field_dialog.h"
#include "generator/run_state.h"
#include "generator/scanner.h"
#include "generator/system_files.h"
#include "generator/work_files.h"
#include "generator/work_screen.h"
#include "platform/exit_status.h"
#include "ui/opening_screens.h"

namespace generator {

void SetUpConsole() { console::DetectDisplay(); }

void RunGenerationPhase(RunState& State) {
  // The list ends in the comma after its last name; a run without any listed
  // name has none to take away.
  if (!State.FieldList.empty()) State.FieldList.pop_back();
  console::ClearScreen();
  console::MoveTo(1, 1);
  console::PutText("G E N  F O R M       IS BUILDING YOUR SYSTEM  START  " + console::TimeText());
  WriteBackgroundLines(State);
  emitters::WriteAllPrograms(State);
  // Must follow the writing of the programs; a stop thrown before it skips this call.
  DeleteWorkFiles();
  console::MoveTo(2, 1);
  // 46 blanks put FINISH right under START, and both times begin in column 54.
  console::PutText(std::string(46, ' ') + "FINISH " + console::TimeText());
}

namespace {

void RunMainSequence(RunState& State, SystemFilesReport& Made) {
  console::ClearScreen();
  if (!State.Settings.Quick) ui::ShowOpeningScreens(ui::OpeningVariant::Generator);
  SetUpConsole();
  ResetFieldState(State);
  while (!AskWorkScreen(State)) console::ClearScreen();
  console::ClearScreen();
  for (;;) {
    CopyScreenFile(State);
    DefineFields(State);
    if (ConfirmFieldTable(State)) break;
    console::ClearScreen();
    ResetFieldState(State);
  }
  RunGenerationPhase(State);
  // Nothing of it shows on the screen: the caller tells it after the run.
  FinishSystem(State, Made);
}

}  // namespace

int RunGenform(const RunSettings& Settings, SystemFilesReport* Made) {
  RunState State;
  State.Settings = Settings;
  State.ProgramDate = Settings.ProgramDate;
  try {
    SystemFilesReport Report;
    RunMainSequence(State, Report);
    // Handed over only after a complete run; a stop leaves the caller's report untouched.
    if (Made) *Made = std::move(Report);
    return platform::ExitNormal;
  } catch (const std::exception&) {
    ShowStop(MessageOfCurrentStop(State.ScreenFileName));
  }
  return platform::ExitErrorStop;
}

}  // namespace generator
