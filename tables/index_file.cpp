/*
 * Keeps a B-tree of keys and record numbers in fixed-size blocks of a locked file, with the header
 * in block 0. A search descends from the root and leaves a Path, one block and entry per level;
 * Settle moves that path onto a real leaf entry, and the steps of a walk go on from there. The
 * last path is kept as a cursor, good until an insertion or removal raises Changes. Nodes are
 * written to the file before the cache, and a write that throws sets Broken, after which
 * CheckUsable refuses walks and changes. Build instead writes a whole tree from sorted keys into a
 * work file and renames it into place.
 */
#include "tables/index_file.h"

#include <algorithm>
#include <exception>

#include "platform/text_conversion.h"
#include "tables/table_errors.h"
#include "tables/tree_writer.h"
#include "tables/write_order.h"

namespace tables {

namespace {

// Far deeper than any index of 2^32 records can be: a deeper path means the
// blocks point in a circle.
constexpr std::size_t MaxDepth = 40;
// Blocks kept in memory: the upper levels of a large index and the leaves in use.
constexpr std::size_t CacheBlocks = 1024;

}  // namespace

IndexFile::IndexFile(FileHandle Handle, NdxHeader Header) : File(std::move(Handle)), Head(std::move(Header)) {}

std::unique_ptr<IndexFile> IndexFile::Open(const std::string& FileName) {
  FileHandle Handle = FileHandle::OpenLocked(FileName);
  std::string Block(BlockSize, '\0');
  const std::size_t Got = Handle.ReadAt(0, Block.data(), BlockSize);
  // A file shorter than a block passes on just the bytes that were read, so the header reader sees
  // the true length and not the zero padding.
  NdxHeader Header = ReadNdxHeader(std::string_view(Block).substr(0, Got), FileName);
  return std::unique_ptr<IndexFile>(new IndexFile(std::move(Handle), std::move(Header)));
}

namespace {

// A change to the file that throws may have left it half written: the
// index is broken until it is rebuilt.
class BreakOnFailure {
 public:
  // The count of exceptions in flight is taken at the start, so a guard made while another
  // exception unwinds reacts only to a new one.
  explicit BreakOnFailure(bool& Broken_) : Broken(Broken_), Exceptions(std::uncaught_exceptions()) {}
  ~BreakOnFailure() {
    if (std::uncaught_exceptions() > Exceptions) Broken = true;
  }
  BreakOnFailure(const BreakOnFailure&) = delete;
  BreakOnFailure& operator=(const BreakOnFailure&) = delete;

