// The pending GETs and READ: moving between GETs, VALID, the keys that end a READ.
#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "runner/get_edit.h"
#include "runner/screen.h"

namespace runner {

namespace {

// How many cells from the GET's first one lie inside its window.
int VisibleCells(int Row, int Column, const CellRect& Area) {
  if (Row < Area.Top || Row > Area.Bottom || Column < Area.Left || Column > Area.Right) return 0;
  return Area.Right - Column + 1;
}

void Draw(int Row, int Column, const std::string& Cells, int Attribute) {
  for (std::size_t I = 0; I < Cells.size(); ++I)
    platform::ScreenCell(Row, Column + static_cast<int>(I)) = {static_cast<unsigned char>(Cells[I]),
                                                               static_cast<unsigned char>(Attribute)};
}

enum class Move { None, Next, Previous, EndRead };

}  // namespace

void Screen::AddGet(int Row, int Column, const GetField& Get) {
  const CellRect Area = OutputArea();
  PendingGet Pending{Get, Area.Top + Row, Area.Left + Column, Area};
  const GetEdit Edit(Get, VisibleCells(Pending.Row, Pending.Column, Area));
  const std::string Cells = Edit.Display();
  Draw(Pending.Row, Pending.Column, Cells, Enhanced);
  Gets.push_back(std::move(Pending));
  RowRef() = Row;
  ColumnRef() = Column + static_cast<int>(Cells.size());
  PlaceCursor();
}

ReadResult Screen::Read() {
  ReadResult Result;
  if (Gets.empty()) return Result;
  // A READ ended by a failure (a VALID that cannot be worked out, a value
  // its variable refuses) drops its GETs too, so the next READ does not
  // edit them again.
  struct DropOnExit {
    Screen& S;
    ~DropOnExit() { S.DropGets(); }
  } Dropping{*this};
  std::vector<GetEdit> Edits;
  for (const PendingGet& G : Gets) Edits.emplace_back(G.Get, VisibleCells(G.Row, G.Column, G.Area));
  std::vector<values::Value> Committed;
  for (const PendingGet& G : Gets) Committed.push_back(G.Get.Value);
  const int Count = static_cast<int>(Gets.size());
  auto NextEditable = [&](int From, int Step) {
    for (int I = From + Step; I >= 0 && I < Count; I += Step)
      if (Edits[static_cast<std::size_t>(I)].Editable()) return I;
    return -1;
  };
  int At = NextEditable(-1, 1);
  bool StoredThisVisit = false;

  auto Show = [&](int I) {
    const PendingGet& G = Gets[static_cast<std::size_t>(I)];
    Draw(G.Row, G.Column, Edits[static_cast<std::size_t>(I)].Display(), Enhanced);
  };
  // Leaving a GET stores its value when it was changed, then asks VALID; a
  // date that does not exist or a false VALID keeps the cursor in it.
  auto Leave = [&](int I) {
    GetEdit& Edit = Edits[static_cast<std::size_t>(I)];
    const GetField& Get = Gets[static_cast<std::size_t>(I)].Get;
    values::Value Value = Committed[static_cast<std::size_t>(I)];
    if (!Edit.Result(Value)) {
      console::Beep();
      Edit.Home();
      return false;
    }
    if (Edit.Changed()) {
      if (Get.Store) Get.Store(Value);
      StoredThisVisit = true;
      Result.Updated = true;
    }
    if (Get.Valid && !Get.Valid()) {
      console::Beep();
      Edit.Home();
      return false;
    }
    if (Edit.Changed()) Committed[static_cast<std::size_t>(I)] = Value;
    Edit.Commit(Value);
    Show(I);
    StoredThisVisit = false;
    return true;
  };

  Result.End = ReadEnd::Completed;
  while (At >= 0) {
    GetEdit& Edit = Edits[static_cast<std::size_t>(At)];
    const PendingGet& G = Gets[static_cast<std::size_t>(At)];
    Show(At);
    ShowCursorShape(Inserting);
    console::SetCursorPosition(G.Row, G.Column + Edit.CursorCell());
    const int Key = console::ReadKeyCode();
    if (Key == console::KeyNone) continue;
    Result.LastKey = Key;
    Move Step = Move::None;
    switch (Key) {
      case console::KeyIns: Inserting = !Inserting; continue;
      case console::KeyEsc:
        // The variable may hold an edit that VALID refused: it gets back
        // what it held when this GET was entered.
        if (StoredThisVisit && G.Get.Store) G.Get.Store(Committed[static_cast<std::size_t>(At)]);
        Edit.Revert();
        Show(At);
        Result.End = ReadEnd::Escaped;
        At = -1;
        continue;
      case console::KeyEnter:
      case console::KeyDown:
      case console::KeyTab: Step = Move::Next; break;
      case console::KeyUp:
      case console::KeyShiftTab: Step = Move::Previous; break;
      case console::KeyPageDown:
      case console::KeyPageUp:
      case console::KeyCtrlW:
      case console::KeyCtrlEnd: Step = Move::EndRead; break;
      default:
        switch (Edit.Key(Key, Inserting)) {
          case GetEdit::KeyOutcome::Refused: console::Beep(); break;
          case GetEdit::KeyOutcome::Filled:
            if (BellOn) console::Beep();
            if (!ConfirmOn) Step = Move::Next;
            break;
          case GetEdit::KeyOutcome::Handled:
          case GetEdit::KeyOutcome::Ignored: break;
        }
    }
    if (Step == Move::None) continue;
    const int Previous = NextEditable(At, -1);
    if (Step == Move::Previous && Previous < 0) continue;  // the first GET stays
    if (!Leave(At)) continue;
    if (Step == Move::EndRead) {
      Result.End = ReadEnd::Saved;
      break;
    }
    At = Step == Move::Next ? NextEditable(At, 1) : Previous;
  }
  ShowCursorShape(false);
  PlaceCursor();
  return Result;
}

}  // namespace runner
