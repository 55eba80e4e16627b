#include "tables/tree_writer.h"

#include <algorithm>

#include "tables/write_order.h"

namespace tables {

namespace {

// Nodes gathered before a level's write: the leaves, one after another, in
// large writes; the few nodes above in smaller ones.
constexpr std::size_t LeafBytesPerWrite = 1u << 20;
constexpr std::size_t InnerBytesPerWrite = 64u << 10;

std::size_t Shares(std::size_t Children, std::size_t PerNode) { return (Children + PerNode - 1) / PerNode; }

}  // namespace

TreeWriter::TreeWriter(FileHandle& Work_, const NdxHeader& Header, std::uint32_t Count_, const WorkCheck& Check_)
    : Work(Work_), Check(Check_), Group(Header.GroupLength), KeyLength(Header.KeyLength), Count(Count_) {
  const auto LeafKeys = static_cast<std::size_t>(std::min(Header.KeysPerBlock, EntriesPerBlock(Group)));
  const auto InnerChildren = static_cast<std::size_t>(std::min(Header.KeysPerBlock, EntriesPerBlock(Group) - 1) + 1);
  Level Leaves;
  Leaves.FirstBlock = 1;
  Leaves.Children = Count;
  Leaves.Nodes = Count == 0 ? 1 : Shares(Count, LeafKeys);
  Leaves.OutLimit = LeafBytesPerWrite;
  Levels.push_back(std::move(Leaves));
  while (Levels.back().Nodes > 1) {
    const Level& Below = Levels.back();
    Level Upper;
    Upper.FirstBlock = Below.FirstBlock + static_cast<std::uint32_t>(Below.Nodes);
    Upper.Children = Below.Nodes;
    Upper.Nodes = Shares(Below.Nodes, InnerChildren);
    Upper.OutLimit = InnerBytesPerWrite;
    Levels.push_back(std::move(Upper));
  }
  for (Level& Each : Levels) {
    Each.OutFirst = Each.FirstBlock;
    Each.Out.reserve(Each.OutLimit + BlockSize);
  }
}

std::uint32_t TreeWriter::Root() const { return Levels.back().FirstBlock; }
std::uint32_t TreeWriter::BlockCount() const { return Levels.back().FirstBlock + 1; }

// The children are shared out evenly: the first nodes take one more.
std::size_t TreeWriter::ChildrenOfOpen(const Level& Of) const {
  return Of.Children / Of.Nodes + (Of.Node < Of.Children % Of.Nodes ? 1 : 0);
}

void TreeWriter::Add(std::string_view Key, std::uint32_t RecordNumber) {
  CheckRule(Given < Count, "a build's entries, one a record");
  ++Given;
  Level& Leaves = Levels.front();
  Leaves.Open.SetEntry(static_cast<int>(Leaves.InNode), Group, 0, RecordNumber, Key);
  ++Leaves.InNode;
  if (Leaves.InNode < ChildrenOfOpen(Leaves)) return;
  Leaves.Open.SetCount(static_cast<int>(Leaves.InNode));
  Close(0, Leaves.Open.Key(static_cast<int>(Leaves.InNode) - 1, Group, KeyLength));
}

// An inner node's key is its child's greatest key; the last child has none.
void TreeWriter::AddChild(std::size_t At, std::uint32_t Block, std::string_view MaxKey) {
  Level& Of = Levels[At];
  const std::size_t Here = ChildrenOfOpen(Of);
  Of.Open.SetEntry(static_cast<int>(Of.InNode), Group, Block, 0, Of.InNode + 1 < Here ? MaxKey : std::string_view());
  ++Of.InNode;
  if (Of.InNode < Here) return;
  Of.Open.SetCount(static_cast<int>(Here) - 1);
  Close(At, MaxKey);
}

// MaxKey may lie in the node being closed, or in the one below: each is
// made new only after the levels above have taken their key.
void TreeWriter::Close(std::size_t At, std::string_view MaxKey) {
  Check();
  Level& Of = Levels[At];
  const std::uint32_t Block = Of.FirstBlock + static_cast<std::uint32_t>(Of.Node);
  Of.Out += Of.Open.Bytes;
  if (Of.Out.size() >= Of.OutLimit) WriteOut(Of);
  if (At + 1 < Levels.size()) AddChild(At + 1, Block, MaxKey);
  Of.Open = NdxNode();
  Of.InNode = 0;
  ++Of.Node;
}

void TreeWriter::WriteOut(Level& Of) {
  if (Of.Out.empty()) return;
  Work.WriteAt(static_cast<std::uint64_t>(Of.OutFirst) * BlockSize, Of.Out);
  Of.OutFirst += static_cast<std::uint32_t>(Of.Out.size() / BlockSize);
  Of.Out.clear();
}

void TreeWriter::Finish() {
  CheckRule(Given == Count, "a build's entries, one a record");
  if (Count == 0) {
    Levels.front().Open.SetCount(0);
    Close(0, {});
  }
  for (Level& Each : Levels) WriteOut(Each);
}

}  // namespace tables
