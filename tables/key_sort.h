// The keys of an index build, sorted within a fixed memory budget, so that
// a build of any table holds no more than that. Keys are gathered in runs of
// as many as the budget holds; a table whose keys fit sorts them in memory
// and writes nothing more. Otherwise each run is sorted and written to a work
// file beside the index (write_order.h R8), and the runs are merged from it.
// Either way the entries come out in one order, by key and then by record
// number (the order the records were added in), so that the index built is
// the same file byte for byte whichever way its keys were sorted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/file_handle.h"
#include "tables/index_key.h"
#include "tables/work_check.h"

namespace tables {

// The memory a build may hold for its keys, in bytes. Setting 0 brings
// back the default; tests set a small one to sort a small table in runs.
std::size_t SortMemory();
void SetSortMemory(std::size_t Bytes);

// What one key takes in a run: its bytes and its place in the sort.
std::size_t SortBytesPerKey(int KeyLength);
// The memory a build of Count keys asks for at once (its first run).
std::uint64_t SortMemoryFor(std::uint32_t Count, int KeyLength);

struct SortedEntry {
  std::string_view Key;  // as stored; valid until the next call of Next
  std::uint32_t RecordNumber = 0;
};

class KeySort {
 public:
  // The keys of Count records for the index FileName. Check is asked every
  // few thousand comparisons and entries (work_check.h).
  KeySort(const std::string& FileName, KeyType Type, int KeyLength, std::uint32_t Count, const WorkCheck& Check);
  // The work file, if there is one, is removed on every path.
  ~KeySort();
  KeySort(const KeySort&) = delete;
  KeySort& operator=(const KeySort&) = delete;

  std::uint32_t Count() const { return Records; }
  // The key of the next record (1, 2, ...), as stored: KeyLength bytes.
  void Add(std::string_view Key);
  // Once every record's key is in: sorts what is left.
  void Sort();
  // The entries in order, one a call; false after the last.
  bool Next(SortedEntry& Entry);

 private:
  struct Item {
    std::uint64_t Prefix;  // the key's first bytes, or its number, as an unsigned order
    std::uint32_t Position;
  };
  struct Run {
    std::uint64_t Next = 0, End = 0;  // where it is in the work file
    std::string Buffer;
    std::size_t At = 0;
    std::uint64_t Prefix = 0;  // of the entry at At
  };
  std::uint64_t PrefixOf(const char* Key) const;
  bool Before(std::uint64_t PrefixA, const char* A, std::uint32_t RecordA, std::uint64_t PrefixB, const char* B,
              std::uint32_t RecordB) const;
  void SortRun();
  void WriteRun();
  void StartMerge();
  bool Fill(Run& Of);
  bool RunBefore(std::size_t A, std::size_t B) const;
  void SiftDown(std::size_t From);
  void Asked();

  std::string FileName;
  KeyType Type;
  std::size_t Length;
  std::uint32_t Records;
  const WorkCheck& Check;
  std::uint32_t Asks = 0;
  std::size_t PerRun;
  // The run being gathered: its keys one after another, the records from First.
  std::string Flat;
  std::vector<Item> Items;
  std::uint32_t First = 1;
  std::uint32_t Added = 0;
  // Runs written, merged through a heap of their places, least entry first.
  FileHandle Work;
  std::string WorkName;
  std::uint64_t WorkSize = 0;
  std::vector<Run> Runs;
  std::size_t ReadPiece = 0;  // a multiple of an entry's size
  std::vector<std::size_t> Heap;
  bool Merging = false;
  bool Started = false;
  std::size_t Given = 0;  // in memory: the entries handed out
};

}  // namespace tables
