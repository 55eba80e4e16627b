/*
 * Turns table fields into columns of fixed-width text and works out which of them a screen row can
 * hold. The GET editor's display decides how a cell looks: BrowseColumns measures it to set a
 * width, and CellText later draws through the same CellGet, so both follow one format. The fitting
 * functions need only the finished widths.
 */
#include "runner/browse_columns.h"

#include <algorithm>

#include "language/errors.h"
#include "runner/get_edit.h"
#include "tables/table.h"

namespace runner {

namespace {

// A cell is never cut by the GET editor's own window.
constexpr int UncutCells = 1000;

}  // namespace

std::vector<BrowseColumn> BrowseColumns(const WorkArea& Table, const std::vector<std::string>& Names) {
  const auto& Fields = Table.OpenTableRef().Fields();
  std::vector<int> Taken;
  if (Names.empty()) {
    for (std::size_t I = 0; I < Fields.size(); ++I)
      if (Fields[I].Type != tables::FieldType::Memo) Taken.push_back(static_cast<int>(I));
  } else {
    for (const std::string& Name : Names) {
      const int Field = Table.FieldIndex(Name);
      if (Field < 0) throw language::LanguageError("Variable not found: " + Name + " is no field of the database");
      if (Fields[static_cast<std::size_t>(Field)].Type == tables::FieldType::Memo)
        throw language::LanguageError("Data type mismatch: " + Name + " is a memo field, which BROWSE does not show");
      Taken.push_back(Field);
    }
  }
  std::vector<BrowseColumn> Columns;
  for (const int Field : Taken) {
    // Width can still be 0 here, since CellGet takes only the name from the column.
    BrowseColumn Column{Field, Fields[static_cast<std::size_t>(Field)].Name, 0};
    const int Cells =
        static_cast<int>(GetEdit(CellGet(Table, Column, Table.FieldValue(Field)), UncutCells).Display().size());
    Column.Width = std::max(Cells, static_cast<int>(Column.Name.size()));
    Columns.push_back(std::move(Column));
  }
  return Columns;
}

GetField CellGet(const WorkArea& Table, const BrowseColumn& Column, const values::Value& Value) {
  GetField Get;
  Get.Value = Value;
  Get.Width = Table.FieldWidth(Column.Name);
  Get.Decimals = Table.FieldDecimals(Column.Name);
  return Get;
}

std::string CellText(const WorkArea& Table, const BrowseColumn& Column, const values::Value& Value) {
  std::string Text = GetEdit(CellGet(Table, Column, Value), UncutCells).Display();
  // Pads a short text and cuts a long one, so a cell covers its column exactly.
  Text.resize(static_cast<std::size_t>(Column.Width), ' ');
  return Text;
}

int ColumnsThatFit(const std::vector<BrowseColumn>& Columns, int First, int Width) {
  int Used = 0, Count = 0;
  for (std::size_t I = static_cast<std::size_t>(First); I < Columns.size(); ++I) {
    Used += Columns[I].Width + 1;
    // The last column's separator may fall off the edge, hence the extra 1: widths 10, 5 and 8 in
    // 16 cells add up to 11, 17 and 26, so two fit.
    if (Used > Width + 1 && Count > 0) break;
    ++Count;
  }
  return Count;
}

int FirstShown(const std::vector<BrowseColumn>& Columns, int First, int Wanted, int Width) {
  // A column to the left becomes the first itself; for one to the right, First steps on until the
  // count reaches past Wanted.
  if (Wanted < First) return Wanted;
  while (First < Wanted && First + ColumnsThatFit(Columns, First, Width) <= Wanted) ++First;
  return First;
}

}  // namespace runner
