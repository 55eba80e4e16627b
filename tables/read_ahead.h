// The read-ahead window of a table: a walk in record order, forward or
// back, reads the file a window of records at a time instead of one pread a
// record (the window doubling from two records to WindowBytes as the walk
// goes on), while a walk that jumps (an index's order, GO n) reads only the
// record it wants; a table small enough (WholeBytes) is read whole at the
// first jump, so that a walk in an index's order reads it once. Every write
// of this program through the table passes the
// window (Wrote), so a walk sees each save the moment it is made. A change
// by another program is not seen until the window is forgotten: a mode in
// which others write the table while it is open must call Forget whenever
// it takes its lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

class FileHandle;

class ReadAhead {
 public:
  // Enough for a few hundred records of a usual length, little enough to
  // cost no more than a record or two to read when only one is used.
  static constexpr std::size_t WindowBytes = 64 * 1024;
  // A table of up to this many bytes is held whole once it is read out of
  // order: a few thousand records, read in the time of a few hundred preads.
  static constexpr std::size_t WholeBytes = 4 * 1024 * 1024;

  // Up to Size bytes at Offset, from the window or the file; how many there
  // were. FileEnd: where the table's bytes end (its end marker included).
  std::size_t Read(const FileHandle& File, std::uint64_t Offset, char* Into, std::size_t Size,
                   std::uint64_t FileEnd);
  // A write of Bytes at Offset has gone to the file: the window holds them too.
  void Wrote(std::uint64_t Offset, std::string_view Bytes);
  // The file may have changed under the window (another file took its
  // place, another program wrote it): nothing held is used again.
  void Forget();

 private:
  bool Holds(std::uint64_t Offset, std::size_t Size) const {
    return Offset >= Start && Offset + Size <= Start + Bytes.size();
  }
  // Bytes of the file, from one offset to another: a read.
  struct Span {
    std::uint64_t Begin = 0, End = 0;
    bool operator==(const Span& Other) const { return Begin == Other.Begin && End == Other.End; }
    // Whether Next follows on from this read, forward or (Backward) back.
    bool FollowedBy(const Span& Next, bool& Backward) const {
      if (End == 0) return false;
      Backward = Next.End == Begin;
      return Next.Begin == End || Backward;
    }
  };
  std::string Bytes;  // the file's bytes from Start on, as far as they went
  std::uint64_t Start = 0;
  Span Walk;     // the walk's last read
  Span Last[2];  // the last two reads of all, the last first
  std::size_t InOrder = 0;  // how many reads in a row the walk has made
  bool Backward = false;    // the walk goes towards record 1
  std::size_t ReadsSinceWalk = 2;  // other reads since the walk's last step
};

}  // namespace tables
