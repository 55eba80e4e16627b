#include "tables/table.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "platform/text_conversion.h"
#include "tables/code_page.h"
#include "tables/dbf_layout.h"
#include "tables/field_values.h"
#include "tables/file_handle.h"
#include "tables/index_file.h"
#include "tables/read_ahead.h"
#include "tables/table_errors.h"
#include "tables/write_order.h"

namespace tables {

struct Table::Parts {
  void MarkIndexesDirty();
  void WriteHead(std::uint32_t Count);
  std::unique_ptr<IndexFile> BuildFile(const std::string& FileName, const KeyDefinition& Definition,
                                       const KeyFunction& Key);
  // An index an earlier save left broken is rebuilt before the next save
  // touches it; a rebuild that fails (the disk still full) fails the save.
  void RebuildBrokenIndexes();
  // Every write of the table's file goes through here, past the read-ahead
  // window, so that a walk under way reads what was saved.
  void Write(std::uint64_t Offset, std::string_view Bytes);
  // Another file takes the table's name (PACK): nothing read before is kept.
  void Replace(FileHandle With);
  std::vector<std::string> AppendKeys(const Record& New, const Table& Of);
  std::string AppendedBytes(const Record& New) const;

  FileHandle File;
  mutable ReadAhead Window;
  // What ReserveAppend wrote for the record after the last, while nothing
  // has been written since (Number 0: none).
  struct Reservation {
    std::uint32_t Number = 0;
    std::string Bytes;
  } Reserved;
  DbfHeader Header;
  CodePage Page = CodePage::Cp437;  // of the text of its character fields
  std::string HeaderBytes;          // as read, so that PACK keeps what other tools put there
  std::vector<std::unique_ptr<Index>> Indexes;
  bool ChangedSinceFlush = false;
  bool CountAhead = false;  // the header's count is one more than the table holds
  std::string OpenNotice;   // what Open had to take otherwise than the header says
  bool Failed = false;
  bool Closed = false;
  WorkCheck Check = [] {};

  // Records count from 1 and follow the header without gaps: with a header of 97 bytes and records
  // of 16, record 3 starts at 97 + 2 * 16 = 129. Number 0 would wrap round in the subtraction, so
  // callers must pass 1 or more.
  std::uint64_t RecordOffset(std::uint32_t RecordNumber) const {
    return static_cast<std::uint64_t>(Header.HeaderLength) +
           static_cast<std::uint64_t>(RecordNumber - 1) * static_cast<std::uint64_t>(Header.RecordLength);
  }
};

namespace {

// A save that throws leaves the table not stamped clean at its close. An
// index is broken (refuses every use until rebuilt, which the next save
// does) only when the save may have left it out of step with the table: its
// own write failed (IndexFile marks itself), or the save failed after the
// index had been changed (Changing) or after the table's record had been
// written over with a key the index does not hold yet. A failure before
// that, such as a full disk refusing the new record, leaves the indexes as
// good as they were.
class SaveGuard {
 public:
  explicit SaveGuard(bool& Failed_, std::vector<std::unique_ptr<Index>>& Indexes_)
      : Failed(Failed_), Indexes(Indexes_), Exceptions(std::uncaught_exceptions()), Changed(Indexes_.size()) {}
  ~SaveGuard() {
    if (std::uncaught_exceptions() > Exceptions) {
      Failed = true;
      for (std::size_t I = 0; I < Indexes.size() && I < Changed.size(); ++I)
        if (Changed[I]) IndexFileOf(*Indexes[I]).Broken = true;
    }
  }
  // From now on the save has changed index I, or the record it indexes.
  void Changing(std::size_t I) { Changed.at(I) = true; }
  void ChangingAll() { Changed.assign(Changed.size(), true); }
  static IndexFile& IndexFileOf(Index& Of);

