#include "tables/file_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/temporary_files.h"
#include "platform/text_conversion.h"
#include "platform/text_files.h"
#include "tables/table_errors.h"
#include "tables/write_order.h"

namespace tables {

namespace {

// "data/A" gives "data", "/A" gives "/", and a bare "A" gives ".", so the result can be opened as
// a folder in each case.
std::string FolderOf(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

// A rename or link is durable only once the folder holding it is synced.
void SyncFolder(const std::string& Name, const std::string& Path) {
  const int Folder = ::open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Folder < 0) throw TableIoFailure(Name, errno);
  const int Result = ::fsync(Folder);
  // Saved at once, because the close that follows may change errno.
  const int Error = errno;
  ::close(Folder);
  // EINVAL means that this file system cannot sync a folder; that is tolerated, and other errors
  // are thrown.
  if (Result != 0 && Error != EINVAL) throw TableIoFailure(Name, Error);
  CallWriteHook({WriteKind::Sync, Name});
}

constexpr std::size_t RandomLetters = 12;

// Letters and digits from the kernel's random source: a work file's name
// that nobody can know before it is made.
std::string UnguessableText() {
  static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char Bytes[RandomLetters] = {};
  std::size_t Got = 0;
  while (Got < sizeof Bytes) {
    const ssize_t Read = ::getrandom(Bytes + Got, sizeof Bytes - Got, 0);
    if (Read < 0 && errno == EINTR) continue;
    if (Read < 0) throw std::system_error(errno, std::generic_category(), "random work file name");
    Got += static_cast<std::size_t>(Read);
  }
  std::string Text;
  for (const unsigned char Byte : Bytes) Text += Letters[Byte % (sizeof Letters - 1)];
  return Text;
}

// Whether Path (a link not followed) is the open file.
bool NameHolds(int Descriptor, const std::string& Path) {
  struct stat Ours {}, Named {};
  return ::fstat(Descriptor, &Ours) == 0 && ::lstat(Path.c_str(), &Named) == 0 && Named.st_dev == Ours.st_dev &&
         Named.st_ino == Ours.st_ino;
}

// A work file's name: the real file's, a dot, the random letters, its suffix.
bool IsWorkFileName(std::string_view Name) {
  for (const std::string_view Suffix : WorkFileSuffixes) {
    if (!Name.ends_with(Suffix)) continue;
    const std::string_view Rest = Name.substr(0, Name.size() - Suffix.size());
    if (Rest.size() < RandomLetters + 2 || Rest[Rest.size() - RandomLetters - 1] != '.') return false;
    return std::all_of(Rest.end() - RandomLetters, Rest.end(), [](char C) {
      return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
    });
  }
  return false;
}

// Takes over the descriptor on failure: it is closed here before the throw, so a caller must not
// close it again. The lock belongs to the open file, not to the process, so a second open of the
// same file in this program is refused too.
void LockOrRefuse(int Descriptor, const std::string& Name) {
  if (::flock(Descriptor, LOCK_EX | LOCK_NB) == 0) return;
  const int Error = errno;
  ::close(Descriptor);
  if (Error == EWOULDBLOCK) throw FileInUse(Name);
  throw TableIoFailure(Name, Error);
}

}  // namespace

FileHandle::FileHandle(int Open, std::string Name, std::string Path)
    : Descriptor(Open), FileName(std::move(Name)), PathName(std::move(Path)) {}

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& Other) noexcept
    : Descriptor(std::exchange(Other.Descriptor, -1)),
      FileName(std::move(Other.FileName)),
      PathName(std::move(Other.PathName)),
      TemporaryMark(std::exchange(Other.TemporaryMark, -1)),
      ReadOnly(std::exchange(Other.ReadOnly, false)) {}

FileHandle& FileHandle::operator=(FileHandle&& Other) noexcept {
  if (this != &Other) {
    Close();
    Descriptor = std::exchange(Other.Descriptor, -1);
    FileName = std::move(Other.FileName);
    PathName = std::move(Other.PathName);
    TemporaryMark = std::exchange(Other.TemporaryMark, -1);
    ReadOnly = std::exchange(Other.ReadOnly, false);
  }
  return *this;
}

