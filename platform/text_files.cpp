#include "platform/text_files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileNotFound::FileNotFound(const std::string& FileName) : std::runtime_error(FileName + ": not found"), Name(FileName) {}

FileFailure::FileFailure(int Error, const std::string& FileName)
    : std::runtime_error(FileName + ": " + std::strerror(Error)), ErrorNumber(Error), Name(FileName) {}

TextFileWriter::TextFileWriter(const std::string& Path) : FileName(Path) {
  File = std::fopen(FileName.c_str(), "wb");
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

TextFileReader::TextFileReader(const std::string& Path) : FileName(Path) {
  File = std::fopen(FileName.c_str(), "rb");
  if (!File) {
    if (errno == ENOENT) throw FileNotFound(FileName);
    throw FileFailure(errno, FileName);
  }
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
  std::string Line;
  LineLength = 0;
  for (;;) {
    int C = Next();
    if (C == EOF || C == '\n') break;
    if (C == '\r') {
      if (Peek() == '\n') Next();
      break;
    }
    if (LineLength < Limit) Line += static_cast<char>(C);
    if (++LineLength >= CountLimit) break;
  }
  return Line;
}

void TextFileReader::Close() {
  if (File) std::fclose(File);
  File = nullptr;
  Ended = true;
}

void DeleteFile(const std::string& FileName) {
  if (::unlink(FileName.c_str()) != 0 && errno != ENOENT) throw FileFailure(errno, FileName);
}

bool FileExists(const std::string& FileName) {
  struct stat Info;
  return ::stat(FileName.c_str(), &Info) == 0;
}

}  // namespace platform
