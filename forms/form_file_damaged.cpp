/*
 * Reads a form file through POSIX calls and reports failures as exceptions that carry the file's
 * name. The checks run on the open descriptor, so they concern the very file that is then read.
 * Judging the contents is left to the decoders.
 */
#include "forms/form_file_damaged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace forms {

FormFileDamaged::FormFileDamaged(const std::string& FileName, const std::string& What)
    : std::runtime_error(FileName + ": damaged form file: " + What), Name(FileName), Problem(What) {}

FormFileUnreadable::FormFileUnreadable(const std::string& FileName, const std::string& Reason)
    : std::runtime_error(FileName + ": " + Reason), Name(FileName) {}

std::string ReadFormFileBytes(const std::string& FileName, std::size_t Limit) {
  // Non-blocking, so that a FIFO of that name cannot hold the program; only a
  // plain file is read.
  const int Descriptor = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Descriptor < 0)
    throw FormFileUnreadable(FileName, errno == ENOENT ? "file does not exist" : std::strerror(errno));
  struct stat Status {};
  if (::fstat(Descriptor, &Status) != 0 || !S_ISREG(Status.st_mode)) {
    ::close(Descriptor);
    throw FormFileUnreadable(FileName, "not a plain file");
  }
  std::string Bytes;
  char Buffer[4096];
  while (Bytes.size() < Limit) {
    const ssize_t Got = ::read(Descriptor, Buffer, sizeof Buffer);
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) {
      // Saved first, because close may change errno.
      const int Error = errno;
      ::close(Descriptor);
      throw FormFileUnreadable(FileName, std::strerror(Error));
    }
    if (Got == 0) break;
    Bytes.append(Buffer, static_cast<std::size_t>(Got));
  }
  ::close(Descriptor);
  // The last read can overshoot: with a Limit of 1034, one read may bring 4096 bytes.
  if (Bytes.size() > Limit) Bytes.resize(Limit);
  return Bytes;
}

}  // namespace forms
