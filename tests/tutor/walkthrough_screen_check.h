// Screen checks for the walk-through tests: expected texts are written as
// they read on the screen (line drawing and arrows included) and turned into
// the code page 437 bytes the screen holds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/script_backend.h"

namespace walkthrough_check {

// The handful of non-ASCII characters the walk-through screens use.
inline std::string Cp437(const std::string& Utf8) {
  static const std::map<unsigned, unsigned char> Table = {
      {0x250C, 0xDA}, {0x2500, 0xC4}, {0x2510, 0xBF}, {0x2502, 0xB3},
      {0x2514, 0xC0}, {0x2518, 0xD9}, {0x25C4, 0x11}, {0x25BA, 0x10},
  };
  std::string Result;
  for (size_t I = 0; I < Utf8.size();) {
    const auto Lead = static_cast<unsigned char>(Utf8[I]);
    if (Lead < 0x80) {
      Result += static_cast<char>(Lead);
      ++I;
      continue;
    }
    if ((Lead & 0xF0) != 0xE0 || I + 2 >= Utf8.size()) throw std::invalid_argument("unexpected character");
    const unsigned Code = ((Lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(Utf8[I + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(Utf8[I + 2]) & 0x3Fu);
    const auto Found = Table.find(Code);
    if (Found == Table.end()) throw std::invalid_argument("character not in the table");
    Result += static_cast<char>(Found->second);
    I += 3;
  }
  return Result;
}

struct Placed {
  int Row;
  int Column;
  std::string Text;  // as it reads, converted with Cp437
};

// The texts stand where the table says.
inline void ExpectTexts(const platform::ScriptBackend& Screen, const std::vector<Placed>& Expected) {
  for (const Placed& P : Expected) {
    const std::string Want = Cp437(P.Text);
    EXPECT_EQ(Screen.Text(P.Row, P.Column, static_cast<int>(Want.size())), Want)
        << "row " << P.Row << ", column " << P.Column;
  }
}

// The whole screen is the table's texts on blanks, in light grey on black.
inline void ExpectScreen(const platform::ScriptBackend& Screen, const std::vector<Placed>& Expected) {
  std::vector<std::string> Rows(26, std::string(80, ' '));
  for (const Placed& P : Expected) Rows[P.Row].replace(P.Column - 1, Cp437(P.Text).size(), Cp437(P.Text));
  for (int Row = 1; Row <= 25; ++Row) {
    EXPECT_EQ(Screen.RowText(Row), Rows[Row]) << "row " << Row;
    for (int Column = 1; Column <= 80; ++Column)
      if (Screen.AttrAt(Row, Column) != 7) {
        ADD_FAILURE() << "attribute " << int(Screen.AttrAt(Row, Column)) << " at row " << Row << ", column " << Column;
        return;
      }
  }
}

}  // namespace walkthrough_check
