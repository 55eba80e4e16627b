// The B-tree of one .NDX file (layout in ndx_layout.h): descent, the walk
// in both directions, insertion with splits, deletion, the bottom-up build
// and the stamp. Blocks are read as they are needed and a few hundred are
// kept; the index is never read whole. Every block read is checked, so a
// damaged index throws IndexDamaged instead of walking off into garbage.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tables/file_handle.h"
#include "tables/key_sort.h"
#include "tables/ndx_layout.h"
#include "tables/work_check.h"

namespace tables {

struct StoredEntry {
  std::string Key;  // as stored
  std::uint32_t RecordNumber = 0;
};

class IndexFile {
 public:
  // Opens and locks; reads and checks the header. Throws FileNotFound,
  // FileInUse, IndexDamaged.
  static std::unique_ptr<IndexFile> Open(const std::string& FileName);
  // Writes a new index of the sorted keys beside FileName (rule R8),
  // stamped with Stamp, and renames it into place; returns it open and
  // locked. Check is asked at every block (work_check.h).
  static std::unique_ptr<IndexFile> Build(const std::string& FileName, const KeyDefinition& Definition, KeySort& Sorted,
                                          const IndexStamp& Stamp, const WorkCheck& Check);

  const NdxHeader& Header() const { return Head; }
  const std::string& Name() const { return File.Name(); }
  const FileHandle& Handle() const { return File; }
  // Empty when the file holds every block the header counts and the root
  // block is sound; otherwise what is wrong.
  std::string CheckShape();
  void WriteStamp(StampState State, const FileTimes& Table);
  void Sync();
  // An index whose save failed part way: every use throws until rebuilt.
  bool Broken = false;
  // Throws IndexDamaged when Broken.
  void CheckUsable() const;
  // A walk found the body unsound: the index is broken, and its stamp (not
  // its body) says so on the disk, so that the next open rebuilds it. The
  // stamp is written as well as it can be; a failure changes nothing more.
  void MarkDamaged() noexcept;

  std::optional<StoredEntry> First();
  std::optional<StoredEntry> Last();
  // Counts the walks: a step that does not go on from the entry the last
  // one gave (a new start, a descent because the index changed or the walk
  // stood elsewhere) begins another.
  std::uint64_t WalkNumber() const { return Walks; }
  std::optional<StoredEntry> Next(const StoredEntry& From);
  std::optional<StoredEntry> Previous(const StoredEntry& From);
  // The first entry whose key is not less than Value: compared in full, or
  // (Prefix) only the first Value.size() bytes of each key; Strict: greater.
  std::optional<StoredEntry> LowerBound(const std::string& Value, bool Prefix, bool Strict = false);

  void Insert(const StoredEntry& Entry);
  // False when the index holds no such entry.
  bool Remove(const StoredEntry& Entry);

 private:
  struct Step {
    std::uint32_t Block = 0;
    int Entry = 0;
  };
  using Path = std::vector<Step>;

  IndexFile(FileHandle Handle, NdxHeader Header);
  const NdxNode& ReadNode(std::uint32_t Block);
  void WriteNode(const NdxNode& Node);
  void WriteHeader();
  [[noreturn]] void Damaged(const std::string& What) const;
  int MaxLeafKeys() const;
  int MaxInnerKeys() const;
  // Descends to the leaf; Entry at each step is the first entry whose key
  // compares >= 0 (or > 0 when Strict) with Value.
  Path Descend(const std::string& Value, bool Prefix, bool Strict);
  bool Settle(Path& Where, bool Forward);
  bool StepForward(Path& Where);
  bool StepBackward(Path& Where);
  bool Locate(const StoredEntry& Entry, Path& Where);
  // The path to From, an entry the index holds; a missing one is damage.
  Path FindPath(const StoredEntry& From);
  std::optional<StoredEntry> CheckedStep(const StoredEntry& From, std::optional<StoredEntry> To,
                                         int Direction) const;
  StoredEntry EntryAt(const Path& Where);
  std::optional<StoredEntry> Remember(const Path& Where, bool Valid);
  void InsertInto(Path& Where, int Level, std::uint32_t Child, std::uint32_t Record, const std::string& Key,
                  std::uint32_t RightChild);

  FileHandle File;
  NdxHeader Head;
  std::unordered_map<std::uint32_t, NdxNode> Cache;
  std::uint64_t Changes = 0;
  // The last answer of the walk, so that a SKIP goes on from it at once.
  Path Cursor;
  std::uint64_t CursorChanges = ~0ull;
  StoredEntry CursorEntry;
  std::uint64_t Walks = 0;
};

}  // namespace tables
