// Stream output: ?, ??, LIST, WAIT's prompt, ACCEPT's line.
#include <algorithm>
#include <ostream>

#include "console/console.h"
#include "console/keys.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "runner/screen.h"
#include "ui/screen_blocks.h"

namespace runner {

// Column 0 of the next row; at the window's bottom the window scrolls up and
// the row left open takes the standard colour.
void Screen::NewStreamLine() {
  // CellRect includes its last row and column, hence the + 1. The cursor's row and column count
  // from the area's corner, not the screen's.
  const CellRect Area = OutputArea();
  const int Height = Area.Bottom - Area.Top + 1;
  // A reference to the stored cursor row, so the assignments below move the cursor itself.
  int& Row = RowRef();
  ColumnRef() = 0;
  if (Row < 0) Row = 0;
  if (Row < Height - 1) {
    ++Row;
    return;
  }
  // Also brings back a row that lay below the area. In a window 10 rows high, row 8 moves to 9
  // without scrolling, and row 9 stays while the text scrolls.
  Row = Height - 1;
  // The scroll routine counts rows and columns from 1, the area from 0.
  ui::ScrollWindow(0, Area.Top + 1, Area.Bottom + 1, Area.Left + 1, Area.Right + 1, Standard);
}

// From the cursor on, wrapping at the window's right edge.
void Screen::PutStream(const std::string& Text) {
  const CellRect Area = OutputArea();
  const int Width = Area.Right - Area.Left + 1, Height = Area.Bottom - Area.Top + 1;
  int& Row = RowRef();
  int& Column = ColumnRef();
  // The column is held only from below: one past the right edge is left for the wrap in the loop.
  Row = std::clamp(Row, 0, Height - 1);
  Column = std::max(Column, 0);
  for (char C : Text) {
    // The wrap waits for the next character, so text that exactly fills the row does not open a
    // new one. With a width of 80, the 81st character goes to column 0 of the next row.
    if (Column >= Width) NewStreamLine();
    platform::ScreenCell(Area.Top + Row, Area.Left + Column) = {static_cast<unsigned char>(C),
                                                                static_cast<unsigned char>(Standard)};
    ++Column;
  }
}

void Screen::StreamLine(const std::string& Text) {
  if (!ConsoleOn) return;
  if (StreamOut) {
    if (StreamLineOpen) *StreamOut << '\n';
    *StreamOut << platform::Cp437TextToUtf8(Text);
    StreamLineOpen = true;
    return;
  }
  NewStreamLine();
  PutStream(Text);
  PlaceCursor();
}

void Screen::StreamText(const std::string& Text) {
  if (!ConsoleOn) return;
  if (StreamOut) {
    *StreamOut << platform::Cp437TextToUtf8(Text);
    StreamLineOpen = true;
    return;
  }
  PutStream(Text);
  PlaceCursor();
}

void Screen::StreamTo(std::ostream* Out) {
  EndStream();
  StreamOut = Out;
}

void Screen::EndStream() {
  if (StreamOut && StreamLineOpen) *StreamOut << '\n';
  StreamLineOpen = false;
}

namespace {

int NextKey() {
  for (;;) {
    const int Key = console::ReadKeyCode();
    if (Key != console::KeyNone) return Key;
  }
}

}  // namespace

// With the console off the prompt is not shown, but the key is still waited for.
int Screen::Wait(const std::optional<std::string>& Prompt) {
  StreamLine(Prompt.value_or("Press any key to continue..."));
  return NextKey();
}

std::string Screen::AcceptLine(const std::string& Prompt, int MaxLength) {
  StreamLine(Prompt);
  std::string Line;
  for (;;) {
    const int Key = NextKey();
    if (Key == console::KeyEnter) break;
    if (Key == console::KeyBackspace || Key == console::KeyLeft) {
      // Nothing typed is left to take back, so the prompt cannot be erased.
      if (Line.empty()) continue;
      Line.pop_back();
      if (!ConsoleOn || ColumnRef() <= 0) continue;
      --ColumnRef();
      const CellRect Area = OutputArea();
      platform::ScreenCell(Area.Top + RowRef(), Area.Left + ColumnRef()) = {' ', static_cast<unsigned char>(Standard)};
      PlaceCursor();
    } else if (console::IsTextKey(Key) && static_cast<int>(Line.size()) < MaxLength) {
      // Text keys beyond MaxLength are dropped, while Enter and Backspace still work. With the
      // console off the character is kept but not echoed.
      Line += static_cast<char>(Key);
      StreamText(std::string(1, static_cast<char>(Key)));
    }
  }
  return Line;
}

}  // namespace runner
