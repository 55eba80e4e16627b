// A report or label form file that cannot be used: too short, a wrong
// signature, a number or a reference out of its range. The message names the
// file and what is wrong, so the run-time error shows both.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

struct FormFileDamaged : std::runtime_error {
  FormFileDamaged(const std::string& FileName, const std::string& Problem);
  std::string Name;
  std::string Problem;
};

// A form file that cannot be read at all (missing, a directory, an I/O
// error), with the file's name.
struct FormFileUnreadable : std::runtime_error {
  FormFileUnreadable(const std::string& FileName, const std::string& Reason);
  std::string Name;
};

// The whole file, read by bytes; at most Limit bytes are taken, which is
// plenty for the fixed-size form files and keeps a huge or endless file (a
// FIFO, /dev/zero) from filling the memory.
std::string ReadFormFileBytes(const std::string& FileName, std::size_t Limit);

}  // namespace forms
