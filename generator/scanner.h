// The two passes over the screen file: the copy to SCREEN.DAT that shows it,
// and the search for the runs of underscores, each defined by the user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/run_state.h"
#include "generator/work_files.h"

namespace generator {

// Reads the screen file from the disk, writes SCREEN.DAT (every line followed
// by the marker "<") and shows line n at row n of the cleared screen.
void CopyScreenFile(RunState& State);

// One run of underscores: its row (line number) and column from 1, its length.
struct FieldSlot {
  int Row = 0, Column = 0, Length = 0;
};

// The runs of underscores of one line, left to right, each given Row.
std::vector<FieldSlot> FindSlotsOfLine(const std::string& Line, int Row);
// Those of every line, in reading order: the order DefineFields defines them in.
std::vector<FieldSlot> FindFieldSlots(const std::vector<std::string>& Lines);

// What defines one slot: asks (or takes) its name and picture, blanks its
// underscores in WorkingLine and writes its work-file lines.
using SlotDefiner = std::function<void(RunState& State, ScanFiles& Files, const int& Row, const int& Column,
                                       const int& Length, std::string& WorkingLine)>;

// Reads SCREEN.DAT, has every slot defined in reading order and writes
// POS1.DAT, NS1.DAT, SAYS.DAT and SAYS2.DAT. Slots are defined by the field
// dialog unless DefineSlot says otherwise.
void DefineFields(RunState& State);
void DefineFields(RunState& State, const SlotDefiner& DefineSlot);

}  // namespace generator
