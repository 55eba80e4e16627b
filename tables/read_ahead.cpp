#include "tables/read_ahead.h"

#include <algorithm>
#include <cstring>

#include "tables/file_handle.h"

namespace tables {

std::size_t ReadAhead::Read(const FileHandle& File, std::uint64_t Offset, char* Into, std::size_t Size,
                            std::uint64_t FileEnd) {
  const Span This{Offset, Offset + Size};
  // A read that follows on from the walk goes on with it; one that follows
  // on from one of the two reads before (a save read the record it
  // replaces on the way) begins a walk there once the walk before has
  // stopped. Anything else (the walk's own record read again by a save, a
  // lookup elsewhere) leaves the walk as it was.
  bool Back = false;
  const bool GoesOn = Walk.FollowedBy(This, Back);
  // A walk under way keeps its place while it goes on: reads beside it
  // that happen to follow on from each other do not take it over.
  const bool Begins = !GoesOn && ReadsSinceWalk >= 2 &&
                      (Last[0].FollowedBy(This, Back) || Last[1].FollowedBy(This, Back));
  if (GoesOn || Begins) {
    InOrder = GoesOn ? InOrder + 1 : 1;
    Walk = This;
    Backward = Back;
    ReadsSinceWalk = 0;
  } else if (!(This == Walk)) {
    ++ReadsSinceWalk;
  }
  const bool Stepped = Walk == This && InOrder > 0;
  Last[1] = Last[0];
  Last[0] = This;
  if (!Holds(Offset, Size) && FileEnd <= WholeBytes && Offset + Size <= FileEnd) {
    Start = 0;
    Bytes.resize(static_cast<std::size_t>(FileEnd));
    Bytes.resize(File.ReadAt(0, Bytes.data(), Bytes.size()));
  }
  if (!Holds(Offset, Size)) {
    if (!Stepped) return File.ReadAt(Offset, Into, Size);
    // The window grows with the walk in record order: records that only
    // happen to stand side by side (equal keys of an index, in the order
    // they were added) cost a record or two more, not a whole window.
    const std::size_t Wanted = std::max(Size, std::min(WindowBytes, Size << std::min<std::size_t>(InOrder, 20)));
    // Backward, the window ends with the record wanted.
    Start = Backward ? (This.End > Wanted ? This.End - Wanted : 0) : Offset;
    Bytes.resize(Wanted);
    Bytes.resize(File.ReadAt(Start, Bytes.data(), Wanted));
  }
  if (Offset < Start || Offset >= Start + Bytes.size()) return 0;
  const std::size_t Got = std::min<std::size_t>(Size, Start + Bytes.size() - Offset);
  std::memcpy(Into, Bytes.data() + (Offset - Start), Got);
  return Got;
}

void ReadAhead::Wrote(std::uint64_t Offset, std::string_view Written) {
  const std::uint64_t End = Offset + Written.size(), HeldEnd = Start + Bytes.size();
  if (End <= Start || Offset > HeldEnd || (Offset == HeldEnd && Bytes.empty())) return;
  // A write that goes on past the end of a small table held whole (an
  // append) is held with it; any other stops where the window stops, and
  // the next read there reads the file. One past a gap is never held.
  if (End > HeldEnd && Start == 0 && End <= WholeBytes) Bytes.resize(static_cast<std::size_t>(End));
  const std::uint64_t From = std::max(Offset, Start), To = std::min(End, Start + Bytes.size());
  if (To > From) std::memcpy(Bytes.data() + (From - Start), Written.data() + (From - Offset), To - From);
}

void ReadAhead::Forget() {
  Bytes.clear();
  Start = 0;
  Walk = Last[0] = Last[1] = Span();
  Backward = false;
  ReadsSinceWalk = 2;
  InOrder = 0;
}

}  // namespace tables
