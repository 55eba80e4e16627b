#include "tables/index.h"

#include <set>

#include "tables/index_file.h"
#include "tables/table_errors.h"

namespace tables {

IndexHeader ReadIndexHeader(const std::string& FileName) {
  // Opened and locked like any use: an index another program holds is in use.
  const std::unique_ptr<IndexFile> File = IndexFile::Open(FileName);
  IndexHeader Header;
  Header.Definition.Expression = File->Header().Expression;
  Header.Definition.Type = File->Header().Type;
  Header.Definition.Length = File->Header().KeyLength;
  Header.Unique = File->Header().Unique;
  return Header;
}

Index::Index(std::string Name, KeyDefinition Definition, KeyFunction KeyOf, std::unique_ptr<IndexFile> Opened,
             const std::uint32_t& Count, RecordReader Reader)
    : FileName(std::move(Name)),
      Defined(std::move(Definition)),
      Key(std::move(KeyOf)),
      File(std::move(Opened)),
      TableCount(Count),
      ReadOfTable(std::move(Reader)) {}

// Defined here because destroying the unique_ptr needs the complete IndexFile, which the header
// only declares.
Index::~Index() = default;

namespace {

std::optional<IndexEntry> Public(const std::optional<StoredEntry>& Stored, KeyType Type) {
  if (!Stored) return std::nullopt;
  return IndexEntry{KeyFromStored(Stored->Key, Type), Stored->RecordNumber};
}

}  // namespace

// A step of the walk, its entry checked against the table: the damage a
// step finds breaks the index, which is then never written into again.
template <typename Step>
std::optional<StoredEntry> Index::Walk(int Direction, Step Taken) {
  try {
    std::optional<StoredEntry> Stored = Taken();
    if (!Stored) return Stored;
    if (Stored->RecordNumber < 1 || Stored->RecordNumber > TableCount)
      throw IndexDamaged(FileName, "an entry for record " + std::to_string(Stored->RecordNumber) +
                                       ", which the table does not have");
    if (File->WalkNumber() != MetInWalk || Direction != MetDirection) {
      Met.Forget();
      MetInWalk = File->WalkNumber();
      MetDirection = Direction;
    }
    if (Met.MetAgain(Stored->RecordNumber, TableCount)) MetAgain(*Stored);
    return Stored;
  } catch (const IndexDamaged&) {
    File->MarkDamaged();
    throw;
  }
}

// A walk steps on from the entry it was given, not from its record's key,
// so an entry with another record's key shows only when that record is met
// again (or when a walk looks it up by its key and misses it).
void Index::MetAgain(const StoredEntry& Entry) {
  const std::string Number = std::to_string(Entry.RecordNumber);
  bool OtherKey = false;
  try {
    OtherKey = StoredKey(Key(ReadOfTable(Entry.RecordNumber), Entry.RecordNumber), Defined.Type, Defined.Length) !=
               Entry.Key;
  } catch (...) {
    // The key cannot be told: the record is in the index twice all the same.
  }
  if (OtherKey) throw IndexDamaged(FileName, "an entry for record " + Number + " has another record's key");
  throw IndexDamaged(FileName, "record " + Number + " is in the index twice");
}

std::optional<IndexEntry> Index::First() {
  return Public(Walk(1, [this] { return File->First(); }), Defined.Type);
}

std::optional<IndexEntry> Index::Last() {
  return Public(Walk(-1, [this] { return File->Last(); }), Defined.Type);
}

std::optional<IndexEntry> Index::Next(const IndexEntry& From) {
  const StoredEntry Stored{StoredKey(From.Key, Defined.Type, Defined.Length), From.RecordNumber};
  return Public(Walk(1, [&] { return File->Next(Stored); }), Defined.Type);
}

std::optional<IndexEntry> Index::Previous(const IndexEntry& From) {
  const StoredEntry Stored{StoredKey(From.Key, Defined.Type, Defined.Length), From.RecordNumber};
  return Public(Walk(-1, [&] { return File->Previous(Stored); }), Defined.Type);
}

SeekResult Index::Seek(const IndexKey& Value) {
  SeekResult Result;
  if (Defined.Type == KeyType::Numeric) {
    const std::string Stored = StoredKey(Value, KeyType::Numeric, 8);
    const auto At = Walk(1, [&] { return File->LowerBound(Stored, false); });
    Result.At = Public(At, Defined.Type);
    Result.Found = At && CompareKeys(At->Key, Stored, KeyType::Numeric) == 0;
    return Result;
  }
  // A value longer than the key can match only when what is beyond the key is blank.
  const std::size_t Length = static_cast<std::size_t>(Defined.Length);
  const std::string Value_ = Value.Text.substr(0, Length);
  const bool RestBlank = Value.Text.size() <= Length || Value.Text.find_first_not_of(' ', Length) == std::string::npos;
  // Beyond the key: the value is greater than every key it starts with.
  const auto At = Walk(1, [&] { return File->LowerBound(Value_, true, !RestBlank); });
  Result.At = Public(At, Defined.Type);
  Result.Found = At && RestBlank && ComparePrefix(At->Key, Value_) == 0;
  return Result;
}

IndexEntry Index::EntryOf(const Record& Of, std::uint32_t RecordNumber) const {
  IndexKey Computed = Key(Of, RecordNumber);
  // As stored: a character key padded or cut to the key length.
  return IndexEntry{KeyFromStored(StoredKey(Computed, Defined.Type, Defined.Length), Defined.Type), RecordNumber};
}

std::string Index::Verify(const std::function<Record(std::uint32_t)>& ReadRecord, std::uint32_t RecordCount) {
  std::set<std::uint32_t> Seen;
  std::optional<StoredEntry> Previous;
  try {
    for (auto Entry = File->First(); Entry; Entry = File->Next(*Entry)) {
      // Checked before ReadRecord is called, so that it is asked only for records from 1 to
      // RecordCount.
      if (Entry->RecordNumber < 1 || Entry->RecordNumber > RecordCount)
        return "an entry for record " + std::to_string(Entry->RecordNumber) + ", which does not exist";
      if (!Seen.insert(Entry->RecordNumber).second)
        return "two entries for record " + std::to_string(Entry->RecordNumber);
      // Equal neighbours are allowed; only a falling key is an error.
      if (Previous && CompareKeys(Previous->Key, Entry->Key, Defined.Type) > 0)
        return "the keys are out of order at record " + std::to_string(Entry->RecordNumber);
      const std::string Expected =
          StoredKey(Key(ReadRecord(Entry->RecordNumber), Entry->RecordNumber), Defined.Type, Defined.Length);
      if (Expected != Entry->Key) return "record " + std::to_string(Entry->RecordNumber) + " has a wrong key";
      Previous = Entry;
    }
  } catch (const IndexDamaged& Failure) {
    // Damage met during the walk becomes the answer; other exceptions, such as those of the key
    // function, go on to the caller.
    return Failure.Problem;
  }
  // The numbers seen are distinct and within range, so equal counts mean that no record is
  // missing.
  if (Seen.size() != RecordCount)
    return std::to_string(RecordCount - Seen.size()) + " records are missing from the index";
  return {};
}

}  // namespace tables
