// Mirrors the model's screen memory and cursor onto a terminal that speaks
// ECMA-48/xterm sequences. It keeps a shadow of what the terminal shows and
// tracks the terminal's cursor and colour across frames, so a frame sends only
// the cells that changed and no move or colour change the terminal does not
// need. Works on byte buffers only; the terminal backend does the writing.
#pragma once

#include <array>
#include <string>

#include "platform/pc.h"

namespace platform {

// SGR for a PC attribute byte (background x 16 + foreground, bit 7 blink),
// sent when the terminal's colour is From; From -1 means not known, which
// starts from a reset. Empty when nothing changes.
std::string AttributeSgr(int From, int To);

// The same for a monochrome adapter, which knows no colours: black on black
// is not shown, foreground 1 on black is underlined, black on background 7 is
// reverse, everything else normal; bit 3 makes it intense (bold), bit 7
// blinks. Different attributes that look the same send nothing.
std::string MonochromeSgr(int From, int To);

class ScreenRenderer {
 public:
  // The next frame clears the terminal and draws every cell.
  void Invalidate();
  // The terminal's size as it now is. Cells it lacks are not drawn and a
  // cursor on them is hidden: a window made smaller than the screen shows its
  // top-left part and is never scrolled. Rows or columns of 0 (not known)
  // count as enough.
  void SetTerminalSize(int Rows, int Columns);
  // Appends to Out the bytes that make the terminal show the machine's screen
  // memory and cursor: in colour, or as a monochrome adapter shows them when
  // the machine is in a monochrome video mode.
  void Render(const Machine& M, std::string& Out);

 private:
  void MoveCursor(int ToRow, int ToColumn, std::string& Out);
  void PutCell(int Row, int Column, const Cell& C, std::string& Out);

  std::array<Cell, ScreenRows * ScreenColumns> Shown{};
  bool ShownValid = false;
  // What the terminal is known to be in; -1 is not known.
  int Row = -1, Column = -1;
  int Attr = -1;
  int Visible = -1;
  int Shape = -1;           // 2 steady block, 4 steady underline (DECSCUSR)
  bool Monochrome = false;  // how Attr was sent
  // The part of the screen the terminal can show.
  int VisibleRows = ScreenRows, VisibleColumns = ScreenColumns;
};

}  // namespace platform
