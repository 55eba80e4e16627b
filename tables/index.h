// A dBASE III .NDX index: a B-tree of 512-byte blocks, read block by block
// (never held whole in memory). An Index belongs to the Table it was opened
// with, which keeps it in step with every save (see write_order.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/index_key.h"
#include "tables/records_met.h"
#include "tables/record.h"

namespace tables {

// Computes the key of a record; the evaluator above the library gives it.
// It may throw: the failure goes to the caller of the operation.
using KeyFunction = std::function<IndexKey(const Record& Record, std::uint32_t RecordNumber)>;
// Reads a record of the index's table.
using RecordReader = std::function<Record(std::uint32_t RecordNumber)>;

// What the header of an index file says.
struct IndexHeader {
  KeyDefinition Definition;
  bool Unique = false;
};

// Reads the header of an index file (without locking or keeping it open):
// the caller learns the key expression to compile before it opens the index.
// Throws platform::FileNotFound, IndexDamaged.
IndexHeader ReadIndexHeader(const std::string& FileName);

struct SeekResult {
  bool Found = false;
  // The first entry whose key is >= the value (a character value: the first
  // key it is a prefix of, or the first key after it); empty past the end.
  std::optional<IndexEntry> At;
};

class IndexFile;
struct IndexAccess;
struct StoredEntry;

class Index {
 public:
  ~Index();
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  const std::string& Name() const { return FileName; }
  const KeyDefinition& Definition() const { return Defined; }

  // The ordered walk. Empty when there is no such entry. Next and Previous
  // start from an entry of the index: the one the walk was last given, or
  // the record's present key; an entry that is not in the index throws
  // IndexDamaged, and so does one the walk meets out of the table's range,
  // out of order or again (named as one with another record's key when its
  // key is not its record's): the index is then broken, and marked so on
  // the disk to be rebuilt at the next open.
  std::optional<IndexEntry> First();
  std::optional<IndexEntry> Last();
  std::optional<IndexEntry> Next(const IndexEntry& From);
  std::optional<IndexEntry> Previous(const IndexEntry& From);
  // SEEK: a character value finds the first key it is a prefix of (the empty
  // value finds the first key); a numeric one the first equal key.
  SeekResult Seek(const IndexKey& Value);
  // The entry of a record, by the key function.
  IndexEntry EntryOf(const Record& Record, std::uint32_t RecordNumber) const;
  // Every entry checked against the table: for tests and for checking a
  // foreign index at leisure. Empty when the tree is sound and holds exactly
  // one entry per record with the key the key function gives; otherwise
  // what is wrong.
  std::string Verify(const std::function<Record(std::uint32_t)>& ReadRecord, std::uint32_t RecordCount);

 private:
  friend struct IndexAccess;
  Index(std::string Name, KeyDefinition Definition, KeyFunction Key, std::unique_ptr<IndexFile> File,
        const std::uint32_t& TableCount, RecordReader Reader);
  // A record met again: an entry with another record's key, when its key is
  // not the record's, else the record twice.
  [[noreturn]] void MetAgain(const StoredEntry& Entry);
  // Direction: 1 forward, -1 backward; a walk that turns is a new one.
  template <typename Step>
  std::optional<StoredEntry> Walk(int Direction, Step Taken);
  std::string FileName;
  KeyDefinition Defined;
  KeyFunction Key;
  std::unique_ptr<IndexFile> File;
  const std::uint32_t& TableCount;  // the table's record count, kept by the table
  RecordReader ReadOfTable;
  RecordsMet Met;
  std::uint64_t MetInWalk = ~0ull;
  int MetDirection = 0;
};

}  // namespace tables