 private:
  bool& Failed;
  std::vector<std::unique_ptr<Index>>& Indexes;
  int Exceptions;
  std::vector<bool> Changed;
};

std::string Upper(std::string Text) {
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

std::string_view TrimmedView(std::string_view Text) {
  const auto First = Text.find_first_not_of(' ');
  if (First == std::string_view::npos) return {};
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

std::string Trimmed(const std::string& Text) { return std::string(TrimmedView(Text)); }

char UpperLetter(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// Upper(A) == Upper(B), without making either.
bool SameLetters(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (UpperLetter(A[I]) != UpperLetter(B[I])) return false;
  return true;
}

}  // namespace

// The table's way into its indexes' insides.
struct IndexAccess {
  static IndexFile& FileOf(Index& Of) { return *Of.File; }
  static std::string StoredKeyOf(const Index& Of, const Record& From, std::uint32_t Number) {
    return StoredKey(Of.Key(From, Number), Of.Defined.Type, Of.Defined.Length);
  }
  // Count: the table's record count, which the index's entries must stay within.
  static std::unique_ptr<Index> Make(const std::string& Name, const KeyDefinition& Definition, KeyFunction Key,
                                     std::unique_ptr<IndexFile> File, const std::uint32_t& Count,
                                     const Table& Of) {
    return std::unique_ptr<Index>(new Index(Name, Definition, std::move(Key), std::move(File), Count,
                                            [&Of](std::uint32_t N) { return Of.ReadRecord(N); }));
  }
  // The new file counts its walks from the start again: the walk the old one
  // was in is over, and so is the memory of the records it met.
  static void Replace(Index& Of, std::unique_ptr<IndexFile> File, const KeyDefinition& Definition) {
    Of.File = std::move(File);
    Of.Defined = Definition;
    Of.Met.Forget();
    Of.MetInWalk = ~0ull;
  }
  static const KeyFunction& KeyOf(const Index& Of) { return Of.Key; }
};

IndexFile& SaveGuard::IndexFileOf(Index& Of) { return IndexAccess::FileOf(Of); }

Table::Table() : Data(std::make_unique<Parts>()) {}

// Flushes a table dropped without Close. A destructor must not throw, so a failure is swallowed; a
// caller who has to know of it calls Close.
Table::~Table() {
  if (Data && !Data->Closed && !Data->Failed) {
    try {
      Flush();
    } catch (...) {
    }
  }
}

std::unique_ptr<Table> Table::Open(const std::string& FileName) {
  FileHandle File = FileHandle::OpenLocked(FileName);
  const std::uint64_t Size = File.Times().Size;
  std::string Head(32, '\0');
  Head.resize(File.ReadAt(0, Head.data(), 32));
  const DbfHeader First = ReadDbfHead(Head, FileName);
  std::string Bytes(static_cast<std::size_t>(First.HeaderLength), '\0');
  Bytes.resize(File.ReadAt(0, Bytes.data(), Bytes.size()));
  DbfHeader Header = ReadDbfHeader(Bytes, Size, FileName);
  const CodePage Page = ChooseCodePage(FileName, Header.CodePageByte);
  // An append stopped after its count was written but before its flag byte
  // (R1): the last record is not there yet, for us as for every reader that
  // stops at the end marker. The header is put right by the next save.
  bool CountAhead = false;
  std::string Notice;
  if (const std::uint32_t Whole = RecordsInFile(Header, Size); Whole < Header.RecordCount) {
    // R1a: the header's count reached the disk and the record did not.
    Notice = "Table " + FileName + ": its last record (" + std::to_string(Header.RecordCount) +
             ") was cut off by a crash; " + std::to_string(Whole) + " records read";
    Header.RecordCount = Whole;
    CountAhead = true;
  } else if (Header.RecordCount > 0) {
    char Flag = 0;
    const std::uint64_t Last =
        static_cast<std::uint64_t>(Header.HeaderLength) +
        static_cast<std::uint64_t>(Header.RecordCount - 1) * static_cast<std::uint64_t>(Header.RecordLength);
    if (File.ReadAt(Last, &Flag, 1) == 1 && Flag == EndMarker) {
      --Header.RecordCount;
      CountAhead = true;
    }
  }
  std::unique_ptr<Table> Opened(new Table());
  Opened->Data->CountAhead = CountAhead;
  Opened->Data->OpenNotice = std::move(Notice);
  Opened->Data->File = std::move(File);
  Opened->Data->Header = std::move(Header);
  Opened->Data->HeaderBytes = std::move(Bytes);
  Opened->Data->Page = Page;
  return Opened;
}

namespace {

DbfHeader NewHeader(const std::string& FileName, const std::vector<FieldDefinition>& Fields) {
  if (Fields.empty()) throw TableMisuse(FileName, "a table needs at least one field");
  if (Fields.size() > 255) throw TableMisuse(FileName, "a table has at most 255 fields");
  DbfHeader Header;
  int Offset = 1;
  for (const FieldDefinition& Definition : Fields) {
    const std::string Problem = CheckFieldDefinition(Definition);
    if (!Problem.empty()) throw TableMisuse(FileName, Problem);
    if (Definition.Type == FieldType::Memo) throw TableMisuse(FileName, "memo fields cannot be created");
    FieldDescriptor Field;
    Field.Name = Upper(Definition.Name);
    for (const FieldDescriptor& Earlier : Header.Fields)
      if (Earlier.Name == Field.Name) throw TableMisuse(FileName, "the field " + Field.Name + " is named twice");
    Field.Type = Definition.Type;
    Field.Length = Definition.Length;
    Field.Decimals = Definition.Type == FieldType::Numeric ? Definition.Decimals : 0;
    Field.Offset = Offset;
    Offset += Field.Length;
    Header.Fields.push_back(Field);
  }
  if (Offset > 65535) throw TableMisuse(FileName, "the record is longer than 65535 bytes");
  Header.HeaderLength = static_cast<int>(32 + 32 * Fields.size() + 1);
  Header.CodePageByte = 0x01;  // code page 437
  Header.RecordLength = Offset;
  SetHeaderDateToday(Header);
  return Header;
}

// The new table's file, complete and synced, put in place as How says.
// Returns an empty handle when NewOnly finds the name taken.
FileHandle WriteNewTable(const std::string& FileName, const DbfHeader& Header, Creation How,
                         std::string_view Records = {}) {
  const std::string SystemName = platform::FileSystemName(FileName);
  FileHandle Work = FileHandle::CreateWorkFile(FileName, SystemName, ".new");
  const std::string WorkName = Work.SystemName();
  try {
    const std::string Head = DbfHeaderBytes(Header);
    Work.WriteAt(0, Head);
    Work.WriteAt(Head.size(), Records);
    Work.WriteAt(Head.size() + Records.size(), std::string(1, EndMarker));
    Work.SyncData();
    if (How == Creation::Replace) {
      Work.RenameTo(FileName, SystemName);
    } else if (!Work.LinkTo(FileName, SystemName)) {
      Work.Close();
      RemoveSystemFile(FileName, WorkName);
      return FileHandle();
    }
  } catch (...) {
    if (Work.SystemName() == WorkName) {
      Work.Close();
      try {
        RemoveSystemFile(FileName, WorkName);
      } catch (...) {
      }
    }
    throw;
  }
  return Work;
}

}  // namespace

std::unique_ptr<Table> Table::Create(const std::string& FileName, const std::vector<FieldDefinition>& Fields,
                                     Creation How) {
  DbfHeader Header = NewHeader(FileName, Fields);
  FileHandle File = WriteNewTable(FileName, Header, How);
  if (!File.IsOpen()) throw TableFailure(FileName, "FILE ALREADY EXISTS");
  std::unique_ptr<Table> Created(new Table());
  Created->Data->HeaderBytes = DbfHeaderBytes(Header);
  Created->Data->Header = std::move(Header);
  Created->Data->File = std::move(File);
  return Created;
}

void WriteTable(const std::string& FileName, const std::vector<FieldDefinition>& Fields, std::string_view Records,
                std::uint32_t Count, unsigned char CodePageByte) {
  DbfHeader Header = NewHeader(FileName, Fields);
  Header.CodePageByte = CodePageByte;
  if (Records.size() != static_cast<std::size_t>(Header.RecordLength) * Count)
    throw TableMisuse(FileName, "records of the wrong length");
  Header.RecordCount = Count;
  WriteNewTable(FileName, Header, Creation::Replace, Records).Close();
}

// True when this call made the table. The definitions are checked even if the table exists, so a
// bad one throws either way.
bool CreateTableIfMissing(const std::string& FileName, const std::vector<FieldDefinition>& Fields) {
  const DbfHeader Header = NewHeader(FileName, Fields);
  FileHandle File = WriteNewTable(FileName, Header, Creation::NewOnly);
  return File.IsOpen();
}

const std::string& Table::Name() const { return Data->File.Name(); }
const std::string& Table::OpenNotice() const { return Data->OpenNotice; }
const std::vector<FieldDescriptor>& Table::Fields() const { return Data->Header.Fields; }
std::uint32_t Table::RecordCount() const { return Data->Header.RecordCount; }
int Table::RecordLength() const { return Data->Header.RecordLength; }
bool Table::HasMemo() const {
  for (const FieldDescriptor& Field : Data->Header.Fields)
    if (Field.Type == FieldType::Memo) return true;
  return false;
}

unsigned char Table::CodePageByte() const { return Data->Header.CodePageByte; }
CodePage Table::TextCodePage() const { return Data->Page; }

std::array<int, 3> Table::LastUpdate() const { return {Data->Header.Year, Data->Header.Month, Data->Header.Day}; }

int Table::FieldIndex(const std::string& FieldName) const {
  const std::string_view Wanted = TrimmedView(FieldName);
  for (std::size_t I = 0; I < Data->Header.Fields.size(); ++I)
    if (SameLetters(Data->Header.Fields[I].Name, Wanted)) return static_cast<int>(I);
  return -1;
}

Record Table::ReadRecord(std::uint32_t RecordNumber) const {
  if (Data->Closed) throw TableMisuse(Name(), "the table is closed");
  if (RecordNumber < 1 || RecordNumber > Data->Header.RecordCount)
    throw TableMisuse(Name(), "there is no record " + std::to_string(RecordNumber));
  Record Read;
  Read.Bytes.resize(static_cast<std::size_t>(Data->Header.RecordLength));
  const std::size_t Got =
      Data->Window.Read(Data->File, Data->RecordOffset(RecordNumber), Read.Bytes.data(), Read.Bytes.size(),
                        Data->RecordOffset(Data->Header.RecordCount + 1) + 1);
  if (Got < Read.Bytes.size()) throw TableDamaged(Name(), "record " + std::to_string(RecordNumber) + " is cut short");
  return Read;
}

Record Table::BlankRecord() const {
  Record Blank;
  Blank.Bytes.assign(static_cast<std::size_t>(Data->Header.RecordLength), ' ');
  // Visual FoxPro's memo field is a binary block number, 0 for none.
  if (Data->Header.Visual)
    for (const FieldDescriptor& Field : Data->Header.Fields)
      if (Field.Type == FieldType::Memo)
        Blank.Bytes.replace(static_cast<std::size_t>(Field.Offset), static_cast<std::size_t>(Field.Length),
                            static_cast<std::size_t>(Field.Length), '\0');
  return Blank;
}

values::Value Table::FieldValue(const Record& Of, int Field) const {
  const FieldDescriptor& Descriptor = Data->Header.Fields.at(static_cast<std::size_t>(Field));
  return ReadFieldValue(Descriptor,
                        std::string_view(Of.Bytes).substr(static_cast<std::size_t>(Descriptor.Offset),
                                                          static_cast<std::size_t>(Descriptor.Length)),
                        Data->Page);
}

void Table::SetFieldValue(Record& Into, int Field, const values::Value& Value) const {
  if (Into.Bytes.size() != static_cast<std::size_t>(Data->Header.RecordLength))
    throw TableMisuse(Name(), "a record of the wrong length");
  WriteFieldValue(Data->Header.Fields.at(static_cast<std::size_t>(Field)), Value, Into.Bytes, Name(), Data->Page);
}

void Table::Parts::Write(std::uint64_t Offset, std::string_view Bytes) {
  Reserved = {};
  try {
    File.WriteAt(Offset, Bytes);
  } catch (...) {
    // Some of the bytes may have reached the file and some not.
    Window.Forget();
    throw;
  }
  Window.Wrote(Offset, Bytes);
}

void Table::Parts::Replace(FileHandle With) {
  Reserved = {};
  Window.Forget();
  File = std::move(With);
}

// Rule R4: before the first change after a flush, every open index says
// dirty, durably.
void Table::Parts::MarkIndexesDirty() {
  // Each index on its own: one opened or built since the last change is clean.
  std::optional<FileTimes> Times;
  for (auto& Open : Indexes) {
    IndexFile& Of = IndexAccess::FileOf(*Open);
    if (Of.Header().Stamp.State == StampState::Dirty) continue;
    if (!Times) Times = File.Times();
    Of.WriteStamp(StampState::Dirty, *Times);
    // Has to be on disk before the caller writes to the table: a crash during the save then leaves
    // a stamp that OpenIndex refuses.
    Of.Sync();
  }
  for (auto& Open : Indexes)
    CheckRule(IndexAccess::FileOf(*Open).Header().Stamp.State == StampState::Dirty, "R4 dirty before change");
  // Set without indexes too, since Flush goes by it to sync the table.
  ChangedSinceFlush = true;
}

// The header after a save: the count and the date of the change (R1, R2);
// nothing when neither changed.
void Table::Parts::WriteHead(std::uint32_t Count) {
  DbfHeader Next = Header;
  Next.RecordCount = Count;
  SetHeaderDateToday(Next);
  if (!CountAhead && Count == Header.RecordCount && Next.Year == Header.Year && Next.Month == Header.Month &&
      Next.Day == Header.Day)
    return;
  // The count comes back to the records there are: a reader that stops at
  // the end marker must stop after them too, not in what an append left.
  if (CountAhead && Count == Header.RecordCount) Write(RecordOffset(Count + 1), std::string(1, EndMarker));
  Write(0, DbfHeadBytes(Next));
  CountAhead = false;
  Header = Next;
  HeaderBytes.replace(0, 8, DbfHeadBytes(Next));
}

namespace {
void RefuseClosed(bool Closed, const std::string& Name) {
  if (Closed) throw TableMisuse(Name, "the table is closed");
}
}  // namespace

// What an append checks and works out before it writes anything: every
// key of the new record, so that one that cannot be computed leaves the
// table as it was.
std::vector<std::string> Table::Parts::AppendKeys(const Record& New, const Table& Of) {
  RefuseClosed(Closed, Of.Name());
  File.RefuseReadOnly();  // before anything is written or an index touched
  if (New.Bytes.size() != static_cast<std::size_t>(Header.RecordLength))
    throw TableMisuse(Of.Name(), "a record of the wrong length");
  if (Header.RecordCount == 0xFFFFFFFFu) throw TableMisuse(Of.Name(), "the table is full");
  std::vector<std::string> Keys;
  for (auto& Open : Indexes) Keys.push_back(IndexAccess::StoredKeyOf(*Open, New, Header.RecordCount + 1));
  return Keys;
}

// R1's first write: the record with the end marker still in its flag byte,
// and a new end marker after it.
std::string Table::Parts::AppendedBytes(const Record& New) const {
  std::string Written = New.Bytes + EndMarker;
  Written[0] = EndMarker;
  CheckRule(Written.size() == static_cast<std::size_t>(Header.RecordLength) + 1 &&
                RecordOffset(Header.RecordCount + 1) >= HeaderBytes.size(),
            "R1 the record and its end marker");
  return Written;
}

void Table::ReserveAppend(const Record& New) {
  Parts& P = *Data;
  P.AppendKeys(New, *this);
  P.RebuildBrokenIndexes();
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  const std::uint32_t Number = P.Header.RecordCount + 1;
  std::string Written = P.AppendedBytes(New);
  P.Write(P.RecordOffset(Number), Written);
  P.Reserved = {Number, std::move(Written)};
}

std::uint32_t Table::AppendRecord(const Record& New) {
  Parts& P = *Data;
  const std::vector<std::string> Keys = P.AppendKeys(New, *this);
  const std::uint32_t Number = P.Header.RecordCount + 1;
  P.RebuildBrokenIndexes();
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  const std::uint64_t Offset = P.RecordOffset(Number);
  // R1: the record with the end marker still in its flag byte, and a new
  // end marker after it (unless ReserveAppend wrote just that, and nothing
  // has been written since); the indexes (R3); the header's count; and last
  // the flag byte, the one write that makes the record exist for every reader.
  const std::string Written = P.AppendedBytes(New);
  if (!(P.Reserved.Number == Number && P.Reserved.Bytes == Written)) P.Write(Offset, Written);
  for (std::size_t I = 0; I < P.Indexes.size(); ++I) {
    Guard.Changing(I);
    IndexAccess::FileOf(*P.Indexes[I]).Insert({Keys[I], Number});
  }
  P.WriteHead(Number);
  P.Write(Offset, std::string_view(New.Bytes).substr(0, 1));
  CheckRule(P.Header.RecordCount == Number && !P.CountAhead, "R1 the header's count");
  return Number;
}

std::uint32_t Table::AppendRecords(std::string_view Records) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  P.File.RefuseReadOnly();
  const std::size_t Length = static_cast<std::size_t>(P.Header.RecordLength);
  if (Records.size() % Length != 0) throw TableMisuse(Name(), "records of the wrong length");
  const std::uint64_t Adding = Records.size() / Length;
  const std::uint32_t First = P.Header.RecordCount + 1;
  if (Adding == 0) return First;
  if (Adding > 0xFFFFFFFFu - P.Header.RecordCount) throw TableMisuse(Name(), "the table is full");
  const auto Last = static_cast<std::uint32_t>(P.Header.RecordCount + Adding);
  std::vector<std::vector<StoredEntry>> Keys(P.Indexes.size());
  for (std::size_t I = 0; I < P.Indexes.size(); ++I) {
    Keys[I].reserve(static_cast<std::size_t>(Adding));
    for (std::uint32_t Number = First; Number <= Last; ++Number) {
      Record One{std::string(Records.substr(static_cast<std::size_t>(Number - First) * Length, Length))};
      Keys[I].push_back({IndexAccess::StoredKeyOf(*P.Indexes[I], One, Number), Number});
    }
  }
  P.RebuildBrokenIndexes();
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  // R1b: the records, the first flagged as the end, and an end marker after
  // the last; the indexes; the first record's real flag; the header's count
  // last, once. Until the count is written every reader sees the table as
  // it was.
  const std::uint64_t Offset = P.RecordOffset(First);
  CheckRule(Offset >= P.HeaderBytes.size(), "R1b the records after the header");
  constexpr std::size_t Piece = 1 << 20;
  for (std::size_t Done = 0; Done < Records.size();) {
    const std::size_t Size = std::min(Piece - Piece % Length, Records.size() - Done);
    std::string Written(Records.substr(Done, Size));
    if (Done == 0) Written[0] = EndMarker;
    if (Done + Size == Records.size()) Written += EndMarker;
    P.Write(Offset + Done, Written);
    Done += Size;
  }
  for (std::size_t I = 0; I < P.Indexes.size(); ++I) {
    Guard.Changing(I);
    IndexFile& Of = IndexAccess::FileOf(*P.Indexes[I]);
    for (const StoredEntry& Entry : Keys[I]) Of.Insert(Entry);
  }
  P.Write(Offset, Records.substr(0, 1));
  P.WriteHead(Last);
  CheckRule(P.Header.RecordCount == Last && !P.CountAhead, "R1b the header's count");
  return First;
}

void Table::WriteRecord(std::uint32_t RecordNumber, const Record& New) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  P.File.RefuseReadOnly();  // before anything is written or an index touched
  if (New.Bytes.size() != static_cast<std::size_t>(P.Header.RecordLength))
    throw TableMisuse(Name(), "a record of the wrong length");
  const Record Old = ReadRecord(RecordNumber);
  std::vector<std::string> OldKeys, NewKeys;
  for (auto& Open : P.Indexes) {
    OldKeys.push_back(IndexAccess::StoredKeyOf(*Open, Old, RecordNumber));
    NewKeys.push_back(IndexAccess::StoredKeyOf(*Open, New, RecordNumber));
  }
  P.RebuildBrokenIndexes();
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  for (std::size_t I = 0; I < P.Indexes.size(); ++I)
    if (OldKeys[I] != NewKeys[I]) Guard.Changing(I);
  P.Write(P.RecordOffset(RecordNumber), New.Bytes);  // R2: the record in place,
  for (std::size_t I = 0; I < P.Indexes.size(); ++I) {      // R3: the indexes,
    if (OldKeys[I] == NewKeys[I]) continue;
    IndexFile& Of = IndexAccess::FileOf(*P.Indexes[I]);
    if (!Of.Remove({OldKeys[I], RecordNumber}))
      throw IndexDamaged(Of.Name(), "record " + std::to_string(RecordNumber) + " is missing from the index");
    Of.Insert({NewKeys[I], RecordNumber});
  }
  P.WriteHead(P.Header.RecordCount);  // then the header's date.
}

void Table::SetDeleted(std::uint32_t RecordNumber, bool Deleted) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  P.File.RefuseReadOnly();  // before anything is written or an index touched
  Record Changed = ReadRecord(RecordNumber);
  if (Changed.Deleted() == Deleted) return;
  P.RebuildBrokenIndexes();
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  P.Write(P.RecordOffset(RecordNumber), std::string(1, Deleted ? DeletedFlag : ' '));
  P.WriteHead(P.Header.RecordCount);
}

void Table::Flush() {
  Parts& P = *Data;
  if (P.Closed) return;
  bool AllClean = true;
  for (auto& Open : P.Indexes)
    if (IndexAccess::FileOf(*Open).Header().Stamp.State != StampState::Clean) AllClean = false;
  if (!P.ChangedSinceFlush && AllClean) return;
  SaveGuard Guard(P.Failed, P.Indexes);
  // The stamps come last because they vouch for the rest: a clean one on disk before the index's
  // blocks would make a half-written index look good after a crash. The times are taken once the
  // table's writes are done, or they would not match at the next open.
  P.File.SyncData();                                               // R5: the table,
  for (auto& Open : P.Indexes) IndexAccess::FileOf(*Open).Sync();  // then each index,
  const FileTimes Times = P.File.Times();
  for (auto& Open : P.Indexes) {  // then the stamps, naming the table as it now is.
    IndexFile& Of = IndexAccess::FileOf(*Open);
    // A clean stamp on a broken index would vouch for blocks that may be half changed.
    if (!Of.Broken) Of.WriteStamp(StampState::Clean, Times);
  }
  P.ChangedSinceFlush = false;
}

// When the flush throws, the table stays open with Failed set; a second Close then skips the flush
// and gives up the files. Every Index& handed out ends here.
void Table::Close() {
  Parts& P = *Data;
  if (P.Closed) return;
  if (!P.Failed) Flush();
  P.Indexes.clear();
  P.File.Close();
  P.Closed = true;
}

namespace {

// The keys of a build are sorted within a fixed budget, whose first run is
// taken at once: a budget the memory cannot hold is said so, naming the
// index and what it needed.
TableFailure OutOfMemory(const std::string& FileName, std::uint32_t Count, int KeyLength) {
  const std::uint64_t Bytes = SortMemoryFor(Count, KeyLength);
  return TableFailure(FileName, "not enough memory to sort the keys of " + std::to_string(Count) + " records (about " +
                                    std::to_string(Bytes / (1024 * 1024) + 1) + " MiB)");
}

}  // namespace

// The keys of every record, sorted, and the new index file built from them (R8).
std::unique_ptr<IndexFile> Table::Parts::BuildFile(const std::string& FileName, const KeyDefinition& Definition,
                                                   const KeyFunction& Key) {
  KeyDefinition Built = Definition;
  if (Built.Type == KeyType::Numeric) Built.Length = 8;
  if (Built.Length < 1 || Built.Length > MaxCharacterKeyLength)
    throw TableMisuse(FileName, "a key of length " + std::to_string(Built.Length) + " cannot be indexed");
  if (Built.Expression.empty() || Built.Expression.size() > MaxExpressionLength)
    throw TableMisuse(FileName, "the key expression is empty or too long");
  const std::uint32_t Count = Header.RecordCount;
  // What a killed build left beside the index goes first (R8).
  RemoveAbandonedWorkFiles(FileName);
  try {
    KeySort Keys(FileName, Built.Type, Built.Length, Count, Check);
    // The records are read in large runs, not one by one.
    const std::size_t RecordLength = static_cast<std::size_t>(Header.RecordLength);
    const std::size_t Run = std::max<std::size_t>(1, (1u << 20) / RecordLength);
    std::string Buffer;
    Record One;
    for (std::uint32_t First = 1; First <= Count;) {
      const std::size_t Here = std::min<std::size_t>(Run, Count - First + 1);
      Buffer.resize(Here * RecordLength);
      if (File.ReadAt(RecordOffset(First), Buffer.data(), Buffer.size()) < Buffer.size())
        throw TableDamaged(File.Name(), "the records are cut short");
      for (std::size_t I = 0; I < Here; ++I) {
        Check();
        One.Bytes.assign(Buffer, I * RecordLength, RecordLength);
        const IndexKey Computed = Key(One, First + static_cast<std::uint32_t>(I));
        Keys.Add(StoredKey(Computed, Built.Type, Built.Length));
      }
      First += static_cast<std::uint32_t>(Here);
    }
    Keys.Sort();
    // The table is synced first, so that the clean stamp names it as it is on the disk.
    if (ChangedSinceFlush) File.SyncData();
    IndexStamp Stamp;
    Stamp.State = StampState::Clean;
    Stamp.Table = File.Times();
    return IndexFile::Build(FileName, Built, Keys, Stamp, Check);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(FileName, Count, Built.Length);
  }
}

void Table::Parts::RebuildBrokenIndexes() {
  for (auto& Open : Indexes) {
    if (!IndexAccess::FileOf(*Open).Broken) continue;
    std::unique_ptr<IndexFile> Built = BuildFile(Open->Name(), Open->Definition(), IndexAccess::KeyOf(*Open));
    IndexAccess::Replace(*Open, std::move(Built), Open->Definition());
  }
}

Index& Table::BuildIndex(const std::string& FileName, const KeyDefinition& Definition, KeyFunction Key) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  // The name may reach the table by another spelling (./T.DBF, a hard link):
  // files are compared, not names.
  if (IsTableFile(FileName)) throw FileInUse(FileName);
  // The index being replaced may be open: it is closed first (its lock goes with it).
  for (auto It = P.Indexes.begin(); It != P.Indexes.end(); ++It)
    if (IndexAccess::FileOf(**It).Handle().IsFileAt(FileName)) {
      P.Indexes.erase(It);
      break;
    }
  // Any other file of the name is locked until the new index has taken its
  // place: one another program holds (its table, its index) is never replaced.
  const FileHandle Replaced = FileHandle::LockExisting(FileName);
  std::unique_ptr<IndexFile> Built = P.BuildFile(FileName, Definition, Key);
  KeyDefinition Kept = Definition;
  if (Kept.Type == KeyType::Numeric) Kept.Length = 8;
  P.Indexes.push_back(IndexAccess::Make(FileName, Kept, std::move(Key), std::move(Built), P.Header.RecordCount, *this));
  return *P.Indexes.back();
}