FileHandle FileHandle::OpenLocked(const std::string& Name) {
  const std::string Path = platform::FileSystemName(Name);
  // O_NONBLOCK: a FIFO must not hold the open; it is refused below.
  int Descriptor = ::open(Path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  bool ReadOnly = false;
  // A file on a read-only mount, or one we may not write, can still be
  // looked at: it is opened for reading, and every write refused.
  if (Descriptor < 0 && (errno == EROFS || errno == EACCES)) {
    const int Error = errno;
    Descriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    ReadOnly = Descriptor >= 0;
    if (Descriptor < 0) errno = Error;
  }
  if (Descriptor < 0) {
    const int Error = errno;
    if (Error == ENOENT) throw platform::FileNotFound(Name);
    if (Error == EISDIR || Error == ENXIO) throw platform::NotAPlainFile(Name);
    throw TableIoFailure(Name, Error);
  }
  struct stat Status {};
  if (::fstat(Descriptor, &Status) != 0 || !S_ISREG(Status.st_mode)) {
    ::close(Descriptor);
    throw platform::NotAPlainFile(Name);
  }
  LockOrRefuse(Descriptor, Name);
  const int Flags = ::fcntl(Descriptor, F_GETFL);
  if (Flags >= 0) ::fcntl(Descriptor, F_SETFL, Flags & ~O_NONBLOCK);
  FileHandle File(Descriptor, Name, Path);
  File.ReadOnly = ReadOnly;
  return File;
}

FileHandle FileHandle::LockExisting(const std::string& Name) {
  const std::string Path = platform::FileSystemName(Name);
  // O_NONBLOCK: a FIFO there must not hold the open.
  const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (Descriptor < 0) {
    if (errno == ENOENT || errno == ELOOP) return FileHandle();
    throw TableIoFailure(Name, errno);
  }
  LockOrRefuse(Descriptor, Name);
  return FileHandle(Descriptor, Name, Path);
}

bool FileHandle::IsFileAt(const std::string& Name) const {
  return Descriptor >= 0 && NameHolds(Descriptor, platform::FileSystemName(Name));
}

FileHandle FileHandle::CreateWorkFile(const std::string& Name, const std::string& RealSystemName,
                                      const std::string& Suffix, const FileHandle* Like) {
  CheckRule(std::find(std::begin(WorkFileSuffixes), std::end(WorkFileSuffixes), Suffix) != std::end(WorkFileSuffixes),
            "a work file of a kind that is removed once abandoned");
  std::string SystemName;
  int Mark = -1, Descriptor = -1;
  // A name taken (by chance, or by someone who saw ours) is never opened:
  // another is drawn.
  for (int Attempt = 0; Descriptor < 0; ++Attempt) {
    SystemName = RealSystemName + "." + UnguessableText() + Suffix;
    // Marked before it exists, so that a signal at any moment leaves no
    // half-written table or index beside the real one.
    Mark = platform::MarkTemporaryFile(SystemName);
    Descriptor = ::open(SystemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    int Error = errno;
    if (Descriptor >= 0) {
      const bool Locked = ::flock(Descriptor, LOCK_EX | LOCK_NB) == 0;
      const int LockError = errno;
      if (Locked && NameHolds(Descriptor, SystemName)) break;
      // Another build clearing the folder of abandoned work files met this
      // one before it was locked: one it holds it removes, one it removed is
      // gone; either way the name is as good as taken, and another is drawn.
      Error = Locked || LockError == EWOULDBLOCK ? EEXIST : LockError;
      if (Error != EEXIST) ::unlink(SystemName.c_str());
      ::close(Descriptor);
      Descriptor = -1;
    }
    platform::UnmarkTemporaryFile(Mark);
    if (Error != EEXIST || Attempt == 100) throw TableIoFailure(Name, Error);
  }
  FileHandle File(Descriptor, Name, SystemName);
  File.TemporaryMark = Mark;
  try {
    struct stat Status {};
    if (Like && Like->IsOpen()) {
      if (::fstat(Like->Descriptor, &Status) != 0) throw TableIoFailure(Like->FileName, errno);
      if (::fchmod(Descriptor, Status.st_mode & 07777) != 0) throw TableIoFailure(Name, errno);
    }
    CallWriteHook({WriteKind::Truncate, Name});
  } catch (...) {
    File.Close();
    ::unlink(SystemName.c_str());
    throw;
  }
  return File;
}

// Returns less than Size only when the file ends: 512 bytes asked at offset 1024 of a 1200-byte
// file give 176. An interrupted call is simply repeated.
std::size_t FileHandle::ReadAt(std::uint64_t Offset, char* Buffer, std::size_t Size) const {
  std::size_t Done = 0;
  while (Done < Size) {
    const ssize_t Got = ::pread(Descriptor, Buffer + Done, Size - Done, static_cast<off_t>(Offset + Done));
    if (Got < 0) {
      if (errno == EINTR) continue;
      throw TableIoFailure(FileName, errno);
    }
    if (Got == 0) break;
    Done += static_cast<std::size_t>(Got);
  }
  return Done;
}

void FileHandle::RefuseReadOnly() const {
  if (ReadOnly) throw TableFailure(FileName, "read-only");
}

void FileHandle::WriteAt(std::uint64_t Offset, std::string_view Bytes) {
  RefuseReadOnly();
  std::size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t Put =
        ::pwrite(Descriptor, Bytes.data() + Done, Bytes.size() - Done, static_cast<off_t>(Offset + Done));
    if (Put < 0) {
      if (errno == EINTR) continue;
      throw TableIoFailure(FileName, errno);
    }
    Done += static_cast<std::size_t>(Put);
  }
  CallWriteHook({WriteKind::Data, FileName});
}

void FileHandle::Truncate(std::uint64_t Size) {
  RefuseReadOnly();
  if (::ftruncate(Descriptor, static_cast<off_t>(Size)) != 0) throw TableIoFailure(FileName, errno);
  CallWriteHook({WriteKind::Truncate, FileName});
}

void FileHandle::SyncData() {
  if (::fdatasync(Descriptor) != 0) throw TableIoFailure(FileName, errno);
  CallWriteHook({WriteKind::Sync, FileName});
}

FileTimes FileHandle::Times() const {
  struct stat Status {};
  if (::fstat(Descriptor, &Status) != 0) throw TableIoFailure(FileName, errno);
  FileTimes Times;
  Times.Size = static_cast<std::uint64_t>(Status.st_size);
  Times.ModifiedSeconds = Status.st_mtim.tv_sec;
  Times.ModifiedNanoseconds = static_cast<std::uint32_t>(Status.st_mtim.tv_nsec);
  return Times;
}

// The work file's name is in a folder others may write to: the rename takes
// whatever stands at the name, so it must still be the file we wrote.
void FileHandle::RefuseReplacedName() const {
  struct stat Ours {}, Named {};
  if (::fstat(Descriptor, &Ours) != 0) throw TableIoFailure(FileName, errno);
  if (::lstat(PathName.c_str(), &Named) != 0 || Named.st_dev != Ours.st_dev || Named.st_ino != Ours.st_ino)
    throw TableFailure(FileName, "its work file " + platform::NameFromFileSystem(PathName).value_or(PathName) +
                                     " was replaced by another file; nothing was put in place");
}

void FileHandle::RenameTo(const std::string& NewName, const std::string& NewSystemName) {
  RefuseReplacedName();
  if (::rename(PathName.c_str(), NewSystemName.c_str()) != 0) throw TableIoFailure(NewName, errno);
  ForgetTemporaryMark();
  FileName = NewName;
  PathName = NewSystemName;
  CallWriteHook({WriteKind::Rename, NewName});
  SyncFolder(NewName, NewSystemName);
}

bool FileHandle::LinkTo(const std::string& NewName, const std::string& NewSystemName) {
  RefuseReplacedName();
  if (::link(PathName.c_str(), NewSystemName.c_str()) != 0) {
    const int Error = errno;
    if (Error == EEXIST) return false;
    if (Error != EPERM && Error != EOPNOTSUPP) throw TableIoFailure(NewName, Error);
    return CopyToNewName(NewName, NewSystemName);
  }
  CallWriteHook({WriteKind::Rename, NewName});
  ::unlink(PathName.c_str());
  ForgetTemporaryMark();
  FileName = NewName;
  PathName = NewSystemName;
  SyncFolder(NewName, NewSystemName);
  return true;
}

// A file system without hard links: the name is created, only if it does
// not exist, and the work file's bytes copied into it.
bool FileHandle::CopyToNewName(const std::string& NewName, const std::string& NewSystemName) {
  const int Target = ::open(NewSystemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (Target < 0) {
    if (errno == EEXIST) return false;
    throw TableIoFailure(NewName, errno);
  }
  LockOrRefuse(Target, NewName);
  FileHandle Copy(Target, NewName, NewSystemName);
  std::string Bytes(static_cast<std::size_t>(Times().Size), '\0');
  Bytes.resize(ReadAt(0, Bytes.data(), Bytes.size()));
  Copy.WriteAt(0, Bytes);
  Copy.SyncData();
  ::unlink(PathName.c_str());
  *this = std::move(Copy);
  SyncFolder(NewName, NewSystemName);
  return true;
}

// May be called again without harm, since both numbers become -1; the destructor and move
// assignment depend on that. Closing the descriptor also gives up the lock.
void FileHandle::Close() {
  ForgetTemporaryMark();
  if (Descriptor >= 0) ::close(Descriptor);
  Descriptor = -1;
}

void FileHandle::ForgetTemporaryMark() {
  if (TemporaryMark >= 0) platform::UnmarkTemporaryFile(TemporaryMark);
  TemporaryMark = -1;
}

void RemoveFileNotInUse(const std::string& Name) {
  const FileHandle Held = FileHandle::LockExisting(Name);
  RemoveSystemFile(Name, platform::FileSystemName(Name));
}

void RemoveSystemFile(const std::string& Name, const std::string& SystemName) {
  if (::unlink(SystemName.c_str()) != 0) {
    // Nothing was removed, so the hook is not called.
    if (errno == ENOENT) return;
    throw TableIoFailure(Name, errno);
  }
  CallWriteHook({WriteKind::Remove, Name});
}

// A work file is locked from its making until it is closed, so one that
// nobody holds was left by a program that ended without removing it (a
// kill, a power cut). It is locked here while it is removed, as its maker
// would hold it, and only if the name still holds the file locked.
void RemoveAbandonedWorkFiles(const std::string& FileName) {
  const std::string Folder = FolderOf(platform::FileSystemName(FileName));
  const std::unique_ptr<DIR, int (*)(DIR*)> Listing(::opendir(Folder.c_str()), ::closedir);
  if (!Listing) return;
  while (const dirent* Entry = ::readdir(Listing.get())) {
    if (!IsWorkFileName(Entry->d_name)) continue;
    const std::string Path = Folder + "/" + Entry->d_name;
    const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (Descriptor < 0) continue;
    struct stat Status {};
    const bool Abandoned = ::fstat(Descriptor, &Status) == 0 && S_ISREG(Status.st_mode) &&
                           ::flock(Descriptor, LOCK_EX | LOCK_NB) == 0 && NameHolds(Descriptor, Path);
    const bool Removed = Abandoned && ::unlink(Path.c_str()) == 0;
    ::close(Descriptor);
    if (Removed) CallWriteHook({WriteKind::Remove, platform::NameFromFileSystem(Path).value_or(Path)});
  }
}

}  // namespace tables
