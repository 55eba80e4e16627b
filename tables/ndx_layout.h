// The bytes of a dBASE III .NDX index. Block 0 is the header: the root
// block (4 bytes at 0), the number of blocks in use, i.e. the next free block
// (4 at 4), 4 reserved bytes, the key length (2 at 12), the keys per block
// (2 at 14), the key type (2 at 16: 0 character, 1 numeric and date), the
// group length of an entry (2 at 18: key length + 8, rounded up to 4), the
// unique flag (byte 23) and the key expression (from 24, ended by NUL).
// Every other block is a node: its key count (2 at 0, 2 reserved), then its
// entries, each the left child's block (4; 0 in a leaf), the record number
// (4; 0 in an inner node) and the key. An inner node with n keys has n + 1
// children: its entry n holds only the child. An inner key is the greatest
// key of its child (or more: deletions leave it standing), and the keys in
// the children to its right are not less.
//
// The last 32 bytes of the header block are the stamp (write_order.h D4):
// a mark, the state, the table's size and modification time, a check sum.
// Other tools leave them unused; an index without a stamp is not trusted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tables/file_handle.h"
#include "tables/index_key.h"

namespace tables {

inline constexpr std::size_t BlockSize = 512;
inline constexpr std::size_t NodeEntriesStart = 4;
inline constexpr std::size_t StampStart = 480;
inline constexpr std::size_t ExpressionStart = 24;
inline constexpr std::size_t MaxExpressionLength = StampStart - ExpressionStart - 1;
inline constexpr int MaxCharacterKeyLength = 100;

// Damaged: a walk found the body unsound; the index is trusted no more.
enum class StampState { None, Dirty, Clean, Damaged };

struct IndexStamp {
  StampState State = StampState::None;
  FileTimes Table;
};

struct NdxHeader {
  std::uint32_t Root = 1;
  std::uint32_t BlockCount = 2;  // blocks in use, the header included: the next free block
  int KeyLength = 0;
  int KeysPerBlock = 0;
  KeyType Type = KeyType::Character;
  int GroupLength = 0;
  bool Unique = false;
  std::string Expression;
  IndexStamp Stamp;
  std::string Bytes;  // the block as read, so that a rewrite keeps what other tools put there
};

// The entry size and the entries a block holds for a key length.
int GroupLengthFor(int KeyLength);
int EntriesPerBlock(int GroupLength);

// Reads a header block (BlockSize bytes); throws IndexDamaged naming
// FileName and what is wrong.
NdxHeader ReadNdxHeader(std::string_view Block, const std::string& FileName);
// A new header for a key.
NdxHeader NewNdxHeader(const KeyDefinition& Definition);
// The header block's bytes, the stamp included.
std::string NdxHeaderBytes(const NdxHeader& Header);

// A node block in memory, read and changed in place.
struct NdxNode {
  std::uint32_t Block = 0;
  std::string Bytes = std::string(BlockSize, '\0');

  int Count() const;
  void SetCount(int Count);
  std::uint32_t Child(int Entry, int Group) const;
  std::uint32_t RecordNumber(int Entry, int Group) const;
  std::string_view Key(int Entry, int Group, int KeyLength) const;
  void SetEntry(int Entry, int Group, std::uint32_t Child, std::uint32_t Record, std::string_view Key);
  void SetChild(int Entry, int Group, std::uint32_t Child);
  // Opens a gap at Entry (moving the entries from it on, up to and including
  // entry Count, one place on) or closes it.
  void OpenGap(int Entry, int Group);
  void CloseGap(int Entry, int Group);
  bool IsInner() const;
};

// Checks a node as read: its count fits the block; inner children lie in
// 1..BlockCount-1; leaf record numbers are not 0. Empty when sound.
std::string CheckNdxNode(const NdxNode& Node, const NdxHeader& Header);

// Keys as stored: a character key padded with blanks or cut to the key
// length; a numeric key as the 8 bytes of a little-endian double.
std::string StoredKey(const IndexKey& Key, KeyType Type, int KeyLength);
IndexKey KeyFromStored(std::string_view Stored, KeyType Type);
// Orders stored keys (bytes as unsigned, or doubles): <0, 0, >0.
int CompareKeys(std::string_view A, std::string_view B, KeyType Type);
// Orders a stored key's first Value.size() bytes against Value (a seek).
int ComparePrefix(std::string_view Stored, std::string_view Value);

}  // namespace tables