bool Table::IsTableFile(const std::string& FileName) const { return !Data->Closed && Data->File.IsFileAt(FileName); }

bool Table::HoldsFile(const std::string& FileName) const {
  const Parts& P = *Data;
  if (IsTableFile(FileName)) return true;
  for (const auto& Open : P.Indexes)
    if (IndexAccess::FileOf(*Open).Handle().IsFileAt(FileName)) return true;
  return false;
}

void Table::RebuildIndex(Index& Which) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  // The open file keeps its lock until the new one has taken its name; a
  // build that fails leaves it as it was, broken or not.
  std::unique_ptr<IndexFile> Built = P.BuildFile(Which.Name(), Which.Definition(), IndexAccess::KeyOf(Which));
  IndexAccess::Replace(Which, std::move(Built), Which.Definition());
}

namespace {

// Blanks inside still count: A+B and A + B are different expressions, and the index is rebuilt.
bool SameExpression(const std::string& A, const std::string& B) { return Upper(Trimmed(A)) == Upper(Trimmed(B)); }

// D5: what makes an opened index unfit for this table; empty when it is good.
std::string IndexProblem(IndexFile& File, const KeyDefinition& Expected, const FileTimes& Table) {
  const NdxHeader& Header = File.Header();
  if (!SameExpression(Header.Expression, Expected.Expression))
    return "its key expression " + Header.Expression + " is not " + Expected.Expression;
  if (Header.Type != Expected.Type)
    return Header.Type == KeyType::Character ? "its keys are characters, not numbers"
                                             : "its keys are numbers, not characters";
  const int Length = Expected.Type == KeyType::Numeric ? 8 : Expected.Length;
  if (Header.KeyLength != Length)
    return "its key length is " + std::to_string(Header.KeyLength) + ", not " + std::to_string(Length);
  const std::string Shape = File.CheckShape();
  if (!Shape.empty()) return Shape;
  switch (Header.Stamp.State) {
    case StampState::None: return "it carries no stamp of its table (another program wrote it)";
    case StampState::Dirty: return "the table was being changed when it was last used";
    case StampState::Damaged: return "it was found damaged when it was last used";
    case StampState::Clean: break;
  }
  if (Header.Stamp.Table.Size != Table.Size || Header.Stamp.Table.ModifiedSeconds != Table.ModifiedSeconds ||
      Header.Stamp.Table.ModifiedNanoseconds != Table.ModifiedNanoseconds)
    return "the table was changed without it";
  return {};
}

// D5a: the stamp names the table's time as it was when the stamp was
// written; the index's own time says when that was. When the index is not
// newer than the table's time in the stamp, both fell in one tick of the
// file system's clock, and a change in that tick after the stamp would have
// left the table's time as the stamp names it.
bool StampIsRacy(const IndexFile& File) {
  const FileTimes Written = File.Handle().Times();
  const FileTimes& Table = File.Header().Stamp.Table;
  if (Written.ModifiedSeconds != Table.ModifiedSeconds) return Written.ModifiedSeconds < Table.ModifiedSeconds;
  return Written.ModifiedNanoseconds <= Table.ModifiedNanoseconds;
}

}  // namespace

