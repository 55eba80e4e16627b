// What the screen tests share: a program start with a screen that holds a
// pattern in every cell (so a cell put back wrong shows), the screen memory
// as a value, and the cells that differ between two of them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/pc.h"
#include "platform/script_backend.h"
#include "runner/screen.h"
#include "tests/support/script_session.h"

namespace screen_fixture {

using Cells = std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>;

inline Cells ScreenNow() { return platform::Pc().Screen; }

// Every cell a different character and colour from its neighbours.
inline void FillPattern() {
  for (int Row = 0; Row < platform::ScreenRows; ++Row)
    for (int Column = 0; Column < platform::ScreenColumns; ++Column)
      platform::ScreenCell(Row, Column) = {static_cast<unsigned char>('A' + (Row * 7 + Column) % 26),
                                           static_cast<unsigned char>(1 + (Row * 3 + Column) % 126)};
}

// Rows and columns from 0 of the cells that differ, at most a handful.
inline std::string Differences(const Cells& Actual, const Cells& Expected) {
  std::string Out;
  int Shown = 0;
  for (int I = 0; I < static_cast<int>(Actual.size()); ++I) {
    if (Actual[I] == Expected[I]) continue;
    if (++Shown > 8) return Out + " ...";
    Out += " (" + std::to_string(I / platform::ScreenColumns) + "," + std::to_string(I % platform::ScreenColumns) +
           ") '" + std::string(1, static_cast<char>(Actual[I].Char)) + "'/" + std::to_string(Actual[I].Attr) +
           " instead of '" + std::string(1, static_cast<char>(Expected[I].Char)) + "'/" +
           std::to_string(Expected[I].Attr);
  }
  return Out;
}

inline void Put(Cells& Screen, int Row, int Column, unsigned char Char, int Attr) {
  if (Row < 0 || Row >= platform::ScreenRows || Column < 0 || Column >= platform::ScreenColumns) return;
  Screen[static_cast<std::size_t>(Row * platform::ScreenColumns + Column)] = {Char, static_cast<unsigned char>(Attr)};
}

inline void PutText(Cells& Screen, int Row, int Column, const std::string& Text, int Attr) {
  for (std::size_t I = 0; I < Text.size(); ++I)
    Put(Screen, Row, Column + static_cast<int>(I), static_cast<unsigned char>(Text[I]), Attr);
}

// CENTER(text, width) as the generated programs use it.
inline std::string Center(const std::string& Text, int Width) {
  if (static_cast<int>(Text.size()) >= Width) return Text.substr(0, static_cast<std::size_t>(Width));
  return std::string(static_cast<std::size_t>((Width - static_cast<int>(Text.size())) / 2), ' ') + Text;
}

}  // namespace screen_fixture
