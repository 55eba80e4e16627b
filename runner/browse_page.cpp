#include "runner/browse_page.h"

#include <algorithm>

namespace runner {

BrowsePage::BrowsePage(Session& Run, const std::vector<BrowseColumn>& Browsed, int Rows)
    : S(Run), Columns(Browsed), Capacity(Rows) {}

BrowseRow BrowsePage::RowOfCurrent() const {
  BrowseRow Row{S.Table.RecordNumber(), S.Table.Deleted(), {}};
  for (const BrowseColumn& Column : Columns)
    Row.Cells.push_back(CellText(S.Table, Column, S.Table.FieldValue(Column.Field)));
  return Row;
}

// From the current record on, as many rows as Room.
void BrowsePage::FillForward(int Room) {
  Shown.clear();
  while (!S.Table.AtEnd() && static_cast<int>(Shown.size()) < Room) {
    Shown.push_back(RowOfCurrent());
    S.Table.Skip(S, 1);
  }
}

// Up to Steps records back from the current one; the steps made.
int BrowsePage::WalkBack(int Steps) {
  int Made = 0;
  while (Made < Steps) {
    S.Table.Skip(S, -1);
    if (S.Table.AtBeginning()) break;
    ++Made;
  }
  return Made;
}

void BrowsePage::LayRound(int Wanted, int Room) {
  if (Room < 0) Room = Capacity;
  if (S.Table.AtEnd()) {
    Shown.clear();
    Cursor = 0;
    return;
  }
  const double Current = S.Table.RecordNumber();
  S.Table.GoTo(Current);
  int Back = WalkBack(Wanted);
  FillForward(Room);
  // Near the end the page is filled from further back, so that no row
  // stands empty while records lie above it.
  const int Missing = Room - static_cast<int>(Shown.size());
  if (Missing > 0 && Back == Wanted) {
    S.Table.GoTo(Shown.front().Number);
    Back += WalkBack(Missing);
    FillForward(Room);
  }
  Cursor = Back;
  S.Table.GoTo(Current);
}

void BrowsePage::LayFrom(int Wanted) {
  if (S.Table.AtEnd()) {
    Shown.clear();
    Cursor = 0;
    return;
  }
  FillForward(Capacity);
  Cursor = std::clamp(Wanted, 0, static_cast<int>(Shown.size()) - 1);
  S.Table.GoTo(Shown[static_cast<std::size_t>(Cursor)].Number);
}

void BrowsePage::MoveCursor(int Row) {
  Cursor = Row;
  S.Table.GoTo(Shown[static_cast<std::size_t>(Cursor)].Number);
}

void BrowsePage::Refresh() {
  if (Shown.empty() || S.Table.AtEnd()) return;
  Shown[static_cast<std::size_t>(Cursor)] = RowOfCurrent();
}

}  // namespace runner
