#include "platform/screen_renderer.h"

#include "platform/cp437.h"

namespace platform {

namespace {

const std::string Csi = "\x1b[";

// PC colour numbers have blue in bit 0 and red in bit 2; ANSI the other way round.
int AnsiColour(int PcColour) { return (PcColour & 2) | (PcColour & 1) << 2 | (PcColour & 4) >> 2; }

int Foreground(int Attr) { return Attr & 15; }
int Background(int Attr) { return Attr >> 4 & 7; }
bool Blinks(int Attr) { return (Attr & 128) != 0; }

int ForegroundSgr(int Attr) {
  const int F = Foreground(Attr);
  return (F < 8 ? 30 : 90) + AnsiColour(F & 7);
}
int BackgroundSgr(int Attr) { return 40 + AnsiColour(Background(Attr)); }

}  // namespace

std::string AttributeSgr(int From, int To) {
  std::string Parameters;
  const auto Add = [&Parameters](int N) {
    if (!Parameters.empty()) Parameters += ';';
    Parameters += std::to_string(N);
  };
  if (From < 0) {
    Add(0);
    Add(ForegroundSgr(To));
    Add(BackgroundSgr(To));
    if (Blinks(To)) Add(5);
  } else {
    if (Foreground(From) != Foreground(To)) Add(ForegroundSgr(To));
    if (Background(From) != Background(To)) Add(BackgroundSgr(To));
    if (Blinks(From) != Blinks(To)) Add(Blinks(To) ? 5 : 25);
  }
  if (Parameters.empty()) return "";
  return Csi + Parameters + "m";
}

namespace {

// How a monochrome adapter shows an attribute.
struct MonochromeLook {
  bool Intense, Underline, Reverse, Blink, Hidden;
};

MonochromeLook LookOf(int Attr) {
  const int F = Attr & 7, B = Attr >> 4 & 7;
  return {(Attr & 8) != 0, F == 1 && B == 0, F == 0 && B == 7, Blinks(Attr), F == 0 && B == 0};
}

}  // namespace

std::string MonochromeSgr(int From, int To) {
  const MonochromeLook New = LookOf(To);
  // From an unknown state: a reset, then whatever is on.
  const MonochromeLook Old = From < 0 ? MonochromeLook{} : LookOf(From);
  std::string Parameters = From < 0 ? "0" : "";
  const auto Switch = [&Parameters](bool Was, bool Is, const char* On, const char* Off) {
    if (Was == Is) return;
    if (!Parameters.empty()) Parameters += ';';
    Parameters += Is ? On : Off;
  };
  Switch(Old.Intense, New.Intense, "1", "22");
  Switch(Old.Underline, New.Underline, "4", "24");
  Switch(Old.Reverse, New.Reverse, "7", "27");
  Switch(Old.Blink, New.Blink, "5", "25");
  Switch(Old.Hidden, New.Hidden, "8", "28");
  if (Parameters.empty()) return "";
  return Csi + Parameters + "m";
}

void ScreenRenderer::Invalidate() {
  ShownValid = false;
  Row = Column = Attr = Visible = Shape = -1;
}

void ScreenRenderer::SetTerminalSize(int Rows, int Columns) {
  VisibleRows = Rows > 0 && Rows < ScreenRows ? Rows : ScreenRows;
  VisibleColumns = Columns > 0 && Columns < ScreenColumns ? Columns : ScreenColumns;
}

// Picks the shortest way from the known cursor place to the target.
void ScreenRenderer::MoveCursor(int ToRow, int ToColumn, std::string& Out) {
  if (Row == ToRow && Column == ToColumn) return;
  std::string Best = Csi;
  if (ToRow > 0 || ToColumn > 0) Best += std::to_string(ToRow + 1);
  if (ToColumn > 0) Best += ";" + std::to_string(ToColumn + 1);
  Best += "H";
  const auto Consider = [&Best](const std::string& Candidate) {
    if (Candidate.size() < Best.size()) Best = Candidate;
  };
  if (Row == ToRow) {
    if (ToColumn == 0) Consider("\r");
    Consider(Csi + std::to_string(ToColumn + 1) + "G");
    if (Column >= 0 && ToColumn > Column) {
      const int Gap = ToColumn - Column;
      Consider(Csi + (Gap > 1 ? std::to_string(Gap) : "") + "C");
      // Writing the cells in between again moves the cursor too, and is
      // shorter for a gap of a blank or two in the colour already in force.
      if (static_cast<size_t>(Gap) < Best.size()) {
        std::string Cells;
        bool Usable = true;
        for (int C = Column; C < ToColumn && Usable; ++C) {
          const Cell& Between = Shown[Row * ScreenColumns + C];
          Usable = Between.Attr == Attr;
          Cells += Cp437ToUtf8(Between.Char);
        }
        if (Usable) Consider(Cells);
      }
    } else if (Column >= 0 && ToColumn < Column) {
      const int Gap = Column - ToColumn;
      Consider(Csi + (Gap > 1 ? std::to_string(Gap) : "") + "D");
      if (Gap < 4) Consider(std::string(static_cast<size_t>(Gap), '\b'));
    }
  } else if (Row >= 0 && ToRow == Row + 1) {
    // Rows the terminal lacks are never drawn on, so a line feed here never scrolls.
    if (ToColumn == 0) Consider("\r\n");
    if (Column == ToColumn) Consider("\n");
  }
  Out += Best;
  Row = ToRow;
  Column = ToColumn;
}

void ScreenRenderer::PutCell(int CellRow, int CellColumn, const Cell& C, std::string& Out) {
  Out += Monochrome ? MonochromeSgr(Attr, C.Attr) : AttributeSgr(Attr, C.Attr);
  Attr = C.Attr;
  Out += Cp437ToUtf8(C.Char);
  Shown[CellRow * ScreenColumns + CellColumn] = C;
  // With autowrap off the cursor stays on the last column of a terminal as
  // wide as the screen or narrower, but moves on in a wider one: its column
  // is then not known.
  if (CellColumn + 1 < VisibleColumns)
    Column = CellColumn + 1;
  else
    Column = -1;
}

void ScreenRenderer::Render(const Machine& M, std::string& Out) {
  // Video modes 7 and up are the monochrome adapter's; a change of kind draws everything anew.
  const bool WantMonochrome = M.VideoMode >= 7;
  if (WantMonochrome != Monochrome) {
    Invalidate();
    Monochrome = WantMonochrome;
  }
  const bool CursorOnScreen =
      M.CursorRow >= 0 && M.CursorRow < VisibleRows && M.CursorColumn >= 0 && M.CursorColumn < VisibleColumns;
  // Hide before drawing, show after, so a cursor going away never flickers along.
  if (!CursorOnScreen && Visible != 0) {
    Out += Csi + "?25l";
    Visible = 0;
  }
  if (!ShownValid) {
    Out += Csi + "0m" + Csi + "H" + Csi + "2J";
    Row = Column = 0;
    Attr = -1;
  }
  for (int R = 0; R < VisibleRows; ++R) {
    for (int C = 0; C < VisibleColumns; ++C) {
      const Cell& Wanted = M.Screen[R * ScreenColumns + C];
      if (ShownValid && Shown[R * ScreenColumns + C] == Wanted) continue;
      MoveCursor(R, C, Out);
      PutCell(R, C, Wanted, Out);
    }
  }
  ShownValid = true;
  const int WantedShape = M.CursorStart == 0 ? 2 : 4;
  if (WantedShape != Shape) {
    Out += Csi + std::to_string(WantedShape) + " q";
    Shape = WantedShape;
  }
  if (CursorOnScreen) {
    MoveCursor(M.CursorRow, M.CursorColumn, Out);
    if (Visible != 1) {
      Out += Csi + "?25h";
      Visible = 1;
    }
  }
}

}  // namespace platform
