/*
 * Draws @ output straight into the platform's screen cells and keeps a stream cursor for the full
 * screen and one for each window slot. A drawing method takes coordinates relative to the current
 * window, adds the corner that OutputArea gives and cuts what falls outside that area. Say and the
 * clearing methods then store the new position through RowRef and ColumnRef, still relative and
 * uncut, and call PlaceCursor last to move the terminal's cursor there. Without an open window in
 * the current slot, the same path works on the whole screen.
 */
#include "runner/screen.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "ui/screen_blocks.h"

namespace runner {

namespace {

constexpr CellRect FullScreen{0, 0, platform::ScreenRows - 1, platform::ScreenColumns - 1};

// The two line sets of code page 437: corners top-left, top-right,
// bottom-left, bottom-right, then the horizontal and the vertical line.
constexpr unsigned char SingleLines[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr unsigned char DoubleLines[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Area is tested for the window's edge, FullScreen so that no write leaves the cell grid even
// where Area reaches past it.
void PutCell(int Row, int Column, unsigned char Char, int Attribute, const CellRect& Area) {
  if (!Area.Contains(Row, Column) || !FullScreen.Contains(Row, Column)) return;
  platform::ScreenCell(Row, Column) = {Char, static_cast<unsigned char>(Attribute)};
}

}  // namespace

Screen::Screen() { Reset(); }

void Screen::Reset() {
  Standard = 0x07;
  Enhanced = 0x70;
  ConsoleOn = true;
  BellOn = true;
  ConfirmOn = false;
  Inserting = false;
  FullRow = FullColumn = 0;
  Current = 0;
  OpenCount = 0;
  Definitions.clear();
  // Open windows are dropped without putting back what lay under them, since the fill below
  // overwrites the whole screen. Standard and Current must be set before that fill and PlaceCursor
  // use them.
  Slots = {};
  Gets.clear();
  FillRect(FullScreen, Standard);
  ShowCursorShape(false);
  PlaceCursor();
}

// Null for slot 0 and also for a selected slot with no open window; callers then fall back to the
// full screen and its cursor.
Screen::OpenWindow* Screen::CurrentWindow() {
  return Current >= 1 && Current <= SlotCount && Slots[Current].Open ? &Slots[Current] : nullptr;
}

const Screen::OpenWindow* Screen::CurrentWindow() const {
  return Current >= 1 && Current <= SlotCount && Slots[Current].Open ? &Slots[Current] : nullptr;
}

CellRect Screen::OutputArea() const {
  const OpenWindow* Window = CurrentWindow();
  return Window ? Window->Definition.Inside : FullScreen;
}

int& Screen::RowRef() {
  OpenWindow* Window = CurrentWindow();
  return Window ? Window->Row : FullRow;
}

int& Screen::ColumnRef() {
  OpenWindow* Window = CurrentWindow();
  return Window ? Window->Column : FullColumn;
}

int Screen::CursorRow() const {
  const OpenWindow* Window = CurrentWindow();
  return Window ? Window->Row : FullRow;
}

int Screen::CursorColumn() const {
  const OpenWindow* Window = CurrentWindow();
  return Window ? Window->Column : FullColumn;
}

// The terminal's cursor stands where the stream cursor is, kept inside the
// window so that it never shows outside it.
void Screen::PlaceCursor() {
  // Only the shown position is clamped. After 80 characters from column 0 of the full screen, the
  // stored column is 80 while the terminal's cursor stands at 79.
  const CellRect Area = OutputArea();
  const int Row = std::clamp(Area.Top + CursorRow(), Area.Top, Area.Bottom);
  const int Column = std::clamp(Area.Left + CursorColumn(), Area.Left, Area.Right);
  console::SetCursorPosition(Row, Column);
}

// Overwrite (the start) shows an underline, insert a block, in the scan
// lines of the display kind.
void Screen::ShowCursorShape(bool Block) {
  const bool Colour = console::ColourDisplay();
  console::SetCursorShape(Block ? 0 : (Colour ? 6 : 12), Colour ? 7 : 13);
}

void Screen::PutCells(int Row, int Column, const std::string& Text, int Attribute, const CellRect& Area) {
  if (Row < Area.Top || Row > Area.Bottom) return;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    // A column left of Area is skipped cell by cell in PutCell, so the rest of the text still
    // appears; past the right edge nothing more can show, and the loop ends.
    const long At = static_cast<long>(Column) + static_cast<long>(I);
    if (At > Area.Right) break;
    PutCell(Row, static_cast<int>(At), static_cast<unsigned char>(Text[I]), Attribute, Area);
  }
}

// A rectangle whose ends cross fills nothing, which ClearFrom and ClearRect rely on when their
// target lies outside the window.
void Screen::FillRect(const CellRect& Rect, int Attribute) {
  for (int Row = std::max(Rect.Top, 0); Row <= std::min(Rect.Bottom, FullScreen.Bottom); ++Row)
    for (int Column = std::max(Rect.Left, 0); Column <= std::min(Rect.Right, FullScreen.Right); ++Column)
      platform::ScreenCell(Row, Column) = {' ', static_cast<unsigned char>(Attribute)};
}

void Screen::Say(int Row, int Column, const std::string& Text) {
  const CellRect Area = OutputArea();
  PutCells(Area.Top + Row, Area.Left + Column, Text, Standard, Area);
  RowRef() = Row;
  // The column counts the cut characters too: ten characters at column 75 of the full screen show
  // five and leave 85. The cap keeps it at 10000 or less.
  ColumnRef() = static_cast<int>(std::min<long>(static_cast<long>(Column) + static_cast<long>(Text.size()), 10000));
  PlaceCursor();
}

void Screen::ClearFrom(int Row, int Column) {
  const CellRect Area = OutputArea();
  const int Top = Area.Top + Row;
  // A row outside the window clears nothing, yet the cursor still moves there.
  if (Top >= Area.Top && Top <= Area.Bottom)
    FillRect({Top, std::max(Area.Left + Column, Area.Left), Top, Area.Right}, Standard);
  RowRef() = Row;
  ColumnRef() = Column;
  PlaceCursor();
}

void Screen::Box(int Top, int Left, int Bottom, int Right, bool Double) {
  if (Top > Bottom) std::swap(Top, Bottom);
  if (Left > Right) std::swap(Left, Right);
  const CellRect Area = OutputArea();
  const unsigned char* Lines = Double ? DoubleLines : SingleLines;
  const int T = Area.Top + Top, B = Area.Top + Bottom, L = Area.Left + Left, R = Area.Left + Right;
  // Tested before the single column, so a box of one cell becomes a horizontal line character. Box
  // leaves the stream cursor where it was.
  if (T == B) {
    for (int C = L; C <= R; ++C) PutCell(T, C, Lines[4], Standard, Area);
    return;
  }
  if (L == R) {
    for (int Row = T; Row <= B; ++Row) PutCell(Row, L, Lines[5], Standard, Area);
    return;
  }
  for (int C = L + 1; C < R; ++C) {
    PutCell(T, C, Lines[4], Standard, Area);
    PutCell(B, C, Lines[4], Standard, Area);
  }
  for (int Row = T + 1; Row < B; ++Row) {
    PutCell(Row, L, Lines[5], Standard, Area);
    PutCell(Row, R, Lines[5], Standard, Area);
  }
  PutCell(T, L, Lines[0], Standard, Area);
  PutCell(T, R, Lines[1], Standard, Area);
  PutCell(B, L, Lines[2], Standard, Area);
  PutCell(B, R, Lines[3], Standard, Area);
}

void Screen::ClearRect(int Top, int Left, int Bottom, int Right) {
  if (Top > Bottom) std::swap(Top, Bottom);
  if (Left > Right) std::swap(Left, Right);
  const CellRect Area = OutputArea();
  // With a window on rows 5 to 10, clearing relative rows 8 to 9 gives top 13 and bottom 10, so no
  // cell is touched.
  FillRect({std::max(Area.Top + Top, Area.Top), std::max(Area.Left + Left, Area.Left),
            std::min(Area.Top + Bottom, Area.Bottom), std::min(Area.Left + Right, Area.Right)},
           Standard);
  RowRef() = Top;
  ColumnRef() = Left;
  PlaceCursor();
}

void Screen::Clear() {
  // The area is the window's inside, so its frame stays.
  FillRect(OutputArea(), Standard);
  RowRef() = 0;
  ColumnRef() = 0;
  DropGets();
  PlaceCursor();
}

void Screen::ClearAll() {
  CloseAll();
  DropGets();
}

// Store is not called, so the variables keep their values, and the cells already drawn stay on the
// screen.
void Screen::DropGets() { Gets.clear(); }

}  // namespace runner
