// BROWSE's columns: the fields it shows, each as wide as its cell or its
// name, and which of them fit across the screen from the first one shown.
#pragma once

#include <string>
#include <vector>

#include "runner/screen.h"
#include "runner/work_area.h"
#include "values/value.h"

namespace runner {

struct BrowseColumn {
  int Field = 0;  // the field's place in the table
  std::string Name;
  int Width = 0;  // the cells it takes on the screen
};

// The named fields (upper-cased), or every field but the memos when none is
// named. A name that is no field, or a memo, is an error.
std::vector<BrowseColumn> BrowseColumns(const WorkArea& Table, const std::vector<std::string>& Names);

// The GET a cell of Column is edited as, holding Value: the field's width
// and decimals, no picture, as @ GET on the field edits it.
GetField CellGet(const WorkArea& Table, const BrowseColumn& Column, const values::Value& Value);
// What the cell shows for Value, Column.Width cells.
std::string CellText(const WorkArea& Table, const BrowseColumn& Column, const values::Value& Value);

// From First, how many columns fit in Width cells, one separator after
// each; at least one (cut at the edge).
int ColumnsThatFit(const std::vector<BrowseColumn>& Columns, int First, int Width);
// The first column to show so that Wanted is in view, First moved as little
// as it must.
int FirstShown(const std::vector<BrowseColumn>& Columns, int First, int Wanted, int Width);

}  // namespace runner
