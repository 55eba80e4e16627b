#include "generator/scanner.h"

#include <stdexcept>

#include "console/console.h"
#include "generator/error_stops.h"
#include "generator/field_dialog.h"
#include "generator/screen_file.h"
#include "generator/work_files.h"
#include "platform/text_files.h"

namespace generator {

void CopyScreenFile(RunState& State) {
  // Read whole and checked before anything is written: a file changed since
  // the work screen is refused before it can touch a work file.
  const std::vector<std::string> Lines = ReadScreenFile(State.TypedScreenFileName, State.Settings.ScreenFileEncoding);
  if (State.CheckedScreenLines && Lines != *State.CheckedScreenLines)
    throw std::runtime_error("the screen file " + State.ScreenFileName + " has changed since it was checked");
  // SCREEN.DAT is the first work file a run writes: from here on the folder
  // is this run's until it ends.
  if (!State.FolderLock.TryLock()) throw DirectoryInUse();
  platform::TextFileWriter Screen(ScreenWorkFile);
  int Row = 0;
  for (const std::string& Line : Lines) {
    Screen.WriteLine(Line + "<");
    // Each line is placed at its own row: after a full 80-character line the
    // cursor has already gone on to the next row, and a line end would then
    // leave a row empty and move every later line away from its slots.
    console::MoveTo(++Row, 1);
    console::PutText(Line);
  }
  Screen.Close();
}

std::vector<FieldSlot> FindSlotsOfLine(const std::string& Line, int Row) {
  std::vector<FieldSlot> Slots;
  size_t SearchStart = 0;
  for (;;) {
    const size_t First = Line.find('_', SearchStart);
    if (First == std::string::npos) break;
    size_t After = Line.find_first_not_of('_', First);
    if (After == std::string::npos) After = Line.size();  // a run that ends its line
    Slots.push_back({Row, static_cast<int>(First + 1), static_cast<int>(After - First)});
    SearchStart = After;
  }
  return Slots;
}

std::vector<FieldSlot> FindFieldSlots(const std::vector<std::string>& Lines) {
  std::vector<FieldSlot> Slots;
  int Row = 0;
  for (const std::string& Line : Lines) {
    const std::vector<FieldSlot> OfLine = FindSlotsOfLine(Line, ++Row);
    Slots.insert(Slots.end(), OfLine.begin(), OfLine.end());
  }
  return Slots;
}

void DefineFields(RunState& State) { DefineFields(State, DefineFieldSlot); }

void DefineFields(RunState& State, const SlotDefiner& DefineSlot) {
  platform::TextFileReader Screen(ScreenWorkFile);
  ScanFiles Files;
  int LineNumber = 0;
  while (!Screen.AtEnd()) {
    ++LineNumber;
    std::string Working = Screen.ReadLine();
    // Found before any is defined: defining a slot blanks only its own underscores.
    for (const FieldSlot& Slot : FindSlotsOfLine(Working, LineNumber))
      DefineSlot(State, Files, Slot.Row, Slot.Column, Slot.Length, Working);
    if (!Working.empty()) Working.pop_back();  // the marker
    Files.Ns1.WriteLine(Working);
  }
  Screen.Close();
  Files.Close();
}

}  // namespace generator
