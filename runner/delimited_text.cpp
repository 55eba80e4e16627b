/*
 * Cuts a file's bytes into lines, joins values into a line and splits a line into values. The
 * reader and the splitter hand out views into the bytes they were given and copy no text, so those
 * bytes must outlive the results. Appending and splitting agree only when both are given the same
 * Delimiting.
 */
#include "runner/delimited_text.h"

#include <algorithm>

#include "runner/csv_text.h"

namespace runner {

bool LineReader::Next(std::string_view& Line) {
  if (At >= Text.size() || Text[At] == '\x1a') return false;
  const size_t End = Text.find_first_of("\r\n\x1a", At);
  // A Ctrl-Z in mid-line ends the line but is not stepped over, so the next call stops on it.
  const size_t Stop = End == std::string_view::npos ? Text.size() : End;
  Line = Text.substr(At, Stop - At);
  At = Stop;
  if (At < Text.size() && Text[At] == '\r') ++At;
  if (At < Text.size() && Text[At] == '\n') ++At;
  ++Number;
  return true;
}

bool AppendDelimitedValue(std::string& Line, std::string_view Value, bool Quoted, const Delimiting& How,
                          bool First) {
  const bool Delimited = Quoted && How.Separator == ',';
  // Tested before anything is appended, which is what keeps Line unchanged on a refusal.
  if (Delimited && Value.find(How.Delimiter) != std::string_view::npos) return false;
  if (!First) Line += How.Separator;
  if (Delimited) Line += How.Delimiter;
  Line.append(Value);
  if (Delimited) Line += How.Delimiter;
  return true;
}

std::vector<std::string_view> SplitDelimitedLine(std::string_view Line, const Delimiting& How) {
  std::vector<std::string_view> Values;
  if (How.Separator == ' ') {
    for (size_t At = 0; At < Line.size();) {
      const size_t Start = Line.find_first_not_of(' ', At);
      if (Start == std::string_view::npos) break;
      // A run of blanks parts values just as one blank does, so an empty value leaves no trace
      // here.
      const size_t End = std::min(Line.find(' ', Start), Line.size());
      Values.push_back(Line.substr(Start, End - Start));
      At = End;
    }
    return Values;
  }
  for (size_t At = 0;;) {
    const int Column = static_cast<int>(Values.size()) + 1;
    if (At < Line.size() && Line[At] == How.Delimiter) {
      const size_t Close = Line.find(How.Delimiter, At + 1);
      if (Close == std::string_view::npos) throw TextFileFault(0, Column, "a delimiter that is never closed");
      if (Close + 1 < Line.size() && Line[Close + 1] != How.Separator)
        throw TextFileFault(0, Column, "a value holding its own delimiter");
      Values.push_back(Line.substr(At + 1, Close - At - 1));
      At = Close + 1;
    } else {
      const size_t End = std::min(Line.find(How.Separator, At), Line.size());
      Values.push_back(Line.substr(At, End - At));
      At = End;
    }
    // The end is tested before the separator is passed: "A," gives A and an empty value, and an
    // empty line gives one empty value.
    if (At >= Line.size()) return Values;
    ++At;  // the separator
  }
}

}  // namespace runner
