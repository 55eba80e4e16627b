// Text files in the current directory, used by their bare names. Lines are
// code page 437 bytes; every line written ends with CR LF, nothing follows the
// last one. Every failure is thrown: the generator turns it into an error stop.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {

// A file opened for reading does not exist.
struct FileNotFound : std::runtime_error {
  explicit FileNotFound(const std::string& FileName);
  std::string Name;
};

// Any other failure of a file operation, with the errno value it gave.
struct FileFailure : std::runtime_error {
  FileFailure(int Error, const std::string& FileName);
  int ErrorNumber;
  std::string Name;
};

class TextFileWriter {
 public:
  // Creates the file, replacing an old one of the same name.
  explicit TextFileWriter(const std::string& FileName);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(const std::string& Line);
  void Close();  // flushes and checks; also a failure to write is reported here at the latest
  const std::string& Name() const { return FileName; }

 private:
  std::string FileName;
  std::FILE* File = nullptr;
};

// Reads lines: a line ends at CR LF, at a lone LF or at a lone CR; a line end
// at the very end adds no empty line; Ctrl-Z (26) ends the file.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& FileName);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool AtEnd();
  // The next line without its line end. With a limit, keeps at most Limit
  // characters of the line; LineLength tells how long the line was (counted
  // up to CountLimit characters, after which reading of the line stops).
  std::string ReadLine();
  std::string ReadLine(size_t Limit, size_t& LineLength, size_t CountLimit);
  void Close();
  const std::string& Name() const { return FileName; }

 private:
  int Peek();
  int Next();
  std::string FileName;
  std::FILE* File = nullptr;
  bool Ended = false;
};

// Deletes a file; a missing one is no error.
void DeleteFile(const std::string& FileName);
bool FileExists(const std::string& FileName);

}  // namespace platform
