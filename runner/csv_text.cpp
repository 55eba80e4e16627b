/*
 * Splits text held in memory into rows of cells, one row a call, and quotes single cells for
 * writing. Between calls the reader keeps its place in At and the line number there in NextLine;
 * the two must move together, as RowLine and the faults take their numbers from NextLine.
 */
#include "runner/csv_text.h"

#include "platform/text_conversion.h"

namespace runner {

CsvReader::CsvReader(std::string_view Bytes) : Text(Bytes) {
  if (Text.substr(0, platform::Utf8ByteOrderMark.size()) == platform::Utf8ByteOrderMark)
    At = platform::Utf8ByteOrderMark.size();
}

bool CsvReader::Next(std::vector<std::string>& Cells) {
  Cells.clear();
  while (At < Text.size() && (Text[At] == '\n' || Text[At] == '\r')) {
    // The CR of a CR LF is passed uncounted and its LF counted, so the pair is one line.
    if (Text[At] == '\n' || At + 1 >= Text.size() || Text[At + 1] != '\n') ++NextLine;
    ++At;
  }
  if (At >= Text.size()) return false;
  RowLine = NextLine;
  for (;;) {
    // Made before anything is read, so "a," gives two cells, "a" and an empty one.
    std::string& Cell = Cells.emplace_back();
    if (At < Text.size() && Text[At] == '"') {
      // Kept because NextLine moves on inside a cell of several lines.
      const int Opened = NextLine;
      ++At;
      for (;;) {
        const size_t Quote = Text.find('"', At);
        if (Quote == std::string_view::npos)
          throw TextFileFault(Opened, static_cast<int>(Cells.size()), "a quote that is never closed");
        for (size_t I = At; I < Quote; ++I)
          if (Text[I] == '\n') ++NextLine;
        Cell.append(Text.substr(At, Quote - At));
        At = Quote + 1;
        // A doubled quote stands for one and the cell goes on: "a""b" is read as a"b.
        if (At < Text.size() && Text[At] == '"') {
          Cell += '"';
          ++At;
          continue;
        }
        break;
      }
      if (At < Text.size() && Text[At] != ',' && Text[At] != '\n' && Text[At] != '\r')
        throw TextFileFault(NextLine, static_cast<int>(Cells.size()), "text after the closing quote");
    } else {
      const size_t End = Text.find_first_of(",\r\n", At);
      const size_t Stop = End == std::string_view::npos ? Text.size() : End;
      Cell.assign(Text.substr(At, Stop - At));
      At = Stop;
    }
    if (At < Text.size() && Text[At] == ',') {
      ++At;
      continue;
    }
    // The row's end: CR LF, LF, a lone CR, or the end of the file.
    if (At < Text.size() && Text[At] == '\r') ++At;
    if (At < Text.size() && Text[At] == '\n') ++At;
    ++NextLine;
    return true;
  }
}

// The comma between cells is the caller's to add.
void AppendCsvCell(std::string& Line, std::string_view Cell) {
  if (Cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    Line.append(Cell);
    return;
  }
  Line += '"';
  for (const char C : Cell) {
    if (C == '"') Line += '"';
    Line += C;
  }
  Line += '"';
}

}  // namespace runner
