#include "tables/key_sort.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"
#include "platform/text_conversion.h"
#include "tables/ndx_layout.h"
#include "tables/table_errors.h"
#include "tables/write_order.h"

namespace tables {

namespace {

// Enough for the keys of a few hundred thousand records, and with the rest
// of a build well within the 32 MB a build may take.
constexpr std::size_t DefaultSortMemory = 16u << 20;
std::size_t SetMemory = 0;
// A key's place in the sort (KeySort::Item).
constexpr std::size_t ItemSize = 16;

// How many comparisons or entries go between two asks of the check: each
// takes nanoseconds, so this is well under a millisecond.
constexpr std::uint32_t StepsPerCheck = 4096;
// A run written goes out in pieces of this size, and is read back in
// pieces of at most the larger one.
constexpr std::size_t WritePiece = 256u << 10;
constexpr std::size_t LargestReadPiece = 1u << 20;

std::uint64_t BigEndianPrefix(const char* Bytes, std::size_t Length) {
  std::uint64_t Prefix = 0;
  for (std::size_t I = 0; I < 8; ++I) Prefix = (Prefix << 8) | (I < Length ? static_cast<unsigned char>(Bytes[I]) : 0u);
  return Prefix;
}

// A double's bits turned so that unsigned order is numeric order.
std::uint64_t OrderedBits(const char* Bytes) {
  double Number = KeyFromStored(std::string_view(Bytes, 8), KeyType::Numeric).Number;
  if (Number == 0) Number = 0;
  std::uint64_t Bits = 0;
  std::memcpy(&Bits, &Number, 8);
  return (Bits & 0x8000000000000000ull) ? ~Bits : (Bits | 0x8000000000000000ull);
}

// The record number written after a key in a run.
std::uint32_t RecordAfter(const char* Key, std::size_t Length) {
  return platform::Read32(std::string_view(Key, Length + 4), Length);
}

}  // namespace

std::size_t SortMemory() { return SetMemory == 0 ? DefaultSortMemory : SetMemory; }
void SetSortMemory(std::size_t Bytes) { SetMemory = Bytes; }

std::size_t SortBytesPerKey(int KeyLength) { return static_cast<std::size_t>(KeyLength) + ItemSize; }

namespace {

std::size_t KeysPerRun(int KeyLength) { return std::max<std::size_t>(1, SortMemory() / SortBytesPerKey(KeyLength)); }

}  // namespace

std::uint64_t SortMemoryFor(std::uint32_t Count, int KeyLength) {
  return std::min<std::uint64_t>(Count, KeysPerRun(KeyLength)) * SortBytesPerKey(KeyLength);
}

KeySort::KeySort(const std::string& Name, KeyType Type_, int KeyLength, std::uint32_t Count, const WorkCheck& Check_)
    : FileName(Name),
      Type(Type_),
      Length(static_cast<std::size_t>(KeyLength)),
      Records(Count),
      Check(Check_),
      PerRun(KeysPerRun(KeyLength)) {
  static_assert(sizeof(Item) == ItemSize);
  // All the memory a run takes, taken at once: a table too big for the
  // budget fails here, before any work.
  const std::size_t Keys = std::min<std::size_t>(Count, PerRun);
  Flat.reserve(Keys * Length);
  Items.reserve(Keys);
}

KeySort::~KeySort() {
  if (!Work.IsOpen()) return;
  try {
    RemoveSystemFile(FileName, WorkName);
  } catch (...) {
  }
  Work.Close();
}

void KeySort::Asked() {
  if (++Asks == StepsPerCheck) {
    Asks = 0;
    Check();
  }
}

std::uint64_t KeySort::PrefixOf(const char* Key) const {
  return Type == KeyType::Numeric ? OrderedBits(Key) : BigEndianPrefix(Key, Length);
}

// By key, then by record: a numeric key's prefix is its whole order, a
// character key longer than the prefix goes on with its other bytes.
bool KeySort::Before(std::uint64_t PrefixA, const char* A, std::uint32_t RecordA, std::uint64_t PrefixB, const char* B,
                     std::uint32_t RecordB) const {
  if (PrefixA != PrefixB) return PrefixA < PrefixB;
  if (Type == KeyType::Character && Length > 8) {
    const int Rest = std::memcmp(A + 8, B + 8, Length - 8);
    if (Rest != 0) return Rest < 0;
  }
  return RecordA < RecordB;
}

void KeySort::Add(std::string_view Key) {
  CheckRule(Key.size() == Length && Added + First - 1 < Records, "a build's key of its length, one a record");
  if (Added == PerRun) {
    SortRun();
    WriteRun();
  }
  Flat.append(Key);
  ++Added;
}

// A check that throws leaves the items in no useful order: they are dropped with the sort.
void KeySort::SortRun() {
  Items.resize(Added);
  const char* Keys = Flat.data();
  for (std::uint32_t I = 0; I < Added; ++I) Items[I] = {PrefixOf(Keys + I * Length), I};
  std::sort(Items.begin(), Items.end(), [&](const Item& A, const Item& B) {
    Asked();
    return Before(A.Prefix, Keys + A.Position * Length, A.Position, B.Prefix, Keys + B.Position * Length, B.Position);
  });
}

// A run's entries go out in order, each its key and its record number.
void KeySort::WriteRun() {
  if (!Work.IsOpen()) {
    Work = FileHandle::CreateWorkFile(FileName, platform::FileSystemName(FileName), ".run");
    WorkName = Work.SystemName();
  }
  const std::size_t Entry = Length + 4;
  Run Written;
  Written.Next = WorkSize;
  std::string Out;
  Out.reserve(WritePiece + Entry);
  for (const Item& Each : Items) {
    Out.append(Flat, Each.Position * Length, Length);
    Out.append(4, '\0');
    platform::Write32(Out, Out.size() - 4, First + Each.Position);
    if (Out.size() >= WritePiece) {
      Work.WriteAt(WorkSize, Out);
      WorkSize += Out.size();
      Out.clear();
    }
  }
  if (!Out.empty()) Work.WriteAt(WorkSize, Out);
  WorkSize += Out.size();
  Written.End = WorkSize;
  Runs.push_back(std::move(Written));
  Flat.clear();
  Items.clear();
  First += Added;
  Added = 0;
}

void KeySort::Sort() {
  CheckRule(First - 1 + Added == Records, "a build's keys, one a record");
  if (Runs.empty()) {
    SortRun();
    return;
  }
  if (Added > 0) {
    SortRun();
    WriteRun();
  }
  StartMerge();
}

// The memory of the runs goes to the pieces of them read back, a piece a run.
void KeySort::StartMerge() {
  std::string().swap(Flat);
  std::vector<Item>().swap(Items);
  Merging = true;
  const std::size_t Entry = Length + 4;
  ReadPiece = std::max<std::size_t>(1, std::min(LargestReadPiece, SortMemory() / Runs.size()) / Entry) * Entry;
  for (Run& Each : Runs) Fill(Each);
  for (std::size_t I = 0; I < Runs.size(); ++I) Heap.push_back(I);
  for (std::size_t I = Heap.size() / 2; I-- > 0;) SiftDown(I);
}

bool KeySort::Fill(Run& Of) {
  if (Of.Next == Of.End) return false;
  const std::size_t Size = static_cast<std::size_t>(std::min<std::uint64_t>(ReadPiece, Of.End - Of.Next));
  Of.Buffer.resize(Size);
  if (Work.ReadAt(Of.Next, Of.Buffer.data(), Size) != Size)
    throw TableFailure(FileName, "its work file of sorted keys " + WorkName + " was cut short");
  Of.Next += Size;
  Of.At = 0;
  Of.Prefix = PrefixOf(Of.Buffer.data());
  return true;
}

bool KeySort::RunBefore(std::size_t A, std::size_t B) const {
  const Run& RunA = Runs[A];
  const Run& RunB = Runs[B];
  const char* KeyA = RunA.Buffer.data() + RunA.At;
  const char* KeyB = RunB.Buffer.data() + RunB.At;
  return Before(RunA.Prefix, KeyA, RecordAfter(KeyA, Length), RunB.Prefix, KeyB, RecordAfter(KeyB, Length));
}

void KeySort::SiftDown(std::size_t From) {
  const std::size_t Count = Heap.size();
  for (;;) {
    std::size_t Least = From;
    const std::size_t Left = 2 * From + 1, Right = Left + 1;
    if (Left < Count && RunBefore(Heap[Left], Heap[Least])) Least = Left;
    if (Right < Count && RunBefore(Heap[Right], Heap[Least])) Least = Right;
    if (Least == From) return;
    std::swap(Heap[From], Heap[Least]);
    From = Least;
  }
}

bool KeySort::Next(SortedEntry& Entry) {
  Asked();
  if (!Merging) {
    if (Given == Items.size()) return false;
    const Item& Each = Items[Given++];
    Entry.Key = std::string_view(Flat).substr(Each.Position * Length, Length);
    Entry.RecordNumber = Each.Position + 1;
    return true;
  }
  // The entry given last is left only now, so that its key stays readable until this call.
  if (Started && !Heap.empty()) {
    Run& Top = Runs[Heap.front()];
    Top.At += Length + 4;
    if (Top.At < Top.Buffer.size()) {
      Top.Prefix = PrefixOf(Top.Buffer.data() + Top.At);
    } else if (!Fill(Top)) {
      std::string().swap(Top.Buffer);
      Heap.front() = Heap.back();
      Heap.pop_back();
    }
    if (!Heap.empty()) SiftDown(0);
  }
  Started = true;
  if (Heap.empty()) return false;
  const Run& Top = Runs[Heap.front()];
  const char* Key = Top.Buffer.data() + Top.At;
  Entry.Key = std::string_view(Key, Length);
  Entry.RecordNumber = RecordAfter(Key, Length);
  return true;
}

}  // namespace tables
