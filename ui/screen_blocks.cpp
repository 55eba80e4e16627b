#include "ui/screen_blocks.h"

#include <algorithm>
#include <cstddef>

#include "console/console.h"
#include "platform/pc.h"

namespace ui {

namespace {

constexpr int CellCount = platform::ScreenRows * platform::ScreenColumns;

// Cell number of the top-left corner; every line of the block starts a screen
// row (80 cells) further on.
int BaseCell(int Row, int Col) { return (Row - 1) * platform::ScreenColumns + (Col - 1); }

// A cell outside screen memory is left alone rather than written over
// whatever lies beyond it.
bool OnScreen(int Cell) { return Cell >= 0 && Cell < CellCount; }

}  // namespace

// The display kind is fixed once at start-up; a later mode change does not
// move the blocks, so the segment follows the kind, not the current mode.
int VideoSegment() { return console::ColourDisplay() ? 0xB800 : 0xB000; }

// On the model there is no retrace to wait for: only the setting remains.
bool SnowCheck() { return VideoSegment() == 0xB800; }

void PutBlock(int Row, int Col, int Lines, int Width, const std::string& Characters, const std::string& Attributes) {
  auto& Screen = platform::Pc().Screen;
  const int Base = BaseCell(Row, Col);
  std::size_t Offset = 0;
  for (int Line = 1; Line <= Lines; ++Line) {
    const int First = (Line - 1) * platform::ScreenColumns + Base;
    for (int I = 0; I < Width; ++I, ++Offset) {
      if (!OnScreen(First + I) || Offset >= Characters.size() || Offset >= Attributes.size()) continue;
      Screen[First + I] = {static_cast<unsigned char>(Characters[Offset]),
                           static_cast<unsigned char>(Attributes[Offset])};
    }
  }
}

void GetBlock(int Row, int Col, int Lines, int Width, std::string& Characters, std::string& Attributes) {
  const std::size_t Size =
      Lines > 0 && Width > 0 ? static_cast<std::size_t>(Lines) * static_cast<std::size_t>(Width) : 0;
  Characters.assign(Size, '\0');
  Attributes.assign(Size, '\0');
  const auto& Screen = platform::Pc().Screen;
  const int Base = BaseCell(Row, Col);
  std::size_t Offset = 0;
  for (int Line = 1; Line <= Lines; ++Line) {
    const int First = (Line - 1) * platform::ScreenColumns + Base;
    for (int I = 0; I < Width; ++I, ++Offset) {
      if (!OnScreen(First + I)) continue;
      Characters[Offset] = static_cast<char>(Screen[First + I].Char);
      Attributes[Offset] = static_cast<char>(Screen[First + I].Attr);
    }
  }
}

void ScrollWindow(int Direction, int TopRow, int BottomRow, int LeftColumn, int RightColumn, int Attribute) {
  // Keep to the screen, as the video BIOS does with a window too large.
  const int Top = std::max(TopRow, 1) - 1, Bottom = std::min(BottomRow, platform::ScreenRows) - 1;
  const int Left = std::max(LeftColumn, 1) - 1, Right = std::min(RightColumn, platform::ScreenColumns) - 1;
  if (Top > Bottom || Left > Right) return;
  const platform::Cell Blank{' ', static_cast<unsigned char>(Attribute)};
  // A row's cells lie side by side in screen memory: each row moves whole
  // (a LIST scrolls once a line).
  const int Width = Right - Left + 1;
  auto Move = [&](int From, int To) {
    std::copy_n(&platform::ScreenCell(From, Left), Width, &platform::ScreenCell(To, Left));
  };
  int Opened;
  if (Direction == 0) {
    for (int R = Top; R < Bottom; ++R) Move(R + 1, R);
    Opened = Bottom;
  } else {
    for (int R = Bottom; R > Top; --R) Move(R - 1, R);
    Opened = Top;
  }
  std::fill_n(&platform::ScreenCell(Opened, Left), Width, Blank);
}

}  // namespace ui
