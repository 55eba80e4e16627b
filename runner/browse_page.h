// BROWSE's page: the records on the screen's rows, in master order under
// the filter and SET DELETED, each as the cells its columns show.
#pragma once

#include <string>
#include <vector>

#include "runner/browse_columns.h"
#include "runner/session.h"

namespace runner {

struct BrowseRow {
  double Number = 0;  // RECNO()
  bool Deleted = false;
  std::vector<std::string> Cells;  // one per column
};

class BrowsePage {
 public:
  BrowsePage(Session& Run, const std::vector<BrowseColumn>& Columns, int Rows);

  // The page laid round the current record, which stands on row Wanted or
  // as near it as the records before allow; the rows after it are filled
  // from the records that follow. The pointer is left on the current record.
  // An empty table (or a filter that lets none through) gives no rows.
  // Room: the rows it may take (fewer than the page holds leave the rest
  // for a new record under the last).
  void LayRound(int Wanted, int Room = -1);
  // The page starting at the current record, which is the cursor's on row
  // Wanted or on the last row the records reach.
  void LayFrom(int Wanted);

  const std::vector<BrowseRow>& Rows() const { return Shown; }
  int CursorRow() const { return Cursor; }
  int RowCount() const { return Capacity; }
  // Down and Up within the page: the cursor's record becomes the current one.
  void MoveCursor(int Row);
  // The current record's row read again from the table (after a save or a mark).
  void Refresh();

 private:
  BrowseRow RowOfCurrent() const;
  void FillForward(int Room);
  int WalkBack(int Steps);

  Session& S;
  const std::vector<BrowseColumn>& Columns;
  int Capacity;
  std::vector<BrowseRow> Shown;
  int Cursor = 0;
};

}  // namespace runner
