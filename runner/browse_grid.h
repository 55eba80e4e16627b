// How BROWSE lays itself on the whole screen: the field names on the top
// row, a rule under them, a record a row below, and the status row at the
// bottom (the alias, the record, the marks, and the question or message of
// the moment). Each row is composed whole and only its cells that differ
// from screen memory are written, so the terminal is sent the cells that
// changed and no more.
#pragma once

#include <string>
#include <vector>

#include "runner/browse_columns.h"

namespace runner {

inline constexpr int BrowseHeadingRow = 0;
inline constexpr int BrowseRuleRow = 1;
inline constexpr int BrowseFirstRecordRow = 2;
inline constexpr int BrowseRecordRows = 22;
inline constexpr int BrowseStatusRow = 24;
// Column 0 holds the deletion mark; the cells start after it.
inline constexpr int BrowseFirstCellColumn = 1;

// The columns in view: from First, Count of them.
struct BrowseView {
  const std::vector<BrowseColumn>* Columns = nullptr;
  int First = 0, Count = 0;
};

// One record's row: the mark, each column's cells, and which column (-1:
// none) stands in the enhanced colour.
struct BrowseLine {
  bool Deleted = false;
  const std::vector<std::string>* Cells = nullptr;  // nullptr: an empty row
  int Lit = -1;
};

void DrawBrowseHeadings(const BrowseView& View, int Standard);
void DrawBrowseLine(int ScreenRow, const BrowseView& View, const BrowseLine& Line, int Standard, int Enhanced);
void DrawBrowseStatus(const std::string& Text, int Attribute);
// The screen column where column Index (in view) begins.
int BrowseCellColumn(const BrowseView& View, int Index);

}  // namespace runner
