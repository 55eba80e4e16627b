/*
 * Builds one full-width row of characters and attributes at a time and passes it to Write, which
 * alone touches screen memory. Headings and record lines both take their positions from
 * BrowseCellColumn, so names, separators and cells line up. Each row starts out blank, so whatever
 * stood there before is wiped without a separate clearing step.
 */
#include "runner/browse_grid.h"

#include <array>

#include "platform/pc.h"

namespace runner {

namespace {

constexpr unsigned char Separator = 0xB3;  // a thin vertical line
constexpr unsigned char Rule = 0xC4;       // a thin horizontal line
constexpr unsigned char RuleCross = 0xC5;  // where they cross

using RowCells = std::array<platform::Cell, platform::ScreenColumns>;

RowCells BlankRow(int Attribute) {
  RowCells Row;
  Row.fill({' ', static_cast<unsigned char>(Attribute)});
  return Row;
}

// Text past the right edge is dropped, which is how a column too wide for the screen gets cut.
// Column must not be negative, as only the right edge is checked.
void Put(RowCells& Row, int Column, const std::string& Text, int Attribute) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const int At = Column + static_cast<int>(I);
    if (At >= platform::ScreenColumns) return;
    Row[static_cast<std::size_t>(At)] = {static_cast<unsigned char>(Text[I]), static_cast<unsigned char>(Attribute)};
  }
}

void PutChar(RowCells& Row, int Column, unsigned char Char, int Attribute) {
  if (Column < platform::ScreenColumns)
    Row[static_cast<std::size_t>(Column)] = {Char, static_cast<unsigned char>(Attribute)};
}

// Only the cells that differ go into screen memory: the renderer then has
// nothing to compare for the rest.
void Write(int ScreenRow, const RowCells& Row) {
  for (int Column = 0; Column < platform::ScreenColumns; ++Column) {
    platform::Cell& Cell = platform::ScreenCell(ScreenRow, Column);
    if (!(Cell == Row[static_cast<std::size_t>(Column)])) Cell = Row[static_cast<std::size_t>(Column)];
  }
}

// Index counts from the first column in view: with First 3, Index 2 is element 5 of Columns.
const BrowseColumn& ColumnInView(const BrowseView& View, int Index) {
  return (*View.Columns)[static_cast<std::size_t>(View.First + Index)];
}

}  // namespace

// Each column takes its width and one separator: widths 10 and 5 put the first three columns at 1,
// 12 and 18.
int BrowseCellColumn(const BrowseView& View, int Index) {
  int Column = BrowseFirstCellColumn;
  for (int I = 0; I < Index; ++I) Column += ColumnInView(View, I).Width + 1;
  return Column;
}

void DrawBrowseHeadings(const BrowseView& View, int Standard) {
  RowCells Names = BlankRow(Standard), Under = BlankRow(Standard);
  // The rule goes in first, so that the crosses below can replace single cells of it.
  for (int Column = 0; Column < platform::ScreenColumns; ++Column) PutChar(Under, Column, Rule, Standard);
  for (int I = 0; I < View.Count; ++I) {
    const int Left = BrowseCellColumn(View, I);
    const BrowseColumn& Column = ColumnInView(View, I);
    Put(Names, Left, Column.Name, Standard);
    if (I + 1 < View.Count) {
      PutChar(Names, Left + Column.Width, Separator, Standard);
      PutChar(Under, Left + Column.Width, RuleCross, Standard);
    }
  }
  Write(BrowseHeadingRow, Names);
  Write(BrowseRuleRow, Under);
}

void DrawBrowseLine(int ScreenRow, const BrowseView& View, const BrowseLine& Line, int Standard, int Enhanced) {
  RowCells Row = BlankRow(Standard);
  // A line without cells is still written, as blanks, which clears a row left over from a longer
  // page.
  if (Line.Cells) {
    if (Line.Deleted) PutChar(Row, 0, '*', Standard);
    for (int I = 0; I < View.Count; ++I) {
      const int Left = BrowseCellColumn(View, I);
      const BrowseColumn& Column = ColumnInView(View, I);
      // Cells and Lit count from the first of all columns, not from the first in view, so First is
      // added for both. A Lit of -1 or one scrolled out of view matches nothing.
      Put(Row, Left, (*Line.Cells)[static_cast<std::size_t>(View.First + I)],
          I + View.First == Line.Lit ? Enhanced : Standard);
      if (I + 1 < View.Count) PutChar(Row, Left + Column.Width, Separator, Standard);
    }
  }
  Write(ScreenRow, Row);
}

void DrawBrowseStatus(const std::string& Text, int Attribute) {
  RowCells Row = BlankRow(Attribute);
  Put(Row, 0, Text, Attribute);
  Write(BrowseStatusRow, Row);
}

}  // namespace runner
