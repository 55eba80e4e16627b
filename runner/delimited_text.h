// The text files of the dBASE family: SDF (each record a line of its
// fields at their widths) and DELIMITED (character values between the
// delimiter, a double quote unless told, the values parted by commas; WITH
// BLANK: no delimiter, the values parted by one blank). Both end each line
// with CR LF; reading takes LF and a lone CR too, and Ctrl-Z ends the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// The lines of a file's bytes, each with its line number from 1.
class LineReader {
 public:
  explicit LineReader(std::string_view Bytes) : Text(Bytes) {}
  // The next line without its end; false at the end (or at Ctrl-Z).
  bool Next(std::string_view& Line);
  int Line() const { return Number; }

 private:
  std::string_view Text;
  size_t At = 0;
  int Number = 0;
};

// How a DELIMITED file parts its values: Delimiter around character values
// (none WITH BLANK, where Separator is a blank instead of a comma).
struct Delimiting {
  char Delimiter = '"';
  char Separator = ',';
};

// A value appended to Line after the separator (none before the first):
// Quoted puts the delimiter around it. False, leaving Line as it was, when a
// quoted value holds its own delimiter (it could never be read back).
bool AppendDelimitedValue(std::string& Line, std::string_view Value, bool Quoted, const Delimiting& How,
                          bool First);

// The values of one line. A delimited value ending before its separator, or
// holding its own delimiter, throws TextFileFault (line 0: the caller's).
std::vector<std::string_view> SplitDelimitedLine(std::string_view Line, const Delimiting& How);

}  // namespace runner
