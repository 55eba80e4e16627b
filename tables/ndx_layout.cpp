/*
 * Translates between the raw blocks of an index and the header, node and key values the B-tree
 * code works with. A header is decoded and range-checked once, keeps its original bytes, and is
 * later written back over them. Node accessors compute offsets from the entry length in that
 * header and check nothing themselves, so a block read from disk has to pass CheckNdxNode before
 * its entries are used. Keys are put into stored form before they are placed in a block or
 * compared, which lets both sides of a comparison follow the same padding and number format.
 */
#include "tables/ndx_layout.h"

#include <cstring>

#include "platform/little_endian.h"
#include "tables/table_errors.h"

namespace tables {

namespace {

using platform::Read16;
using platform::Read32;
using platform::Read64;
using platform::ReadByte;
using platform::Write16;
using platform::Write32;
using platform::Write64;

constexpr char StampMark[4] = {'G', 'R', 'S', 'T'};

// FNV-1a over everything from StampStart up to the last four bytes of the block, which hold the
// sum itself and so must stay out of it.
std::uint32_t StampSum(std::string_view Bytes) {
  std::uint32_t Hash = 2166136261u;
  for (std::size_t I = StampStart; I < BlockSize - 4; ++I) {
    Hash ^= ReadByte(Bytes, I);
    Hash *= 16777619u;
  }
  return Hash;
}

// Whatever does not fit, be it the mark, the sum or the state, gives a default stamp instead of an
// error: an index without a stamp can still be read. The caller has already made sure that Block
// holds a full block.
IndexStamp ReadStamp(std::string_view Block) {
  IndexStamp Stamp;
  if (std::memcmp(Block.data() + StampStart, StampMark, 4) != 0) return Stamp;
  if (Read32(Block, BlockSize - 4) != StampSum(Block)) return Stamp;
  const unsigned State = ReadByte(Block, StampStart + 4);
  constexpr StampState States[] = {StampState::None, StampState::Clean, StampState::Dirty, StampState::Damaged};
  if (State < 1 || State > 3) return Stamp;
  Stamp.State = States[State];
  Stamp.Table.Size = Read64(Block, StampStart + 8);
  Stamp.Table.ModifiedSeconds = static_cast<std::int64_t>(Read64(Block, StampStart + 16));
  Stamp.Table.ModifiedNanoseconds = Read32(Block, StampStart + 24);
  return Stamp;
}

}  // namespace

// Four bytes of child block, four of record number and the key, rounded up to a multiple of four:
// a key of 10 needs 18 bytes and gets 20, a key of 8 gets exactly 16.
int GroupLengthFor(int KeyLength) { return (KeyLength + 8 + 3) / 4 * 4; }
int EntriesPerBlock(int GroupLength) {
  return GroupLength <= 0 ? 0
                          : static_cast<int>((BlockSize - NodeEntriesStart) / static_cast<std::size_t>(GroupLength));
}

// Each failed check throws, so a later line may rely on the earlier ones: the size is checked
// before any field is read.
NdxHeader ReadNdxHeader(std::string_view Block, const std::string& FileName) {
  const auto Damaged = [&](const std::string& What) { throw IndexDamaged(FileName, What); };
  if (Block.size() < BlockSize) Damaged("the file is too short for an index header");
  NdxHeader Header;
  // Kept whole so that bytes with no field here, such as 8 to 11 and 20 to 22, survive when the
  // header is written again.
  Header.Bytes = std::string(Block.substr(0, BlockSize));
  Header.Root = Read32(Block, 0);
  Header.BlockCount = Read32(Block, 4);
  Header.KeyLength = Read16(Block, 12);
  Header.KeysPerBlock = Read16(Block, 14);
  const int Type = Read16(Block, 16);
  Header.GroupLength = Read16(Block, 18);
  Header.Unique = ReadByte(Block, 23) != 0;
  if (Type != 0 && Type != 1) Damaged("the key type " + std::to_string(Type) + " is unknown");
  Header.Type = Type == 0 ? KeyType::Character : KeyType::Numeric;
  // KeyFromStored decodes a number from exactly eight bytes, so no other length can work.
  if (Header.Type == KeyType::Numeric && Header.KeyLength != 8)
    Damaged("a numeric key of length " + std::to_string(Header.KeyLength));
  if (Header.KeyLength < 1 || Header.KeyLength > MaxCharacterKeyLength)
    Damaged("the key length " + std::to_string(Header.KeyLength) + " is out of range");
  // Three slots are the least that let an inner block hold two keys, since it has one more child
  // than keys.
  if (Header.GroupLength < Header.KeyLength + 8 || EntriesPerBlock(Header.GroupLength) < 3)
    Damaged("the entry length " + std::to_string(Header.GroupLength) + " does not fit the key");
  if (Header.KeysPerBlock < 2) Damaged("the keys per block " + std::to_string(Header.KeysPerBlock) + " are too few");
  if (Header.BlockCount < 2) Damaged("the block count " + std::to_string(Header.BlockCount) + " is too small");
  // Block 0 is the header, so with a block count of 2 the root can only be block 1.
  if (Header.Root < 1 || Header.Root >= Header.BlockCount)
    Damaged("the root block " + std::to_string(Header.Root) + " lies outside the index");
  std::size_t End = ExpressionStart;
  while (End < BlockSize && Block[End] != '\0') ++End;
  if (End == BlockSize) Damaged("the key expression has no end");
  Header.Expression = std::string(Block.substr(ExpressionStart, End - ExpressionStart));
  // dBASE keeps some blanks after the expression.
  while (!Header.Expression.empty() && Header.Expression.back() == ' ') Header.Expression.pop_back();
  if (Header.Expression.empty()) Damaged("the key expression is empty");
  for (char C : Header.Expression)
    if (static_cast<unsigned char>(C) < 0x20) Damaged("the key expression holds a control character");
  // A longer expression runs into the stamp's place, and the bytes there are then its text.
  if (End < StampStart) Header.Stamp = ReadStamp(Block);
  return Header;
}

// Root and BlockCount are left for the caller to set once the blocks are laid out. For a numeric
// key Definition.Length is ignored.
NdxHeader NewNdxHeader(const KeyDefinition& Definition) {
  NdxHeader Header;
  Header.Type = Definition.Type;
  Header.KeyLength = Definition.Type == KeyType::Numeric ? 8 : Definition.Length;
  Header.GroupLength = GroupLengthFor(Header.KeyLength);
  Header.KeysPerBlock = EntriesPerBlock(Header.GroupLength);
  Header.Expression = Definition.Expression;
  Header.Bytes = std::string(BlockSize, '\0');
  return Header;
}

std::string NdxHeaderBytes(const NdxHeader& Header) {
  std::string Bytes = Header.Bytes.size() == BlockSize ? Header.Bytes : std::string(BlockSize, '\0');
  Write32(Bytes, 0, Header.Root);
  Write32(Bytes, 4, Header.BlockCount);
  Write16(Bytes, 12, static_cast<unsigned>(Header.KeyLength));
  Write16(Bytes, 14, static_cast<unsigned>(Header.KeysPerBlock));
  Write16(Bytes, 16, Header.Type == KeyType::Character ? 0u : 1u);
  Write16(Bytes, 18, static_cast<unsigned>(Header.GroupLength));
  Bytes[23] = Header.Unique ? '\x01' : '\0';
  // Clearing to the end of the block removes a longer old expression and any old stamp, and leaves
  // the zero that ends the new expression. With state None the block therefore carries no stamp.
  std::memset(Bytes.data() + ExpressionStart, 0, BlockSize - ExpressionStart);
  Bytes.replace(ExpressionStart, Header.Expression.size(), Header.Expression);
  if (Header.Stamp.State != StampState::None) {
    std::memcpy(Bytes.data() + StampStart, StampMark, 4);
    // These codes are the positions in the States table of ReadStamp; the two must change
    // together.
    Bytes[StampStart + 4] = Header.Stamp.State == StampState::Clean   ? '\x01'
                            : Header.Stamp.State == StampState::Dirty ? '\x02'
                                                                      : '\x03';
    Write64(Bytes, StampStart + 8, Header.Stamp.Table.Size);
    Write64(Bytes, StampStart + 16, static_cast<std::uint64_t>(Header.Stamp.Table.ModifiedSeconds));
    Write32(Bytes, StampStart + 24, Header.Stamp.Table.ModifiedNanoseconds);
    // Must come last, as the sum covers the state, size and times written above.
    Write32(Bytes, BlockSize - 4, StampSum(Bytes));
  }
  return Bytes;
}

int NdxNode::Count() const { return Read16(Bytes, 0); }
// Writes four bytes though Count reads two, so the two bytes after the count are cleared as well.
void NdxNode::SetCount(int Count) { Write32(Bytes, 0, static_cast<std::uint32_t>(Count)); }
// In an inner block Entry may equal Count(): that slot holds the rightmost child and no key of its
// own.
std::uint32_t NdxNode::Child(int Entry, int Group) const {
  return Read32(Bytes, NodeEntriesStart + static_cast<std::size_t>(Entry * Group));
}
std::uint32_t NdxNode::RecordNumber(int Entry, int Group) const {
  return Read32(Bytes, NodeEntriesStart + static_cast<std::size_t>(Entry * Group) + 4);
}
std::string_view NdxNode::Key(int Entry, int Group, int KeyLength) const {
  return std::string_view(Bytes).substr(NodeEntriesStart + static_cast<std::size_t>(Entry * Group) + 8,
                                        static_cast<std::size_t>(KeyLength));
}
// The slot is zeroed first, so padding after the key never keeps old bytes. An empty Key sets only
// the two numbers, as a last child needs; a longer one must fit in Group - 8 bytes.
void NdxNode::SetEntry(int Entry, int Group, std::uint32_t ChildBlock, std::uint32_t Record, std::string_view Key) {
  const std::size_t At = NodeEntriesStart + static_cast<std::size_t>(Entry * Group);
  std::memset(Bytes.data() + At, 0, static_cast<std::size_t>(Group));
  Write32(Bytes, At, ChildBlock);
  Write32(Bytes, At + 4, Record);
  if (!Key.empty()) std::memcpy(Bytes.data() + At + 8, Key.data(), Key.size());
}
void NdxNode::SetChild(int Entry, int Group, std::uint32_t ChildBlock) {
  Write32(Bytes, NodeEntriesStart + static_cast<std::size_t>(Entry * Group), ChildBlock);
}
// Moves Count() + 1 slots' worth, so an inner block's last child goes along. With 3 keys, Group 20
// and Entry 1, 60 bytes move up by 20. The end is held back one group so that nothing is written
// past the block. The count is left to the caller.
void NdxNode::OpenGap(int Entry, int Group) {
  const std::size_t From = NodeEntriesStart + static_cast<std::size_t>(Entry * Group);
  const std::size_t Last = NodeEntriesStart + static_cast<std::size_t>((Count() + 1) * Group);
  const std::size_t End = std::min(Last, BlockSize - static_cast<std::size_t>(Group));
  if (End > From) std::memmove(Bytes.data() + From + Group, Bytes.data() + From, End - From);
}
// The reverse of OpenGap: with 3 keys, Group 20 and Entry 1, the 40 bytes of slots 2 and 3 move
// down over slot 1. The last slot keeps its old bytes, and the count is again the caller's to set.
void NdxNode::CloseGap(int Entry, int Group) {
  const std::size_t From = NodeEntriesStart + static_cast<std::size_t>(Entry * Group);
  const std::size_t Last = NodeEntriesStart + static_cast<std::size_t>((Count() + 1) * Group);
  const std::size_t End = std::min(Last, BlockSize);
  if (End > From + Group) std::memmove(Bytes.data() + From, Bytes.data() + From + Group, End - From - Group);
}
// Entry 0 makes the group length irrelevant, hence the 1. No child can be block 0, the header, so
// a zero here marks a leaf, an empty one included.
bool NdxNode::IsInner() const { return Child(0, 1) != 0; }

// Returns what is wrong, or an empty string. The count is compared with the room first, because
// the loops would otherwise read past the block. The order of the keys is not checked.
std::string CheckNdxNode(const NdxNode& Node, const NdxHeader& Header) {
  const int Group = Header.GroupLength;
  const int Room = EntriesPerBlock(Group);
  const int Count = Node.Count();
  const std::string Which = "block " + std::to_string(Node.Block);
  if (Node.IsInner()) {
    if (Count + 1 > Room) return Which + " holds more keys than fit";
    for (int I = 0; I <= Count; ++I) {
      const std::uint32_t Child = Node.Child(I, Group);
      // A block that is its own child would send a descent round without end.
      if (Child < 1 || Child >= Header.BlockCount || Child == Node.Block)
        return Which + " points to block " + std::to_string(Child) + " outside the index";
    }
    return {};
  }
  if (Count > Room) return Which + " holds more keys than fit";
  for (int I = 0; I < Count; ++I) {
    if (Node.Child(I, Group) != 0) return Which + " mixes leaf and inner entries";
    if (Node.RecordNumber(I, Group) == 0) return Which + " has an entry for record 0";
  }
  return {};
}

// For length 4, "AB" is padded to "AB" and two blanks, and "ABCDEF" is cut to "ABCD".
std::string StoredKey(const IndexKey& Key, KeyType Type, int KeyLength) {
  if (Type == KeyType::Character) {
    std::string Bytes = Key.Text.substr(0, static_cast<std::size_t>(KeyLength));
    Bytes.resize(static_cast<std::size_t>(KeyLength), ' ');
    return Bytes;
  }
  // Negative zero equals zero but has other bits; this gives both the same stored bytes.
  double Number = Key.Number == 0 ? 0.0 : Key.Number;
  std::uint64_t Bits = 0;
  std::memcpy(&Bits, &Number, 8);
  std::string Bytes(8, '\0');
  Write64(Bytes, 0, Bits);
  return Bytes;
}

IndexKey KeyFromStored(std::string_view Stored, KeyType Type) {
  if (Type == KeyType::Character) return IndexKey::Character(std::string(Stored));
  const std::uint64_t Bits = Stored.size() >= 8 ? Read64(Stored, 0) : 0;
  double Number = 0;
  std::memcpy(&Number, &Bits, 8);
  return IndexKey::Numeric(Number);
}

// Only the sign of the result has meaning. Numbers are decoded first, because their stored bytes,
// lowest first, do not sort in numeric order.
int CompareKeys(std::string_view A, std::string_view B, KeyType Type) {
  if (Type == KeyType::Character) {
    const int Result = std::memcmp(A.data(), B.data(), std::min(A.size(), B.size()));
    if (Result != 0) return Result;
    return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
  }
  const double X = KeyFromStored(A, Type).Number, Y = KeyFromStored(B, Type).Number;
  return X < Y ? -1 : (X > Y ? 1 : 0);
}

// Bytes beyond the shorter side are ignored: a stored "SMITH" and the value "SMI" compare equal.
// This works on raw bytes, so it suits character keys only.
int ComparePrefix(std::string_view Stored, std::string_view Value) {
  const std::size_t Length = std::min(Stored.size(), Value.size());
  const int Result = std::memcmp(Stored.data(), Value.data(), Length);
  if (Result != 0) return Result;
  return 0;
}

}  // namespace tables
