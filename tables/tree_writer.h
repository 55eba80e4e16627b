// The blocks of a new index (layout in ndx_layout.h), written bottom-up as
// the sorted entries come, so that a build holds one open node a level and
// never the tree. Every level is laid out before the first entry: its
// nodes share out its children evenly, the leaves take blocks 1.., each
// level above the blocks after the one below, and the root the last block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/file_handle.h"
#include "tables/ndx_layout.h"
#include "tables/work_check.h"

namespace tables {

class TreeWriter {
 public:
  // A tree of Count entries for Header's key into Work (block 0 left for the
  // header). Check is asked at every block (work_check.h).
  TreeWriter(FileHandle& Work, const NdxHeader& Header, std::uint32_t Count, const WorkCheck& Check);
  // The next entry in order; exactly Count of them.
  void Add(std::string_view Key, std::uint32_t RecordNumber);
  // Writes what is left; then the root and the blocks in use are known.
  void Finish();
  std::uint32_t Root() const;
  std::uint32_t BlockCount() const;

 private:
  struct Level {
    std::uint32_t FirstBlock = 0;
    std::size_t Nodes = 0, Children = 0;
    std::size_t Node = 0, InNode = 0;  // the open node, and the children or entries it has
    NdxNode Open;
    std::string Out;  // nodes of this level written since OutFirst
    std::uint32_t OutFirst = 0;
    std::size_t OutLimit = 0;
  };
  std::size_t ChildrenOfOpen(const Level& Of) const;
  void AddChild(std::size_t Level, std::uint32_t Block, std::string_view MaxKey);
  void Close(std::size_t Level, std::string_view MaxKey);
  void WriteOut(Level& Of);

  FileHandle& Work;
  const WorkCheck& Check;
  int Group, KeyLength;
  std::uint32_t Count;
  std::uint32_t Given = 0;
  std::vector<Level> Levels;
};

}  // namespace tables
