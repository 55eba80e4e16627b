// The field definition dialog: a name and a picture clause for every slot of
// the screen file, and the field table that the user confirms.
#pragma once

#include <string>

#include "generator/answer_checks.h"
#include "generator/run_state.h"
#include "generator/work_files.h"

namespace generator {

// Whether the slot that makes FieldCount slots of ListWidth columns in all
// goes into FieldList, the names the view program lists: only names whose
// slots fit one 80-column line side by side, with a blank column after each.
// ListWidth counts the slots left out too, so after one is left out every
// later one is.
inline bool FitsViewList(const int& FieldCount, const int& ListWidth) { return 80 - FieldCount > ListWidth; }

// Asks the name and the picture of the slot at (Row, Column) of Length
// underscores, marks the slot on the screen while it is asked, blanks the
// slot's underscores in WorkingLine and writes its POS1.DAT, SAYS.DAT and
// SAYS2.DAT lines.
void DefineFieldSlot(RunState& State, ScanFiles& Files, const int& Row, const int& Column, const int& Length,
                     std::string& WorkingLine);

// The same for a slot whose name (upper-cased) and picture come from an
// answers file and are already checked: nothing is shown or asked. The
// field's shape is the one declared over the picture's.
void DefineGivenFieldSlot(RunState& State, ScanFiles& Files, const int& Row, const int& Column, const int& Length,
                          std::string& WorkingLine, const std::string& Name, const std::string& Picture,
                          const DeclaredShape& Declared = {});

// Gives Name (upper-cased) to the slot FieldNumber stands at: it is kept at
// that place of the names given whether it is taken or not, and FieldNumber
// moves on when it is taken. EarlierSlot as CheckFieldName gives it.
NameVerdict GiveFieldName(RunState& State, const std::string& Name, int& EarlierSlot);

// Shows the field table and asks "CORRECT? (Y/N) "; returns whether the user confirmed.
bool ConfirmFieldTable(const RunState& State);

}  // namespace generator
