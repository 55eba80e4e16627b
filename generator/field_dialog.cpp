/*
 * Turns each slot of the screen file into an entry of the field table and into its lines in three
 * work files. The name and picture are either asked at the screen or handed over from an answers
 * file; both ways share the same steps for naming, recording, blanking and writing, so they leave
 * the same kind of records. Slots must come one at a time in order, because FieldNumber moves on
 * with each name taken and each entry is added at the end of the table. The finished table is then
 * shown for confirmation.
 */
#include "generator/field_dialog.h"

#include <algorithm>
#include <stdexcept>

#include "console/console.h"
#include "console/conventions.h"
#include "generator/answer_checks.h"
#include "generator/upper_case.h"
#include "generator/work_screen.h"

namespace generator {

namespace {

constexpr char PointsLeft = 17;   // while the name is asked
constexpr char PointsRight = 16;  // while the picture is asked

// The colour set here stays in force after the call, so text put on the screen next appears in it
// until it is changed.
void MarkSlot(const int& Row, const int& Column, char Mark, int Foreground) {
  console::MoveTo(Row, Column);
  console::SetTextColour(Foreground, 0);
  console::PutText(std::string(1, Mark));
}

// "Field Name 3 " for slot 3.
std::string FieldNamePrompt(int FieldNumber) { return "Field Name " + std::to_string(FieldNumber) + " "; }

std::string AskFieldName(const int FieldNumber) {
  return AskLongAnswer(FieldNamePrompt(FieldNumber), 24, 1, MaxFieldNameLength);
}

// The name for the slot: not empty and not given to an earlier slot of this pass.
std::string AskUnusedName(RunState& State, const int& Row, const int& Column) {
  // The loop ends only with a name that GiveFieldName takes. By then FieldNumber already stands at
  // the next slot, so it must not be used for this one any more.
  for (;;) {
    MarkSlot(Row, Column, PointsLeft, console::IndicatorColour);
    const std::string Name = UpperCaseAnswer(AskFieldName(State.FieldNumber));
    int EarlierSlot = 0;
    const NameVerdict Verdict = GiveFieldName(State, Name, EarlierSlot);
    if (Verdict == NameVerdict::AlreadyGiven) {
      console::MoveTo(24, 40);
      console::PutText("ALREADY USED");
      console::Delay(1);
      // The 15 blanks cover the 12 characters of the message, which would otherwise remain on row
      // 24 while the name is asked again.
      console::MoveTo(24, 40);
      console::PutText(std::string(15, ' '));
    }
    if (Verdict != NameVerdict::Taken) continue;  // an empty name is asked again at once
    MarkSlot(Row, Column, PointsRight, console::IndicatorColour);
    return Name;
  }
}

// The slot's entry of the field table, with FieldCount, ListWidth and FieldList.
FieldEntry& RecordFieldName(RunState& State, const std::string& Name, const int& Row, const int& Length) {
  // Count and width are raised first because FitsViewList expects totals that include this slot.
  // Three slots of 25 columns pass, as 80 - 3 = 77 is more than 75; a fourth of 1 column makes 76
  // against 76 and stays out of FieldList, though it still gets its table entry.
  ++State.FieldCount;
  State.ListWidth += Length;
  if (FitsViewList(State.FieldCount, State.ListWidth)) State.FieldList += Name + ",";
  // Growing the table can move its entries, so the reference returned is good only until the next
  // slot is recorded.
  State.FieldTable.resize(static_cast<size_t>(State.FieldCount));
  FieldEntry& Entry = State.FieldTable.back();
  Entry.FieldName = Name;
  Entry.FieldLength = Length;
  Entry.Row = Row;
  return Entry;
}

// Columns count from 1 and string positions from 0: a slot at column 5 of length 3 blanks
// positions 4 to 6. As many blanks go in as characters come out, so later slots on the line keep
// their columns.
void BlankSlot(std::string& WorkingLine, const int& Column, const int& Length) {
  WorkingLine.replace(static_cast<size_t>(Column - 1), static_cast<size_t>(Length), static_cast<size_t>(Length), ' ');
}

// Call this only when the entry's picture is set, as the POS1 line contains it.
void WriteFieldLines(ScanFiles& Files, const int& Row, const int& Column, const FieldEntry& Entry) {
  Files.Pos1.WriteLine(Pos1Line(Row, Column, Entry.FieldName, Entry.Picture));
  Files.Says.WriteLine(SaysLine(Row, Column, Entry.FieldName));
  Files.Says2.WriteLine(Says2Line(Row, Column, Entry.FieldName));
}

}  // namespace

NameVerdict GiveFieldName(RunState& State, const std::string& Name, int& EarlierSlot) {
  // Kept at this slot's place even when refused; the next answer replaces it.
  if (static_cast<int>(State.NamesGiven.size()) < State.FieldNumber)
    State.NamesGiven.resize(static_cast<size_t>(State.FieldNumber));
  // The name is stored before it is checked, so the list handed to CheckFieldName already holds it
  // at this slot's own place; FieldNumber tells which place that is.
  State.NamesGiven[static_cast<size_t>(State.FieldNumber - 1)] = Name;
  const NameVerdict Verdict = CheckFieldName(Name, State.NamesGiven, State.FieldNumber, EarlierSlot);
  if (Verdict == NameVerdict::Taken) ++State.FieldNumber;
  return Verdict;
}

void DefineFieldSlot(RunState& State, ScanFiles& Files, const int& Row, const int& Column, const int& Length,
                     std::string& WorkingLine) {
  const std::string Name = AskUnusedName(State, Row, Column);
  // Entry refers into State.FieldTable; no other field may be recorded before the last use of it
  // below.
  FieldEntry& Entry = RecordFieldName(State, Name, Row, Length);
  BlankSlot(WorkingLine, Column, Length);

  Entry.Picture = AskShortAnswer("Picture ", 24, 30, Length);
  Entry.Shape = ShapeFromPicture(Entry.Picture, Length);  // the work screen asks no type

  MarkSlot(Row, Column, '_', console::DefinedSlotColour);  // stays the text colour from here on
  // Clears what is left of the picture question on row 24, columns 38 to 77, before the next slot
  // is asked.
  console::MoveTo(24, 38);
  console::PutText(std::string(40, ' '));

  WriteFieldLines(Files, Row, Column, Entry);
}

void DefineGivenFieldSlot(RunState& State, ScanFiles& Files, const int& Row, const int& Column, const int& Length,
                          std::string& WorkingLine, const std::string& Name, const std::string& Picture,
                          const DeclaredShape& Declared) {
  int EarlierSlot = 0;
  // GiveFieldName must run here even though the name was checked before: it also stores the name
  // and moves FieldNumber on. A refusal at this point is a mistake in the calling code and not in
  // the user's answers, hence logic_error.
  if (GiveFieldName(State, Name, EarlierSlot) != NameVerdict::Taken || !RefusePicture(Picture, Length).empty())
    throw std::logic_error("a field answer that was not checked reached the field table");
  FieldEntry& Entry = RecordFieldName(State, Name, Row, Length);
  BlankSlot(WorkingLine, Column, Length);
  Entry.Picture = Picture;
  Entry.Shape = ResolveFieldShape(Picture, Length, Declared, Entry.ShapeFault);
  WriteFieldLines(Files, Row, Column, Entry);
}

bool ConfirmFieldTable(const RunState& State) {
  console::ClearScreen();
  console::MoveTo(1, 1);
  console::PutText("FIELD NAME");
  console::NextZone();
  console::PutText(" LN");
  console::NextZone();
  console::PutText("PICTURE");
  for (int I = 1; I <= State.FieldCount; ++I) {
    const FieldEntry& Entry = State.FieldTable[static_cast<size_t>(I - 1)];
    console::MoveTo(2 + I, 1);
    console::PutText(Entry.FieldName);
    console::NextZone();
    console::PutNumber(Entry.FieldLength);
    console::NextZone();
    console::PutText(Entry.Picture);
  }
  return AskConfirmation();
}

}  // namespace generator