IndexOpening Table::OpenIndex(const std::string& FileName, const KeyDefinition& Expected, KeyFunction Key) {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  for (auto& Open : P.Indexes)
    if (platform::FileSystemName(Open->Name()) == platform::FileSystemName(FileName)) throw FileInUse(FileName);
  KeyDefinition Kept = Expected;
  if (Kept.Type == KeyType::Numeric) Kept.Length = 8;
  std::unique_ptr<IndexFile> File;
  std::string Problem;
  try {
    File = IndexFile::Open(FileName);
    if (P.ChangedSinceFlush) P.File.SyncData();
    Problem = IndexProblem(*File, Kept, P.File.Times());
  } catch (const IndexDamaged& Failure) {
    Problem = Failure.Problem;
  }
  IndexOpening Opening;
  if (!Problem.empty()) {
    // The damaged file keeps its lock until the rebuilt one has its name.
    std::unique_ptr<IndexFile> Built = P.BuildFile(FileName, Kept, Key);
    File = std::move(Built);
    Opening.RebuiltBecause = Problem;
  }
  const bool Racy = Problem.empty() && StampIsRacy(*File);
  P.Indexes.push_back(IndexAccess::Make(FileName, Kept, std::move(Key), std::move(File), P.Header.RecordCount, *this));
  Opening.Opened = P.Indexes.back().get();
  if (Racy) {
    // D5a: the stamp cannot tell; the index is checked against the table.
    const std::string Found =
        Opening.Opened->Verify([this](std::uint32_t N) { return ReadRecord(N); }, P.Header.RecordCount);
    if (!Found.empty()) {
      RebuildIndex(*Opening.Opened);
      Opening.RebuiltBecause = "the table was changed without it (" + Found + ")";
    }
  }
  // An index opened while the table holds unflushed saves is marked dirty
  // with the others at the next change, or stamped at the next flush.
  return Opening;
}

