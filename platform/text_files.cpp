#include "platform/text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/temporary_files.h"

namespace platform {

std::vector<std::string> DirectoryNames(const std::string& Folder) {
  std::vector<std::string> Names;
  DIR* Dir = ::opendir(FileSystemName(Folder).c_str());
  if (!Dir) return Names;
  while (const dirent* Entry = ::readdir(Dir)) {
    const std::string Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    if (std::optional<std::string> Cp437Name = NameFromFileSystem(Name)) Names.push_back(std::move(*Cp437Name));
  }
  ::closedir(Dir);
  return Names;
}

FileNotFound::FileNotFound(const std::string& FileName)
    : std::runtime_error(FileName + ": not found"), Name(FileName) {}

NotAPlainFile::NotAPlainFile(const std::string& FileName)
    : std::runtime_error(FileName + ": not a plain file"), Name(FileName) {}

FileFailure::FileFailure(int Error, const std::string& FileName)
    : std::runtime_error(FileName + ": " + std::strerror(Error)), ErrorNumber(Error), Name(FileName) {}

namespace {

// A file descriptor as a stdio stream; the descriptor is closed on failure.
// The stream's buffer is Buffer (StreamBufferSize bytes), given before the
// first read or write, so that the C library does not ask the file for a
// size of its own (one stat less for every file).
std::FILE* OpenStream(int Descriptor, const char* Mode, const std::string& FileName,
                      std::unique_ptr<char[]>& Buffer) {
  std::FILE* Stream = ::fdopen(Descriptor, Mode);
  if (!Stream) {
    const int Error = errno;
    ::close(Descriptor);
    throw FileFailure(Error, FileName);
  }
  Buffer = std::make_unique<char[]>(StreamBufferSize);
  std::setvbuf(Stream, Buffer.get(), _IOFBF, StreamBufferSize);
  return Stream;
}

// A new file beside FileName, named after it and hidden by a leading dot.
// O_EXCL never opens an existing file or follows a link; a name already
// taken (say, left by a run that was killed) moves on to the next number.
// The name is marked before the file exists, so that a signal ending the
// program from then on removes it (temporary_files.h).
int CreateTemporaryFile(const std::string& FileName, std::string& TemporaryName, int& Mark) {
  const std::string Path = FileSystemName(FileName);
  const size_t Slash = Path.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "" : Path.substr(0, Slash + 1);
  const std::string Base = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
  // The process's number, asked for once: it only keeps the names of two
  // runs apart, and a name taken anyway moves on to the next attempt.
  static const std::string Process = std::to_string(::getpid());
  for (int Attempt = 0;; ++Attempt) {
    TemporaryName = Folder + "." + Base + "." + Process + "-" + std::to_string(Attempt) + ".tmp";
    Mark = MarkTemporaryFile(TemporaryName);
    const int Descriptor = ::open(TemporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Descriptor >= 0) return Descriptor;
    const int Error = errno;
    UnmarkTemporaryFile(Mark);
    Mark = -1;
    TemporaryName.clear();
    if (Error != EEXIST || Attempt >= 100) throw FileFailure(Error, FileName);
  }
}

// A file of our own under the name: an old plain file of that name is
// removed first, never emptied, since another name may share it (a hard
// link) and would get our lines. A symbolic link of the name is a failure
// (ELOOP), neither followed nor removed; so is a folder (EISDIR).
// The name is looked at only when it is taken: usually it is not (the work
// files of the last run were removed at its end), and O_EXCL makes the file
// exactly when nothing stands at the name, a link included.
int CreateInPlace(const std::string& FileName) {
  const std::string Path = FileSystemName(FileName);
  for (int Attempt = 0;; ++Attempt) {
    const int Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Descriptor >= 0) return Descriptor;
    if (errno != EEXIST || Attempt >= 100) throw FileFailure(errno, FileName);
    struct stat Info;
    if (::lstat(Path.c_str(), &Info) == 0) {
      if (S_ISLNK(Info.st_mode)) throw FileFailure(ELOOP, FileName);
      if (S_ISDIR(Info.st_mode)) throw FileFailure(EISDIR, FileName);
      if (::unlink(Path.c_str()) != 0 && errno != ENOENT) throw FileFailure(errno, FileName);
    } else if (errno != ENOENT) {
      throw FileFailure(errno, FileName);
    }
    // Removed, or gone meanwhile: create again; someone who makes the name
    // again in between is looked at again, a few times.
  }
}

std::optional<NameStatus> LookAtPath(const std::string& Path) {
  struct stat Info;
  if (::lstat(Path.c_str(), &Info) != 0) return std::nullopt;
  return NameStatus{static_cast<unsigned>(Info.st_mode), static_cast<unsigned long long>(Info.st_dev),
                    static_cast<unsigned long long>(Info.st_ino)};
}

// What the NamesLookedAt of the moment holds, by the file system's spelling of the name.
std::optional<std::map<std::string, std::optional<NameStatus>>> NamesSeen;

// What the run's checks saw of Path, taken once; else a look now.
std::optional<NameStatus> TakeOrLookAt(const std::string& Path) {
  if (NamesSeen)
    if (const auto Seen = NamesSeen->find(Path); Seen != NamesSeen->end()) {
      const std::optional<NameStatus> Status = Seen->second;
      NamesSeen->erase(Seen);
      return Status;
    }
  return LookAtPath(Path);
}

// The permission bits of the plain file Path, when there is one: a
// replacement keeps them.
std::optional<mode_t> PermissionsOf(const std::string& Path) {
  const std::optional<NameStatus> Status = TakeOrLookAt(Path);
  if (!Status || !S_ISREG(Status->Mode)) return std::nullopt;
  return static_cast<mode_t>(Status->Mode & 0777);
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& Path, FileReplacement How) : FileName(Path) {
  int Descriptor = -1;
  if (How == FileReplacement::WhenComplete)
    Descriptor = CreateTemporaryFile(FileName, TemporaryName, Mark);
  else
    Descriptor = CreateInPlace(FileName);
  try {
    File = OpenStream(Descriptor, "wb", FileName, Buffer);
  } catch (...) {
    Discard();
    throw;
  }
}

TextFileWriter::~TextFileWriter() {
  if (File) std::fclose(File);
  File = nullptr;
  Discard();
}

void TextFileWriter::Discard() {
  if (!TemporaryName.empty()) ::unlink(TemporaryName.c_str());
  TemporaryName.clear();
  UnmarkTemporaryFile(Mark);
  Mark = -1;
}

void TextFileWriter::WriteLine(const std::string& Line) {
  if (!File) throw FileFailure(EBADF, FileName);
  errno = 0;
  if (std::fwrite(Line.data(), 1, Line.size(), File) != Line.size() || std::fwrite("\r\n", 1, 2, File) != 2)
    throw FileFailure(errno ? errno : EIO, FileName);
}

void TextFileWriter::WriteText(std::string_view Bytes) {
  if (!File) throw FileFailure(EBADF, FileName);
  errno = 0;
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size()) throw FileFailure(errno ? errno : EIO, FileName);
}

