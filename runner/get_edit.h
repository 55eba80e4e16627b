// One GET being edited: its positions (each a template character or a
// literal), the text they hold, the cursor, and the keys that change them.
// The screen (get_read.cpp) draws it and moves between GETs.
#pragma once

#include <string>

#include "runner/picture.h"
#include "runner/screen.h"
#include "values/value.h"

namespace runner {

class GetEdit {
 public:
  // VisibleCells: how many cells from the GET's start lie inside its window;
  // the positions beyond are kept as they are and never edited.
  GetEdit(const GetField& Get, int VisibleCells);

  // The cells shown, and where the cursor stands among them.
  std::string Display() const;
  int CursorCell() const;
  // False when no editable position can be seen: READ passes it by.
  bool Editable() const;

  void Home();  // the cursor on the first editable position, as at entry
  // The cursor on Position, kept within the editable ones (the command
  // prompt's End: just after its text).
  void MoveTo(int Position);

  enum class KeyOutcome {
    Handled,  // moved or changed
    Refused,  // the template takes no such key: nothing changed
    Filled,   // the last position was typed: the GET is left forwards, or
              // under SET CONFIRM ON kept, refusing what is typed after
    Ignored,  // not an editing key
  };
  KeyOutcome Key(int Code, bool Inserting);

  // The value the text gives. False (and Out unchanged) for a date that
  // does not exist.
  bool Result(values::Value& Out) const;
  bool Changed() const { return Text != Kept; }
  // The GET was left with Value: its text is laid out again from it (a
  // number right-aligned) and becomes the text an Esc goes back to.
  void Commit(const values::Value& Value);
  // Esc: back to the text of the last commit.
  void Revert();

 private:
  enum class Kind { Character, Numeric, Logical, Date };

  bool IsLiteral(int Position) const;
  bool IsEditable(int Position) const;
  int First() const;
  int Last() const;
  int NextFrom(int Position) const;      // the next editable position after Position, or -1
  int PreviousFrom(int Position) const;  // before, or -1
  // The character a position takes for a typed one (upper-cased where the
  // picture says); 0 when refused.
  char Accepts(int Position, char Typed) const;
  bool Fits(int Position, char C) const { return C == ' ' || Accepts(Position, C) != 0; }
  // The run of editable positions round Position, between literals.
  void Segment(int Position, int& Begin, int& End) const;
  bool DeleteAt(int Position);
  bool InsertAt(int Position, char C);
  KeyOutcome Type(char Typed, bool Inserting);
  KeyOutcome JumpToDecimals();
  KeyOutcome EditKey(int Code, bool Inserting);
  void ShowSeparators();
  bool HasFixedPoint() const { return Point >= 0; }
  std::string Layout(const values::Value& Value) const;
  void KeepCursorInView();

  Kind Type_ = Kind::Character;
  Picture Pic;
  std::string Mask;    // one character per position: a template character or a literal
  std::string Text;    // what the positions hold
  std::string Kept;    // the text at entry or at the last commit
  int ActiveEnd = 0;   // positions from here on are hidden past the window's edge
  int ViewWidth = 0;   // cells shown
  int ViewOffset = 0;  // the first position shown (@S scrolls)
  int Cursor = 0;
  int Point = -1;    // numeric: the position of a fixed decimal point
  int Decimals = 0;  // numeric: places after it
  bool RoundToDecimals = false;
  int OriginalDecimals = -1;
  bool TypedSinceEntry = false;
  bool PastEnd = false;  // the last place was typed: further typing is refused
};

}  // namespace runner
