// Comma-separated values as RFC 4180 and Python's csv module write them:
// cells between commas, a cell holding a comma, a quote or a line break in
// double quotes with its quotes doubled, rows ending in LF or CR LF (the
// last may have none).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// What is wrong with a text file being read, and where: Line from 1, Column
// the cell (CSV, DELIMITED) or the character (SDF) from 1.
struct TextFileFault : std::runtime_error {
  TextFileFault(int AtLine, int AtColumn, const std::string& Problem)
      : std::runtime_error(Problem), Line(AtLine), Column(AtColumn) {}
  int Line, Column;
};

class CsvReader {
 public:
  // Over a file's bytes, which must outlive the reader; a UTF-8 byte-order
  // mark at the start is skipped.
  explicit CsvReader(std::string_view Bytes);
  // The next row's cells as written (quotes taken off); false at the end.
  // Empty lines are no rows. An unclosed quote throws TextFileFault.
  bool Next(std::vector<std::string>& Cells);
  // The line the row read last starts on.
  int Line() const { return RowLine; }

 private:
  std::string_view Text;
  size_t At = 0;
  int NextLine = 1, RowLine = 0;
};

// Cell appended to Line, quoted when it holds a comma, a quote or a line break.
void AppendCsvCell(std::string& Line, std::string_view Cell);

}  // namespace runner
