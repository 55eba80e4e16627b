#include "platform/text_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int EndOfFileMark = 26;  // Ctrl-Z

// The code a character of a file has, if a line can hold it: the codes of the
// tab, the line ends and the end-of-file mark have a meaning in a file.
std::optional<unsigned char> TextCodeOf(char32_t Character, TextFault::Kinds& Why) {
  const std::optional<unsigned char> Code = Cp437CodeOf(Character);
  if (!Code) {
    Why = TextFault::Kinds::NotInCp437;
    return std::nullopt;
  }
  if (Character >= 0x80 && (*Code == '\t' || *Code == '\n' || *Code == '\r' || *Code == EndOfFileMark)) {
    Why = TextFault::Kinds::ControlCode;
    return std::nullopt;
  }
  return Code;
}

}  // namespace

std::string ConvertLine(std::string_view Bytes, const TextReading& Reading, std::optional<TextFault>& Fault) {
  Fault.reset();
  const bool Utf8 = Reading.Encoding == TextEncoding::Utf8;
  std::string Line;
  size_t I = 0;
  while (I < Bytes.size()) {
    const auto B = static_cast<unsigned char>(Bytes[I]);
    if (B == '\t' && Reading.ExpandTabs) {
      Line.append(8 - Line.size() % 8, ' ');
      ++I;
      continue;
    }
    if (!Utf8 || B < 0x80) {
      Line += static_cast<char>(B);
      ++I;
      continue;
    }
    const Utf8Character Read = DecodeUtf8(Bytes.substr(I));
    const bool Complete = Read.Result == Utf8Character::Outcome::Complete;
    TextFault::Kinds Why = TextFault::Kinds::InvalidUtf8;
    const std::optional<unsigned char> Code = Complete ? TextCodeOf(Read.Character, Why) : std::nullopt;
    if (Code) {
      Line += static_cast<char>(*Code);
      I += Read.Length;
      continue;
    }
    if (!Fault) Fault = TextFault{Why, Line.size() + 1, B, Complete ? Read.Character : 0};
    // A character cut short by the end of the line is no UTF-8 either.
    const size_t Kept = Read.Length ? Read.Length : Bytes.size() - I;
    Line.append(Bytes.substr(I, Kept));
    I += Kept;
  }
  return Line;
}

bool IsCp437TextInUtf8(std::string_view Bytes, bool Cut) {
  bool MultiByte = false;
  if (Bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
    Bytes.remove_prefix(ByteOrderMark.size());
    MultiByte = true;
  }
  size_t I = 0;
  while (I < Bytes.size()) {
    if (static_cast<unsigned char>(Bytes[I]) < 0x80) {
      ++I;
      continue;
    }
    const Utf8Character Read = DecodeUtf8(Bytes.substr(I));
    if (Read.Result == Utf8Character::Outcome::Incomplete) return Cut && MultiByte;
    TextFault::Kinds Why;
    if (Read.Result == Utf8Character::Outcome::Invalid || !TextCodeOf(Read.Character, Why)) return false;
    MultiByte = true;
    I += Read.Length;
  }
  return MultiByte;
}

std::string FileSystemName(const std::string& Name) {
  std::string Result;
  for (const char C : Name) {
    const auto Code = static_cast<unsigned char>(C);
    if (Code < 127)
      Result += C;
    else
      Result += Cp437ToUtf8(Code);
  }
  return Result;
}

std::optional<std::string> NameFromFileSystem(const std::string& Name) {
  std::string Result;
  std::string_view Bytes = Name;
  while (!Bytes.empty()) {
    const Utf8Character Read = DecodeUtf8(Bytes);
    if (Read.Result != Utf8Character::Outcome::Complete) return std::nullopt;
    // Only the names FileSystemName gives: ASCII below 127 as itself, the
    // codes 127 to 255 by their characters.
    const char32_t Character = Read.Character;
    std::optional<unsigned char> Code;
    if (Character < 127)
      Code = static_cast<unsigned char>(Character);
    else if (Character >= 0x80)
      Code = Cp437CodeOf(Character);
    if (!Code || (Character >= 0x80 && *Code < 127)) return std::nullopt;
    Result += static_cast<char>(*Code);
    Bytes.remove_prefix(Read.Length);
  }
  return Result;
}

std::vector<std::string> DirectoryNames() {
  std::vector<std::string> Names;
  DIR* Dir = ::opendir(".");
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

FileFailure::FileFailure(int Error, const std::string& FileName)
    : std::runtime_error(FileName + ": " + std::strerror(Error)), ErrorNumber(Error), Name(FileName) {}

TextFileWriter::TextFileWriter(const std::string& Path) : FileName(Path) {
  File = std::fopen(FileSystemName(FileName).c_str(), "wb");
  if (!File) throw FileFailure(errno, FileName);
}

TextFileWriter::~TextFileWriter() {
  if (File) std::fclose(File);
}

void TextFileWriter::WriteLine(const std::string& Line) {
  if (!File) throw FileFailure(EBADF, FileName);
  errno = 0;
  if (std::fwrite(Line.data(), 1, Line.size(), File) != Line.size() || std::fwrite("\r\n", 1, 2, File) != 2)
    throw FileFailure(errno ? errno : EIO, FileName);
}

void TextFileWriter::Close() {
  if (!File) return;
  std::FILE* F = File;
  File = nullptr;
  errno = 0;
  bool Failed = std::fflush(F) != 0;
  int Error = errno;
  if (std::fclose(F) != 0 && !Failed) {
    Failed = true;
    Error = errno;
  }
  if (Failed) throw FileFailure(Error ? Error : EIO, FileName);
}

TextFileReader::TextFileReader(const std::string& Path, const TextReading& HowToRead)
    : FileName(Path), Reading(HowToRead) {
  File = std::fopen(FileSystemName(FileName).c_str(), "rb");
  if (!File) {
    if (errno == ENOENT) throw FileNotFound(FileName);
    throw FileFailure(errno, FileName);
  }
  if (Reading.Encoding == TextEncoding::Auto) DecideEncoding();
}

// Auto looks at the start of the file, up to its end-of-file mark, and reads
// it again from the start.
void TextFileReader::DecideEncoding() {
  const std::string Start = ReadBytes(Reading.AutoScanBytes);
  const bool Cut = !AtEnd();
  Reading.Encoding = IsCp437TextInUtf8(Start, Cut) ? TextEncoding::Utf8 : TextEncoding::Cp437;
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
  if (AtStart && Utf8 && Bytes.starts_with(ByteOrderMark)) Bytes.erase(0, ByteOrderMark.size());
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

void DeleteFile(const std::string& FileName) {
  if (::unlink(FileSystemName(FileName).c_str()) != 0 && errno != ENOENT) throw FileFailure(errno, FileName);
}

bool FileExists(const std::string& FileName) {
  struct stat Info;
  return ::stat(FileSystemName(FileName).c_str(), &Info) == 0;
}

}  // namespace platform
