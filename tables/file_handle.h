// A file of the table library: an open descriptor with an exclusive lock,
// reads and writes at offsets that report every failure, and each write
// passed to the write hook (write_order.h). Names are code page 437 text, as
// the caller gives them; they meet the file system as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

struct FileTimes {
  std::uint64_t Size = 0;
  std::int64_t ModifiedSeconds = 0;
  std::uint32_t ModifiedNanoseconds = 0;
};

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& Other) noexcept;
  FileHandle& operator=(FileHandle&& Other) noexcept;

  // Opens an existing plain file for reading and writing and locks it; one
  // that cannot be written (a read-only mount) for reading only, every write
  // then the TableFailure "read-only". Throws platform::FileNotFound,
  // platform::NotAPlainFile, FileInUse, TableIoFailure.
  static FileHandle OpenLocked(const std::string& FileName);
  // Creates a new work file beside the real one (its system name given), for
  // a file that will be renamed into place or removed once used: named
  // RealName.<random><Suffix>, Suffix one of WorkFileSuffixes,
  // made with O_EXCL so that no file already there (a link to someone's file
  // put at a name we would use) is ever written, and locked. Permissions:
  // those of the file Like when it is open, else as a new file gets them;
  // set through the descriptor.
  static FileHandle CreateWorkFile(const std::string& FileName, const std::string& RealSystemName,
                                   const std::string& Suffix, const FileHandle* Like = nullptr);

  // Locks the file that stands at FileName now, for as long as the handle
  // lives, so that a file another program holds is never replaced or removed
  // and none takes it meanwhile. The handle is empty when nothing (or a
  // symbolic link, which a rename or an unlink replaces without touching
  // what it names) stands there. Throws FileInUse, TableIoFailure.
  static FileHandle LockExisting(const std::string& FileName);

  bool IsOpen() const { return Descriptor >= 0; }
  // Throws TableFailure "read-only" for a file opened for reading only.
  void RefuseReadOnly() const;
  // Whether the name (a link not followed) is this open file: the same
  // device and inode, however the name is spelt.
  bool IsFileAt(const std::string& FileName) const;
  const std::string& Name() const { return FileName; }
  const std::string& SystemName() const { return PathName; }

  // Reads up to Size bytes at Offset; returns how many there were.
  std::size_t ReadAt(std::uint64_t Offset, char* Buffer, std::size_t Size) const;
  void WriteAt(std::uint64_t Offset, std::string_view Bytes);
  void Truncate(std::uint64_t Size);
  void SyncData();
  FileTimes Times() const;
  // Renames this file's system name to NewSystemName (replacing it) and
  // syncs the folder; the handle then names the new file. A name that no
  // longer holds this file (someone put another in its place) is refused
  // before the rename.
  void RenameTo(const std::string& NewName, const std::string& NewSystemName);
  // Makes the file appear under NewSystemName only when no file has that
  // name (a hard link, then the work name removed; where the file system has
  // no hard links, the name created with O_EXCL and the bytes copied); false
  // when one has.
  bool LinkTo(const std::string& NewName, const std::string& NewSystemName);
  void Close();

 private:
  FileHandle(int Open, std::string Name, std::string Path);
  bool CopyToNewName(const std::string& NewName, const std::string& NewSystemName);
  void RefuseReplacedName() const;
  void ForgetTemporaryMark();
  int Descriptor = -1;
  std::string FileName;
  std::string PathName;
  // A work file (CreateWorkFile) is marked for removal by a signal that ends
  // the program until it is renamed into place or closed.
  int TemporaryMark = -1;
  bool ReadOnly = false;
};

// The suffixes of work files (CreateWorkFile): a new table or index, a
// packed table, the sorted runs of an index build's keys.
inline constexpr std::string_view WorkFileSuffixes[] = {".new", ".pack", ".run"};

// Removes the work files in the folder of FileName that no program holds:
// those a killed build, PACK or creation left. Another's live work files,
// and every other file, are left alone; failures are no concern of the
// caller's (what is left is only untidy).
void RemoveAbandonedWorkFiles(const std::string& FileName);

// Removes FileName unless another open holds its lock (FileInUse); the lock
// is held while the name is removed. A missing file is no failure.
void RemoveFileNotInUse(const std::string& FileName);

// Removes a file by its system name; a missing one is no failure.
void RemoveSystemFile(const std::string& FileName, const std::string& SystemName);

}  // namespace tables
