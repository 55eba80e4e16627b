/*
 * Holds a non-blocking flock on the open current directory; the descriptor is both the lock and
 * the sign that it is held, so closing it releases the lock.
 */
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "platform/text_files.h"

namespace platform {

DirectoryLock::~DirectoryLock() { Release(); }

DirectoryLock::DirectoryLock(DirectoryLock&& Other) noexcept : Descriptor(Other.Descriptor) { Other.Descriptor = -1; }

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& Other) noexcept {
  // Without this test a self-move would release the lock it should keep.
  if (this != &Other) {
    Release();
    Descriptor = Other.Descriptor;
    Other.Descriptor = -1;
  }
  return *this;
}

bool DirectoryLock::TryLock() {
  if (Held()) return true;
  const int Folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Folder < 0) throw FileFailure(errno, ".");
  if (::flock(Folder, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so it is saved first.
    const int Error = errno;
    ::close(Folder);
    if (Error == EWOULDBLOCK) return false;
    throw FileFailure(Error, ".");
  }
  Descriptor = Folder;
  return true;
}

void DirectoryLock::Release() {
  if (Descriptor >= 0) ::close(Descriptor);
  Descriptor = -1;
}

}  // namespace platform
