// Text files in the current directory, used by their bare names. Lines are
// code page 437 bytes; every line written ends with CR LF, nothing follows the
// last one. Every failure is thrown: the generator turns it into an error stop.
// Names are code page 437 text too; they meet the file system as UTF-8. No
// file is ever written through a symbolic link, nor through a hard link: what
// is written is always a new file of ours.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_conversion.h"

namespace platform {

// A file opened for reading does not exist.
struct FileNotFound : std::runtime_error {
  explicit FileNotFound(const std::string& FileName);
  std::string Name;
};

// A file opened for reading that had to be a plain file is a directory,
// FIFO, device or socket.
struct NotAPlainFile : std::runtime_error {
  explicit NotAPlainFile(const std::string& FileName);
  std::string Name;
};

// Any other failure of a file operation, with the errno value it gave.
struct FileFailure : std::runtime_error {
  FileFailure(int Error, const std::string& FileName);
  int ErrorNumber;
  std::string Name;
};

// The names of the entries of a directory (the current one unless named)
// that have a code page 437 name, "." and ".." left out, in no particular
// order.
std::vector<std::string> DirectoryNames(const std::string& Folder = ".");

// How a written file takes the place of an old one of the same name.
enum class FileReplacement {
  // The file is created where it stands: an old plain file of the name is
  // removed first, never emptied, so that another name of the same file (a
  // hard link) keeps what it holds. A symbolic link of that name is a
  // failure (ELOOP), never followed. A write that fails leaves the file as
  // far as it got.
  InPlace,
  // The lines go to a new temporary file beside it, which is renamed over
  // the name only once complete and closed: a failure removes the temporary
  // file and leaves an old file of the name as it was, and a symbolic link of
  // that name is replaced, never written through. The new file takes the
  // permission bits of an old plain file of the name. A signal that ends the
  // program while it is written removes the temporary file.
  WhenComplete,
};

// The bytes a file's stream holds before it reads or writes the file.
inline constexpr std::size_t StreamBufferSize = 8192;

class TextFileWriter {
 public:
  // Creates the file (WhenComplete: its temporary file). Failures, of the
  // temporary file too, are thrown with FileName.
  explicit TextFileWriter(const std::string& FileName, FileReplacement How = FileReplacement::InPlace);
  // Without Close: a WhenComplete file never takes the name.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(const std::string& Line);
  // Bytes as they are, line ends and all: for a file whose lines end
  // otherwise than CR LF.
  void WriteText(std::string_view Bytes);
  // Flushes and checks; also a failure to write is reported here at the
  // latest. A WhenComplete file is put in place here.
  void Close();
  const std::string& Name() const { return FileName; }

 private:
  void Discard();
  std::string FileName;
  std::string TemporaryName;  // in the file system's spelling; empty for InPlace
  int Mark = -1;              // of TemporaryName, for the signal handlers
  std::unique_ptr<char[]> Buffer;
  std::FILE* File = nullptr;
};

// Reads lines: a line ends at CR LF, at a lone LF or at a lone CR; a line end
// at the very end adds no empty line; Ctrl-Z (26) ends the file. Read as
// UTF-8, a leading byte-order mark is dropped.
// What a reader may open. A screen file must be a plain file: reading a FIFO
// or a terminal could wait for ever or take keystrokes.
enum class FileKinds { Any, PlainFileOnly };

class TextFileReader {
 public:
  // Opens without waiting: a FIFO or a device is opened at once too, so that
  // PlainFileOnly can refuse it (NotAPlainFile) before anything is read.
  explicit TextFileReader(const std::string& FileName, const TextReading& Reading = {},
                          FileKinds Kinds = FileKinds::Any);
  // Reads Bytes as the contents of a file of that name, the same way.
  static std::unique_ptr<TextFileReader> FromBytes(std::string Bytes, const std::string& FileName,
                                                   const TextReading& Reading = {});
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
  // When Auto read the file as code page 437 although what it looked at is
  // UTF-8: the first character code page 437 lacks, which made it do so.
  const std::optional<char32_t>& Cp437LacksCharacter() const { return Lacking; }
  void Close();
  const std::string& Name() const { return FileName; }

 private:
  int Peek();
  int Next();
  void DecideEncoding();
  std::string ReadBytes(size_t ByteLimit);
  TextFileReader(std::string Bytes, const std::string& FileName, const TextReading& Reading);
  std::string FileName;
  TextReading Reading;
  std::string Contents;  // of a reader FromBytes, which reads them in place
  std::unique_ptr<char[]> Buffer;  // of a reader of a file
  std::FILE* File = nullptr;
  bool Ended = false;
  bool AtStart = true;
  std::optional<TextFault> Fault;
  std::optional<char32_t> Lacking;
};

// What lstat tells of a name where something stands.
struct NameStatus {
  unsigned Mode = 0;  // st_mode: the kind and the permission bits
  unsigned long long Device = 0, Inode = 0;
};

// lstat of FileName: nothing when nothing stands there (or it cannot be looked at).
std::optional<NameStatus> LookAtName(const std::string& FileName);

// For the moments between the checks of one run and its writing: a run that
// looks at the names it is about to write (a batch run refuses an answers
// file that is one of them) looks at each once. While a NamesLookedAt
// lasts, what LookAtName saw of a name is handed to the writer that replaces
// it (which keeps an old file's permissions) instead of being asked again.
class NamesLookedAt {
 public:
  NamesLookedAt();
  ~NamesLookedAt();
  NamesLookedAt(const NamesLookedAt&) = delete;
  NamesLookedAt& operator=(const NamesLookedAt&) = delete;
};

// Deletes a file; a missing one is no error.
void DeleteFile(const std::string& FileName);
bool FileExists(const std::string& FileName);

}  // namespace platform