// Flushes first, so that the indexes leave with clean stamps and can be opened again without a
// rebuild.
void Table::CloseIndexes() {
  Parts& P = *Data;
  if (!P.Failed) Flush();
  P.Indexes.clear();
}

void Table::WatchLongWork(WorkCheck Check) { Data->Check = std::move(Check); }

std::size_t Table::IndexCount() const { return Data->Indexes.size(); }
Index& Table::IndexAt(std::size_t Position) { return *Data->Indexes.at(Position); }

void Table::Pack() {
  Parts& P = *Data;
  RefuseClosed(P.Closed, Name());
  P.File.RefuseReadOnly();  // before anything is written or an index touched
  SaveGuard Guard(P.Failed, P.Indexes);
  P.MarkIndexesDirty();
  const std::string SystemName = P.File.SystemName();
  // The packed table keeps the table's permissions.
  FileHandle Work = FileHandle::CreateWorkFile(Name(), SystemName, ".pack", &P.File);
  const std::string WorkName = Work.SystemName();
  std::uint32_t Kept = 0;
  DbfHeader Packed = P.Header;
  std::string HeaderBytes = P.HeaderBytes;
  try {
    const std::size_t RecordLength = static_cast<std::size_t>(P.Header.RecordLength);
    const std::size_t Run = std::max<std::size_t>(1, (1u << 20) / RecordLength);
    std::string In, Out;
    std::uint64_t OutAt = static_cast<std::uint64_t>(P.Header.HeaderLength);
    for (std::uint32_t First = 1; First <= P.Header.RecordCount;) {
      const std::size_t Here = std::min<std::size_t>(Run, P.Header.RecordCount - First + 1);
      In.resize(Here * RecordLength);
      if (P.File.ReadAt(P.RecordOffset(First), In.data(), In.size()) < In.size())
        throw TableDamaged(Name(), "the records are cut short");
      Out.clear();
      for (std::size_t I = 0; I < Here; ++I) {
        P.Check();
        if (In[I * RecordLength] != DeletedFlag) {
          Out.append(In, I * RecordLength, RecordLength);
          ++Kept;
        }
      }
      if (!Out.empty()) Work.WriteAt(OutAt, Out);
      OutAt += Out.size();
      First += static_cast<std::uint32_t>(Here);
    }
    Work.WriteAt(OutAt, std::string(1, EndMarker));
    Packed.RecordCount = Kept;
    SetHeaderDateToday(Packed);
    HeaderBytes.replace(0, 8, DbfHeadBytes(Packed));
    Work.WriteAt(0, HeaderBytes);
    Work.SyncData();
    Work.RenameTo(Name(), SystemName);  // R7: the new table takes the name.
  } catch (...) {
    if (Work.SystemName() == WorkName) {
      Work.Close();
      try {
        RemoveSystemFile(Name(), WorkName);
      } catch (...) {
      }
    } else {
      // Renamed: the new table is the table now, whatever failed after, and
      // the indexes are of the old one.
      for (auto& Open : P.Indexes) IndexAccess::FileOf(*Open).Broken = true;
      P.Replace(std::move(Work));
      P.Header = Packed;
      P.HeaderBytes = HeaderBytes;
    }
    throw;
  }
  P.Replace(std::move(Work));
  P.Header = Packed;
  P.HeaderBytes = HeaderBytes;
  P.ChangedSinceFlush = false;
  // Each stays broken until its rebuild has replaced it.
  for (auto& Open : P.Indexes) IndexAccess::FileOf(*Open).Broken = true;
  for (auto& Open : P.Indexes) RebuildIndex(*Open);
}

}  // namespace tables
