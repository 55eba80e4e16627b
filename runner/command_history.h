// The lines typed at the command prompt, kept between runs in a file of the
// user's own: one line a line, UTF-8, the newest last, at most Limit of
// them. The folder and the file are made when the first line is written,
// readable by the user alone (700 and 600). A file that cannot be read, or
// that is damaged (not text, a line no command can be), is taken as empty
// and written anew with the first line; a file that cannot be written leaves
// the history to this run only. Nothing here stops the prompt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace runner {

// $XDG_STATE_HOME/genrun/history when XDG_STATE_HOME is an absolute path,
// else ~/.local/state/genrun/history; empty (no file) when HOME is not set either.
std::string HistoryFileName();

class CommandHistory {
 public:
  static constexpr std::size_t Limit = 500;
  // The longest line the prompt takes, and so the longest one kept.
  static constexpr std::size_t LineLength = 254;

  // Reads FileName (empty: the history lives in memory only).
  explicit CommandHistory(std::string FileName);

  // Code page 437 text, the oldest first.
  const std::vector<std::string>& Lines() const { return Kept; }
  // A line that was run: kept at the end (unless it is the last one again)
  // and written to the file at once.
  void Add(const std::string& Line);

 private:
  void WriteAll();
  bool MakeFolder() const;

  std::string FileName;
  std::vector<std::string> Kept;
  std::size_t LinesInFile = 0;  // what the file holds: the lines kept, or more after appends
  bool Rewrite = false;         // the file is damaged, or longer than Limit: written whole next time
};

}  // namespace runner