void TextFileWriter::Close() {
  if (!File) return;
  std::FILE* F = File;
  File = nullptr;
  errno = 0;
  bool Failed = std::fflush(F) != 0;
  int Error = errno;
  // A replacement is on the disk before it takes the name, so that a crash
  // cannot leave the name to an empty file.
  if (!Failed && !TemporaryName.empty() && ::fsync(::fileno(F)) != 0 && errno != EINVAL) {
    Failed = true;
    Error = errno;
  }
  // The new file has the old one's permissions: a program made private stays so.
  if (const std::optional<mode_t> Mode = TemporaryName.empty() ? std::nullopt : PermissionsOf(FileSystemName(FileName));
      !Failed && Mode && ::fchmod(::fileno(F), *Mode) != 0) {
    Failed = true;
    Error = errno;
  }
  if (std::fclose(F) != 0 && !Failed) {
    Failed = true;
    Error = errno;
  }
  if (!Failed && !TemporaryName.empty()) {
    if (::rename(TemporaryName.c_str(), FileSystemName(FileName).c_str()) == 0) {
      TemporaryName.clear();
      UnmarkTemporaryFile(Mark);
      Mark = -1;
    } else {
      Failed = true;
      Error = errno;
    }
  }
  if (Failed) {
    Discard();
    throw FileFailure(Error ? Error : EIO, FileName);
  }
}

TextFileReader::TextFileReader(const std::string& Path, const TextReading& HowToRead, FileKinds Kinds)
    : FileName(Path), Reading(HowToRead) {
  // O_NONBLOCK: opening a FIFO without a writer would wait for one. Reads
  // block again afterwards, as they do on a plain file anyway.
  const int Descriptor = ::open(FileSystemName(FileName).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Descriptor < 0) {
    if (errno == ENOENT) throw FileNotFound(FileName);
    throw FileFailure(errno, FileName);
  }
  struct stat Info;
  if (::fstat(Descriptor, &Info) != 0) {
    const int Error = errno;
    ::close(Descriptor);
    throw FileFailure(Error, FileName);
  }
  if (Kinds == FileKinds::PlainFileOnly && !S_ISREG(Info.st_mode)) {
    ::close(Descriptor);
    throw NotAPlainFile(FileName);
  }
  // O_NONBLOCK means nothing to a plain file; anything else is read blocking.
  if (!S_ISREG(Info.st_mode)) {
    const int Flags = ::fcntl(Descriptor, F_GETFL);
    if (Flags < 0 || ::fcntl(Descriptor, F_SETFL, Flags & ~O_NONBLOCK) != 0) {
      const int Error = errno;
      ::close(Descriptor);
      throw FileFailure(Error, FileName);
    }
  }
  File = OpenStream(Descriptor, "rb", FileName, Buffer);
  if (Reading.Encoding == TextEncoding::Auto) DecideEncoding();
}

