// Text files in the current directory, used by their bare names. Lines are
// code page 437 bytes; every line written ends with CR LF, nothing follows the
// last one. Every failure is thrown: the generator turns it into an error stop.
//
// Names are code page 437 text too, as the programs hold them; they meet the
// file system as UTF-8, so a name typed as "\x90CRAN01.ASC" is the file
// "ÉCRAN01.ASC" on the disk.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// How a file's bytes become code page 437 text. Auto takes a file as UTF-8
// when it is valid UTF-8, holds at least one character of more than one byte
// (a leading byte-order mark counts) and every character of it has a code
// page 437 code a line can hold; any other file is code page 437 bytes.
enum class TextEncoding { Cp437, Utf8, Auto };

struct TextReading {
  TextEncoding Encoding = TextEncoding::Cp437;
  bool ExpandTabs = false;  // a tab becomes blanks up to the next multiple of eight columns
  // How much of the file Auto looks at to decide; the rest is taken to be alike.
  size_t AutoScanBytes = 65536;
};

// A character of a UTF-8 line that has no code page 437 text: invalid UTF-8
// (Byte is the byte where it starts) or a character the code page
// lacks, or one whose code would be a tab, a line end or the end-of-file mark.
struct TextFault {
  enum class Kinds { InvalidUtf8, NotInCp437, ControlCode };
  Kinds Kind = Kinds::InvalidUtf8;
  size_t Column = 0;  // where the character stands in the converted line, from 1
  unsigned char Byte = 0;
  char32_t Character = 0;
};

// The code page 437 text of one line's bytes, read as Reading says (Cp437 or
// Utf8). A UTF-8 character that has a code becomes it; a fault keeps its
// bytes as they are and is reported in Fault (the first of the line only).
std::string ConvertLine(std::string_view Bytes, const TextReading& Reading, std::optional<TextFault>& Fault);
// Whether Auto takes these bytes, the start of a file, as UTF-8. Cut: the
// bytes may end in the middle of a character.
bool IsCp437TextInUtf8(std::string_view Bytes, bool Cut);

// The name a code page 437 file name has in the file system, and back (nothing
// for a name that is not UTF-8 of code page 437 letters).
std::string FileSystemName(const std::string& Name);
std::optional<std::string> NameFromFileSystem(const std::string& FileSystemName);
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