 private:
  bool& Broken;
  int Exceptions;
};

}  // namespace

void IndexFile::Damaged(const std::string& What) const { throw IndexDamaged(File.Name(), What); }

void IndexFile::CheckUsable() const {
  if (Broken) Damaged("a change to the index failed part way; it must be rebuilt");
}

// Called while an IndexDamaged is on its way to the caller (Index::Walk), so its own failures are
// swallowed. Broken is set before the write: even if the stamp cannot reach the disk, this object
// refuses further use.
void IndexFile::MarkDamaged() noexcept {
  if (Broken && Head.Stamp.State == StampState::Damaged) return;
  Broken = true;
  try {
    WriteStamp(StampState::Damaged, Head.Stamp.Table);
    File.SyncData();
  } catch (...) {
  }
}

int IndexFile::MaxLeafKeys() const { return std::min(Head.KeysPerBlock, EntriesPerBlock(Head.GroupLength)); }
// An inner node with N keys has N + 1 children, and the last child takes up an entry's room too.
// Where 10 entries fit and the header allows 10 keys, a leaf holds 10 and an inner node 9.
int IndexFile::MaxInnerKeys() const { return std::min(Head.KeysPerBlock, EntriesPerBlock(Head.GroupLength) - 1); }

// The reference points into the cache, which is emptied whole when full, so it may dangle after
// the next ReadNode or WriteNode. Callers copy what they need first. A node is checked when it is
// loaded from the file, not again when the cache supplies it.
const NdxNode& IndexFile::ReadNode(std::uint32_t Block) {
  if (Block < 1 || Block >= Head.BlockCount)
    Damaged("a block number (" + std::to_string(Block) + ") lies outside the index");
  const auto Found = Cache.find(Block);
  if (Found != Cache.end()) return Found->second;
  NdxNode Node;
  Node.Block = Block;
  // The offset is computed in 64 bits: with 512-byte blocks, block 8388608 already starts at
  // 4294967296, beyond 32 bits.
  const std::size_t Got = File.ReadAt(static_cast<std::uint64_t>(Block) * BlockSize, Node.Bytes.data(), BlockSize);
  if (Got < BlockSize) Damaged("the file is cut short at block " + std::to_string(Block));
  const std::string Problem = CheckNdxNode(Node, Head);
  if (!Problem.empty()) Damaged(Problem);
  if (Cache.size() >= CacheBlocks) Cache.clear();
  return Cache.emplace(Block, std::move(Node)).first->second;
}

// Node must not be a reference into the cache, since the clear below would destroy it before it is
// copied. The file comes first, so a failed write leaves no unwritten node in the cache.
void IndexFile::WriteNode(const NdxNode& Node) {
  const BreakOnFailure Guard(Broken);
  File.WriteAt(static_cast<std::uint64_t>(Node.Block) * BlockSize, Node.Bytes);
  if (Cache.size() >= CacheBlocks) Cache.clear();
  Cache[Node.Block] = Node;
}

void IndexFile::WriteHeader() {
  const std::string Bytes = NdxHeaderBytes(Head);
  const BreakOnFailure Guard(Broken);
  File.WriteAt(0, Bytes);
  Head.Bytes = Bytes;
}

// A failed sync may have lost any of the index's writes since the last.
void IndexFile::Sync() {
  const BreakOnFailure Guard(Broken);
  File.SyncData();
}

void IndexFile::WriteStamp(StampState State, const FileTimes& Table) {
  Head.Stamp.State = State;
  Head.Stamp.Table = Table;
  WriteHeader();
}

// A quick test that reads just the root: the file must hold BlockCount whole blocks, 5120 bytes
// for 10 blocks of 512. Damage is returned as text, while a failure to read the file still throws.
std::string IndexFile::CheckShape() {
  const std::uint64_t Needed = static_cast<std::uint64_t>(Head.BlockCount) * BlockSize;
  if (File.Times().Size < Needed) return "the file is cut short";
  try {
    ReadNode(Head.Root);
  } catch (const IndexDamaged& Failure) {
    return Failure.Problem;
  }
  return {};
}

// Finds the first key >= Value in each node, or the first > Value when Strict. Among 10, 20, 30
// the value 20 gives entry 1, or 2 when Strict. In an inner node entry Count is the last child. In
// the leaf it means past the end, so callers that need an entry must call Settle next.
IndexFile::Path IndexFile::Descend(const std::string& Value, bool Prefix, bool Strict) {
  Path Where;
  std::uint32_t Block = Head.Root;
  const int Group = Head.GroupLength, Length = Head.KeyLength;
  for (;;) {
    if (Where.size() >= MaxDepth) Damaged("its blocks point in a circle");
    const NdxNode& Node = ReadNode(Block);
    int Low = 0, High = Node.Count();
    while (Low < High) {
      const int Middle = (Low + High) / 2;
      const std::string_view Key = Node.Key(Middle, Group, Length);
      const int Order = Prefix ? ComparePrefix(Key, Value) : CompareKeys(Key, Value, Head.Type);
      if (Strict ? Order > 0 : Order >= 0)
        High = Middle;
      else
        Low = Middle + 1;
    }
    Where.push_back({Block, Low});
    if (!Node.IsInner()) return Where;
    Block = Node.Child(Low, Group);
  }
}

// Moves a path that stands off either end of its leaf to the nearest entry in the given direction:
// up to the first ancestor with a further child, then down that child's near edge. False, with
// Where emptied, means the walk has run off the tree.
bool IndexFile::Settle(Path& Where, bool Forward) {
  const int Group = Head.GroupLength;
  // A sound tree has fewer leaves than blocks: passing more empty ones means
  // blocks are shared or point back, and the walk would never end.
  for (std::uint32_t Leaves = 0;; ++Leaves) {
    if (Leaves > Head.BlockCount) Damaged("its blocks point in a circle");
    {
      // The inner scope ends the use of this reference before the reads below can empty the cache.
      // Entry may be -1 here, after a step back from entry 0 or in an empty leaf.
      const NdxNode& Leaf = ReadNode(Where.back().Block);
      if (Where.back().Entry >= 0 && Where.back().Entry < Leaf.Count()) return true;
    }
    Where.pop_back();
    while (!Where.empty()) {
      const int Count = ReadNode(Where.back().Block).Count();
      // Children run from 0 to Count, one more than the keys, so moving on from entry Count - 1 to
      // Count is still valid.
      if (Forward && Where.back().Entry < Count) {
        ++Where.back().Entry;
        break;
      }
      if (!Forward && Where.back().Entry > 0) {
        --Where.back().Entry;
        break;
      }
      Where.pop_back();
    }
    if (Where.empty()) return false;
    std::uint32_t Block = ReadNode(Where.back().Block).Child(Where.back().Entry, Group);
    for (;;) {
      if (Where.size() >= MaxDepth) Damaged("its blocks point in a circle");
      const NdxNode& Node = ReadNode(Block);
      const int Count = Node.Count();
      if (!Node.IsInner()) {
        Where.push_back({Block, Forward ? 0 : Count - 1});
        break;
      }
      Where.push_back({Block, Forward ? 0 : Count});
      Block = Node.Child(Forward ? 0 : Count, Group);
    }
  }
}

// Each step checks the order of the keys, so that blocks shared by garbage
// pointers cannot walk the same keys again and again.
bool IndexFile::StepForward(Path& Where) {
  const std::string From = EntryAt(Where).Key;
  ++Where.back().Entry;
  if (!Settle(Where, true)) return false;
  // Equal keys are allowed, because several records may share one.
  if (CompareKeys(EntryAt(Where).Key, From, Head.Type) < 0) Damaged("its keys are out of order");
  return true;
}

bool IndexFile::StepBackward(Path& Where) {
  const std::string From = EntryAt(Where).Key;
  --Where.back().Entry;
  if (!Settle(Where, false)) return false;
  if (CompareKeys(EntryAt(Where).Key, From, Head.Type) > 0) Damaged("its keys are out of order");
  return true;
}

StoredEntry IndexFile::EntryAt(const Path& Where) {
  const NdxNode& Leaf = ReadNode(Where.back().Block);
  StoredEntry Entry;
  Entry.Key = std::string(Leaf.Key(Where.back().Entry, Head.GroupLength, Head.KeyLength));
  Entry.RecordNumber = Leaf.RecordNumber(Where.back().Entry, Head.GroupLength);
  return Entry;
}

// Records where the walk stands. Storing Changes beside the path lets FindPath tell whether blocks
// or positions may have moved since; the value ~0ull marks a cursor that matches no state, so the
// next step searches again.
std::optional<StoredEntry> IndexFile::Remember(const Path& Where, bool Valid) {
  if (!Valid) {
    CursorChanges = ~0ull;
    return std::nullopt;
  }
  Cursor = Where;
  CursorChanges = Changes;
  CursorEntry = EntryAt(Where);
  return CursorEntry;
}

// Descends to the first entry with the key, then steps through the equal ones until the record
// number matches. The time therefore grows with the number of records sharing the key. When it
// returns false, Where is of no use to the caller.
bool IndexFile::Locate(const StoredEntry& Entry, Path& Where) {
  Where = Descend(Entry.Key, false, false);
  if (!Settle(Where, true)) return false;
  for (;;) {
    const StoredEntry Here = EntryAt(Where);
    if (CompareKeys(Here.Key, Entry.Key, Head.Type) != 0) return false;
    if (Here.RecordNumber == Entry.RecordNumber) return true;
    if (!StepForward(Where)) return false;
  }
}

std::optional<StoredEntry> IndexFile::First() {
  CheckUsable();
  ++Walks;
  Path Where = Descend(std::string(), true, false);
  return Remember(Where, Settle(Where, true));
}

std::optional<StoredEntry> IndexFile::Last() {
  CheckUsable();
  ++Walks;
  Path Where;
  // No search value stands for the greatest key, so this follows the last child at each level
  // instead of using Descend. An empty last leaf gives entry -1, and Settle then goes back to an
  // earlier leaf.
  std::uint32_t Block = Head.Root;
  for (;;) {
    if (Where.size() >= MaxDepth) Damaged("its blocks point in a circle");
    const NdxNode& Node = ReadNode(Block);
    const int Count = Node.Count();
    if (!Node.IsInner()) {
      Where.push_back({Block, Count - 1});
      break;
    }
    Where.push_back({Block, Count});
    Block = Node.Child(Count, Head.GroupLength);
  }
  return Remember(Where, Settle(Where, false));
}

// A walk asks for the entry after the one it was last given, so the cursor
// left by that step usually stands there and no descent is needed.
IndexFile::Path IndexFile::FindPath(const StoredEntry& From) {
  if (CursorChanges == Changes && CursorEntry.RecordNumber == From.RecordNumber) {
    // A copy is returned: the step moves the copy, and the cursor stays put until Remember
    // replaces it. Walks is not raised here, since this goes on with the same walk.
    if (CursorEntry.Key == From.Key) return Cursor;
    // The walk goes on from the record the last step gave, by the record's
    // key as the table holds it; nothing has changed since, so an entry that
    // carries another key belongs to another record (a damaged body, which
    // would send the walk back to where it was, for ever).
    Damaged("an entry for record " + std::to_string(From.RecordNumber) + " has another record's key");
  }
  ++Walks;
  Path Where;
  if (!Locate(From, Where)) Damaged("record " + std::to_string(From.RecordNumber) + " is missing from the index");
  return Where;
}

std::optional<StoredEntry> IndexFile::Next(const StoredEntry& From) {
  CheckUsable();
  Path Where = FindPath(From);
  return CheckedStep(From, Remember(Where, StepForward(Where)), 1);
}

std::optional<StoredEntry> IndexFile::Previous(const StoredEntry& From) {
  CheckUsable();
  Path Where = FindPath(From);
  return CheckedStep(From, Remember(Where, StepBackward(Where)), -1);
}

// A step of the walk must go on in key order and to another entry: a body
// that breaks either would walk records twice or never end.
std::optional<StoredEntry> IndexFile::CheckedStep(const StoredEntry& From, std::optional<StoredEntry> To,
                                                  int Direction) const {
  if (!To) return To;
  // Direction turns the comparison round for a backward walk: going back from 20 to 30 compares as
  // greater, times -1 is below zero, and is reported as damage.
  const int Order = CompareKeys(To->Key, From.Key, Head.Type) * Direction;
  if (Order < 0) Damaged("the keys are out of order at record " + std::to_string(To->RecordNumber));
  if (Order == 0 && To->RecordNumber == From.RecordNumber)
    Damaged("record " + std::to_string(To->RecordNumber) + " is in the index twice");
  return To;
}

std::optional<StoredEntry> IndexFile::LowerBound(const std::string& Value, bool Prefix, bool Strict) {
  CheckUsable();
  ++Walks;
  Path Where = Descend(Value, Prefix, Strict);
  return Remember(Where, Settle(Where, true));
}

// Puts an entry at the path's position in the node at Level, splitting the node when it is full
// and passing the separator up to Level - 1. In a leaf the child numbers are 0. In an inner node
// Child and RightChild are the halves of a split child: the new entry takes Child and Key, and the
// entry pushed to Position + 1, which still names the old child, is pointed at RightChild.
void IndexFile::InsertInto(Path& Where, int Level, std::uint32_t Child, std::uint32_t Record, const std::string& Key,
                           std::uint32_t RightChild) {
  const int Group = Head.GroupLength, Length = Head.KeyLength;
  NdxNode Node = ReadNode(Where[static_cast<std::size_t>(Level)].Block);
  const int Position = Where[static_cast<std::size_t>(Level)].Entry;
  const bool Inner = Node.IsInner();
  const int Count = Node.Count();
  CheckRule(Position >= 0 && Position <= Count && Inner == (Level + 1 < static_cast<int>(Where.size())),
            "an insertion inside its node");
  if (Count < (Inner ? MaxInnerKeys() : MaxLeafKeys())) {
    Node.OpenGap(Position, Group);
    Node.SetEntry(Position, Group, Child, Record, Key);
    if (Inner) Node.SetChild(Position + 1, Group, RightChild);
    Node.SetCount(Count + 1);
    WriteNode(Node);
    return;
  }
  // Split: the lower half stays in this block, the upper half moves to a new one.
  struct Raw {
    std::uint32_t Child, Record;
    std::string Key;
  };
  std::vector<Raw> Entries;
  // An inner node's last child has no key that counts, but it must be carried along, hence Count +
  // 1.
  const int Stored = Inner ? Count + 1 : Count;
  for (int I = 0; I < Stored; ++I)
    Entries.push_back({Node.Child(I, Group), Node.RecordNumber(I, Group), std::string(Node.Key(I, Group, Length))});
  Entries.insert(Entries.begin() + Position, Raw{Child, Record, Key});
  if (Inner) Entries[static_cast<std::size_t>(Position) + 1].Child = RightChild;
  NdxNode Left, Right;
  Left.Block = Node.Block;
  Right.Block = Head.BlockCount++;
  std::string Separator;
  const auto Fill = [&](NdxNode& Target, std::size_t From, std::size_t To, int Keys) {
    for (std::size_t I = From; I < To; ++I)
      Target.SetEntry(static_cast<int>(I - From), Group, Entries[I].Child, Entries[I].Record, Entries[I].Key);
    Target.SetCount(Keys);
  };
  if (!Inner) {
    // Five entries split into 2 and 3. The separator is a copy of the left leaf's last key, so
    // keys in the left leaf are <= it, which is why a search for the first key >= a value goes
    // left when it equals the separator.
    const std::size_t Total = Entries.size(), Half = Total / 2;
    Fill(Left, 0, Half, static_cast<int>(Half));
    Fill(Right, Half, Total, static_cast<int>(Total - Half));
    Separator = Entries[Half - 1].Key;
  } else {
    // Here the middle key moves up and is counted in neither half. Six children with 5 keys give
    // Middle 2: the left node gets 3 children and 2 keys, the right node 3 children and 2 keys.
    const std::size_t Keys = Entries.size() - 1, Middle = Keys / 2;
    Fill(Left, 0, Middle + 1, static_cast<int>(Middle));
    Fill(Right, Middle + 1, Entries.size(), static_cast<int>(Keys - Middle - 1));
    Separator = Entries[Middle].Key;
  }
  // The new block goes first: until Left is written, the old block on disk still holds the entries
  // that are moving.
  WriteNode(Right);
  WriteNode(Left);
  // A split root gets a new root above it with one key and two children, so the tree grows at the
  // top and its leaves stay at one depth. Head.Root changes in memory here; Insert writes it out.
  if (Level == 0) {
    NdxNode Root;
    Root.Block = Head.BlockCount++;
    Root.SetEntry(0, Group, Left.Block, 0, Separator);
    Root.SetEntry(1, Group, Right.Block, 0, std::string(static_cast<std::size_t>(Length), '\0'));
    Root.SetCount(1);
    WriteNode(Root);
    Head.Root = Root.Block;
    return;
  }
  InsertInto(Where, Level - 1, Left.Block, 0, Separator, Right.Block);
}

void IndexFile::Insert(const StoredEntry& Entry) {
  CheckUsable();
  const BreakOnFailure Guard(Broken);
  ++Changes;
  // The strict search puts a new entry after those with the same key. No Settle follows: entry
  // Count is a valid place to insert, at the end of the leaf. An entry already present is not
  // looked for.
  Path Where = Descend(Entry.Key, false, true);
  const std::uint32_t Blocks = Head.BlockCount;
  InsertInto(Where, static_cast<int>(Where.size()) - 1, 0, Entry.RecordNumber, Entry.Key, 0);
  // A new root comes with a new block, so comparing BlockCount also catches a change of Head.Root.
  if (Head.BlockCount != Blocks) WriteHeader();
}

// Takes out one entry, matched by key and record number; false means there was none and nothing
// was written. Nodes are not merged, and a separator may outlive the key it was copied from, as it
// still divides its neighbours correctly. Blocks dropped from the tree stay in the file, and
// BlockCount is unchanged.
bool IndexFile::Remove(const StoredEntry& Entry) {
  CheckUsable();
  const BreakOnFailure Guard(Broken);
  ++Changes;
  Path Where;
  if (!Locate(Entry, Where)) return false;
  const int Group = Head.GroupLength;
  NdxNode Leaf = ReadNode(Where.back().Block);
  Leaf.CloseGap(Where.back().Entry, Group);
  Leaf.SetCount(Leaf.Count() - 1);
  WriteNode(Leaf);
  if (Leaf.Count() > 0) return true;
  // An empty leaf leaves its parent, and a parent left without children its own.
  for (std::size_t Level = Where.size() - 1; Level > 0; --Level) {
    NdxNode Parent = ReadNode(Where[Level - 1].Block);
    const int Count = Parent.Count();
    // With no keys the parent had just the child that is now empty, so the parent must itself be
    // removed from the level above.
    if (Count == 0) continue;
    const int Position = Where[Level - 1].Entry;
    // The last child has no key after it: lowering the count is enough, and the child before it
    // becomes the last. With 2 keys and 3 children, removing child 2 leaves 1 key and children 0
    // and 1.
    if (Position < Count) Parent.CloseGap(Position, Group);
    Parent.SetCount(Count - 1);
    WriteNode(Parent);
    return true;
  }
  // No level had another child, so the tree is empty. An empty node is written over the root's own
  // block, and the header can stay as it is.
  NdxNode Root;
  Root.Block = Head.Root;
  WriteNode(Root);
  return true;
}

std::unique_ptr<IndexFile> IndexFile::Build(const std::string& FileName, const KeyDefinition& Definition,
                                            KeySort& Sorted, const IndexStamp& Stamp, const WorkCheck& Check) {
  NdxHeader Header = NewNdxHeader(Definition);
  const std::string SystemName = platform::FileSystemName(FileName);
  FileHandle Work = FileHandle::CreateWorkFile(FileName, SystemName, ".new");
  try {
    TreeWriter Tree(Work, Header, Sorted.Count(), Check);
    for (SortedEntry Entry; Sorted.Next(Entry);) Tree.Add(Entry.Key, Entry.RecordNumber);
    Tree.Finish();
    // The root and the block count are known once the tree is finished, so the header is written
    // last.
    Header.Root = Tree.Root();
    Header.BlockCount = Tree.BlockCount();
    Header.Stamp = Stamp;
    Header.Bytes = NdxHeaderBytes(Header);
    Work.WriteAt(0, Header.Bytes);
    // The data is synced before the rename, so that the real name does not come to stand for
    // blocks still unwritten.
    Work.SyncData();
    Work.RenameTo(FileName, SystemName);
  } catch (...) {
    // Once renamed, the new index is in place: it stays, unstamped or not.
    const std::string WorkName = Work.SystemName();
    Work.Close();
    // RenameTo makes the handle carry the new name, so a differing name shows that the work file
    // is still there to remove. A failure to remove it is swallowed so that the first exception
    // reaches the caller.
    if (WorkName != SystemName) {
      try {
        RemoveSystemFile(FileName, WorkName);
      } catch (...) {
      }
    }
    throw;
  }
  // The handle passes on with its lock, so the new index is ready for use without being opened
  // again.
  return std::unique_ptr<IndexFile>(new IndexFile(std::move(Work), std::move(Header)));
}

}  // namespace tables