std::unique_ptr<TextFileReader> TextFileReader::FromBytes(std::string Bytes, const std::string& FileName,
                                                          const TextReading& Reading) {
  return std::unique_ptr<TextFileReader>(new TextFileReader(std::move(Bytes), FileName, Reading));
}

TextFileReader::TextFileReader(std::string Bytes, const std::string& Path, const TextReading& HowToRead)
    : FileName(Path), Reading(HowToRead), Contents(std::move(Bytes)) {
  // A stream of no bytes needs a buffer all the same.
  if (Contents.empty()) Contents.reserve(1);
  File = ::fmemopen(Contents.data(), Contents.size(), "rb");
  if (!File) throw FileFailure(errno, FileName);
  if (Reading.Encoding == TextEncoding::Auto) DecideEncoding();
}

// Auto looks at the start of the file, up to its end-of-file mark, and reads
// it again from the start.
void TextFileReader::DecideEncoding() {
  const std::string Start = ReadBytes(Reading.AutoScanBytes);
  const bool Cut = !AtEnd();
  Reading.Encoding = IsCp437TextInUtf8(Start, Cut) ? TextEncoding::Utf8 : TextEncoding::Cp437;
  if (Reading.Encoding == TextEncoding::Cp437) Lacking = Utf8CharacterCp437Lacks(Start, Cut);
  Ended = false;
  if (std::fseek(File, 0, SEEK_SET) != 0) throw FileFailure(errno, FileName);
}

std::string TextFileReader::ReadBytes(size_t ByteLimit) {
  std::string Bytes;
  while (Bytes.size() < ByteLimit) {
    const int C = Next();
    if (C == EOF) break;
    Bytes += static_cast<char>(C);
  }
  return Bytes;
}

TextFileReader::~TextFileReader() {
  if (File) std::fclose(File);
}

int TextFileReader::Peek() {
  if (Ended || !File) return EOF;
  int C = std::getc(File);
  if (C == EOF) {
    if (std::ferror(File)) throw FileFailure(errno ? errno : EIO, FileName);
    Ended = true;
    return EOF;
  }
  if (C == 26) {  // Ctrl-Z ends the file
    Ended = true;
    return EOF;
  }
  std::ungetc(C, File);
  return C;
}

int TextFileReader::Next() {
  int C = Peek();
  if (C != EOF) std::getc(File);
  return C;
}

bool TextFileReader::AtEnd() { return Peek() == EOF; }

std::string TextFileReader::ReadLine() {
  size_t Length = 0;
  return ReadLine(std::string::npos, Length, std::string::npos);
}

std::string TextFileReader::ReadLine(size_t Limit, size_t& LineLength, size_t CountLimit) {
  const bool Utf8 = Reading.Encoding == TextEncoding::Utf8;
  // Every byte is at least one column; a UTF-8 character is at most four bytes.
  const size_t ByteLimit = !Utf8 || CountLimit > std::string::npos / 4 ? CountLimit : CountLimit * 4;
  std::string Bytes;
  for (;;) {
    int C = Next();
    if (C == EOF || C == '\n') break;
    if (C == '\r') {
      if (Peek() == '\n') Next();
      break;
    }
    Bytes += static_cast<char>(C);
    if (Bytes.size() >= ByteLimit) {
      // Not in the middle of a character.
      for (int More = 0; Utf8 && More < 3 && (Peek() & 0xc0) == 0x80; ++More) Bytes += static_cast<char>(Next());
      break;
    }
  }
  if (AtStart && Utf8 && Bytes.starts_with(Utf8ByteOrderMark)) Bytes.erase(0, Utf8ByteOrderMark.size());
  AtStart = false;
  std::string Line = ConvertLine(Bytes, Reading, Fault);
  LineLength = std::min(Line.size(), CountLimit);
  if (Line.size() > Limit) Line.resize(Limit);
  return Line;
}

void TextFileReader::Close() {
  if (File) std::fclose(File);
  File = nullptr;
  Ended = true;
}

std::optional<NameStatus> LookAtName(const std::string& FileName) {
  const std::string Path = FileSystemName(FileName);
  std::optional<NameStatus> Status = LookAtPath(Path);
  if (NamesSeen) (*NamesSeen)[Path] = Status;
  return Status;
}

NamesLookedAt::NamesLookedAt() { NamesSeen.emplace(); }

NamesLookedAt::~NamesLookedAt() { NamesSeen.reset(); }

void DeleteFile(const std::string& FileName) {
  if (::unlink(FileSystemName(FileName).c_str()) != 0 && errno != ENOENT) throw FileFailure(errno, FileName);
}

bool FileExists(const std::string& FileName) {
  struct stat Info;
  return ::stat(FileSystemName(FileName).c_str(), &Info) == 0;
}

}  // namespace platform
