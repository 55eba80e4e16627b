// Text files in the current directory, used by their bare names. Lines are
// code page 437 bytes; every line written ends with CR LF, nothing follows the
// last one. Every failure is thrown: the generator turns it into an error stop.
// Names are code page 437 text too; they meet the file system as UTF-8.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text_conversion.h"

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

// The names of the entries of the current directory that have a code page 437
// name, "." and ".." left out, in no particular order.
std::vector<std::string> DirectoryNames();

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
// at the very end adds no empty line; Ctrl-Z (26) ends the file. Read as
// UTF-8, a leading byte-order mark is dropped.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& FileName, const TextReading& Reading = {});
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool AtEnd();
  // The next line without its line end, converted. With a limit, keeps at
  // most Limit characters of the line; LineLength tells how long the line was
  // (counted up to CountLimit characters, after which reading of the line
  // stops).
  std::string ReadLine();
  std::string ReadLine(size_t Limit, size_t& LineLength, size_t CountLimit);
  // The first fault of the line read last (UTF-8 only).
  const std::optional<TextFault>& LineFault() const { return Fault; }
  // Cp437 or Utf8: what Auto has decided.
  TextEncoding Encoding() const { return Reading.Encoding; }
  void Close();
  const std::string& Name() const { return FileName; }

 private:
  int Peek();
  int Next();
  void DecideEncoding();
  std::string ReadBytes(size_t ByteLimit);
  std::string FileName;
  TextReading Reading;
  std::FILE* File = nullptr;
  bool Ended = false;
  bool AtStart = true;
  std::optional<TextFault> Fault;
};

// Deletes a file; a missing one is no error.
void DeleteFile(const std::string& FileName);
bool FileExists(const std::string& FileName);

}  // namespace platform
