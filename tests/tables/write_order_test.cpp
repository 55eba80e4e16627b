// The writes stopped after each one in turn: by an exception (the objects
// unwind as after a failed write) and by _exit in a child (as after a kill).
// After each, the table must open with its count, records and end marker
// agreeing, hold every record whose save had returned, and its index be
// found good or be rebuilt, and then agree with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/temporary_files.h"
#include "tables/ndx_layout.h"
#include "tables/table.h"
#include "tables/table_errors.h"
#include "tables/write_order.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;
using values::Value;

namespace {

struct StopWrites {};

using Snapshot = std::vector<std::string>;  // the records' bytes, 1..count

Snapshot TakeSnapshot(Table& T) {
  Snapshot Records;
  for (std::uint32_t N = 1; N <= T.RecordCount(); ++N) Records.push_back(T.ReadRecord(N).Bytes);
  return Records;
}

// The saves of a session, each followed by the flush the runner does before
// its next question; Saved is told after each save has returned.
void RunSession(const std::string& Folder, const std::function<void(const Snapshot&)>& Saved) {
  auto T = Table::Open(Folder + "/PEOPLE.DBF");
  Table& Tab = *T;
  T->OpenIndex(Folder + "/PEOPLE.NDX", NameKeyDefinition(),
               [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  const auto Done = [&] {
    Saved(TakeSnapshot(*T));
    T->Flush();
  };
  for (int I = 0; I < 24; ++I) {
    T->AppendRecord(PersonRecord(*T, "Name" + std::to_string((I * 17) % 24), "N", I, I % 2, 2450000 + I));
    Done();
  }
  for (std::uint32_t N = 3; N <= 54; N += 5) {
    Record R = T->ReadRecord(N);
    T->SetFieldValue(R, 0, Value::Character("Moved" + std::to_string(N)));
    T->WriteRecord(N, R);
    Done();
  }
  for (std::uint32_t N = 2; N <= 54; N += 13) {
    T->SetDeleted(N, true);
    Done();
  }
  T->Pack();
  Done();
  for (int I = 0; I < 5; ++I) {
    T->AppendRecord(PersonRecord(*T, "After" + std::to_string(I), "P", I, true, 0));
    Done();
  }
  // APPEND BLANK and what follows it: the place held, then the record
  // saved once, changed (its first write made again) or as it was.
  for (int I = 0; I < 4; ++I) {
    const Record Blank = T->BlankRecord();
    T->ReserveAppend(Blank);
    T->AppendRecord(I % 2 ? Blank : PersonRecord(*T, "Held" + std::to_string(I), "H", I, true, 0));
    Done();
  }
  T->Close();
}

void MakeStart(const std::string& Folder) {
  auto T = Table::Create(Folder + "/PEOPLE.DBF", PeopleFields());
  for (int I = 0; I < 30; ++I) T->AppendRecord(PersonRecord(*T, "Start" + std::to_string(I), "S", I, true, 0));
  Table& Tab = *T;
  T->BuildIndex(Folder + "/PEOPLE.NDX", NameKeyDefinition(),
                [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  T->Close();
}

void CopyStart(const std::string& From, const std::string& To) {
  for (const char* Name : {"/PEOPLE.DBF", "/PEOPLE.NDX"})
    std::filesystem::copy_file(From + Name, To + Name, std::filesystem::copy_options::overwrite_existing);
  // Work files a stop left behind.
  for (const auto& Entry : std::filesystem::directory_iterator(To)) {
    const std::string Name = Entry.path().filename().string();
    if (Name != "PEOPLE.DBF" && Name != "PEOPLE.NDX") std::filesystem::remove(Entry.path());
  }
}

// What a reopened table must be: the records of the last returned save, or
// of the save that was under way.
void ExpectConsistent(const std::string& Folder, const std::vector<Snapshot>& Saves, std::size_t Returned) {
  const std::string TableName = Folder + "/PEOPLE.DBF";
  std::unique_ptr<Table> T;
  ASSERT_NO_THROW(T = Table::Open(TableName));
  const Snapshot Now = TakeSnapshot(*T);
  const bool AsReturned = Now == Saves[Returned];
  const bool AsUnderWay = Returned + 1 < Saves.size() && Now == Saves[Returned + 1];
  EXPECT_TRUE(AsReturned || AsUnderWay) << Returned << " saves had returned; the table holds " << Now.size()
                                        << " records";
  // A reader that goes up to the end marker sees the same records, and
  // the end marker is there.
  const std::string Bytes = ReadWholeFile(TableName);
  const std::size_t Length = static_cast<std::size_t>(T->RecordLength());
  std::size_t Marked = 0;
  while (193 + Marked * Length < Bytes.size() && Bytes[193 + Marked * Length] != '\x1a') ++Marked;
  EXPECT_EQ(Marked, Now.size()) << "records up to the end marker";
  EXPECT_LT(193 + Marked * Length, Bytes.size()) << "no end marker";
  Table& Tab = *T;
  const IndexOpening Opening = T->OpenIndex(Folder + "/PEOPLE.NDX", NameKeyDefinition(),
                                            [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "")
      << "the index, " << (Opening.RebuiltBecause.empty() ? "found good" : "rebuilt: " + Opening.RebuiltBecause);
}

class WriteOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStart(Start.Name());
    CopyStart(Start.Name(), Work.Name());
    int Writes = 0;
    SetWriteHook([&Writes](const WriteEvent&) { ++Writes; });
    Saves.push_back({});
    {
      auto T = Table::Open(Start.Name() + "/PEOPLE.DBF");
      Saves[0] = TakeSnapshot(*T);
    }
    RunSession(Work.Name(), [this](const Snapshot& S) { Saves.push_back(S); });
    SetWriteHook({});
    TotalWrites = Writes;
  }
  void TearDown() override { SetWriteHook({}); }

  // The session on the work copy in a child process, ended at write Stop
  // after AtEnd has run, as the end of the process there would end it;
  // Returned counts the saves that had returned by then. False when the
  // child could not be run or did not end so.
  bool SessionEndedAtWrite(int Stop, const std::function<void()>& AtEnd, std::size_t& Returned) {
    int Progress[2];
    if (::pipe(Progress) != 0) return false;
    const pid_t Child = ::fork();
    if (Child == 0) {
      ::close(Progress[0]);
      int Writes = 0;
      SetWriteHook([&](const WriteEvent&) {
        if (++Writes < Stop) return;
        AtEnd();
        ::_exit(0);
      });
      RunSession(Work.Name(), [&](const Snapshot&) {
        if (::write(Progress[1], "s", 1) != 1) ::_exit(2);
      });
      ::_exit(0);
    }
    ::close(Progress[1]);
    char Byte = 0;
    while (::read(Progress[0], &Byte, 1) == 1) ++Returned;
    ::close(Progress[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  }

  ScratchFolder Start, Work;
  std::vector<Snapshot> Saves;  // before the session, then after each save
  int TotalWrites = 0;
};

}  // namespace

TEST_F(WriteOrder, FailureAtEachPointLeavesAConsistentTable) {
  ASSERT_GT(TotalWrites, 0);
  for (int Stop = 1; Stop <= TotalWrites; ++Stop) {
    SCOPED_TRACE("writes stopped after write " + std::to_string(Stop));
    CopyStart(Start.Name(), Work.Name());
    int Writes = 0;
    std::size_t Returned = 0;
    SetWriteHook([&](const WriteEvent&) {
      if (++Writes >= Stop) throw StopWrites{};
    });
    try {
      RunSession(Work.Name(), [&](const Snapshot&) { ++Returned; });
    } catch (const StopWrites&) {
    }
    SetWriteHook({});
    ExpectConsistent(Work.Name(), Saves, Returned);
    if (HasFailure()) break;
  }
}

TEST_F(WriteOrder, ProcessEndAtAnyPointLeavesConsistentTable) {
  for (int Stop = 1; Stop <= TotalWrites; ++Stop) {
    SCOPED_TRACE("process ended after write " + std::to_string(Stop));
    CopyStart(Start.Name(), Work.Name());
    std::size_t Returned = 0;
    ASSERT_TRUE(SessionEndedAtWrite(Stop, [] {}, Returned));
    ExpectConsistent(Work.Name(), Saves, Returned);
    if (HasFailure()) break;
  }
}

// A signal that ends the program removes the marked work files (PACK's new
// table, an index being built) and nothing else: after one at any point the
// folder holds the table and its index only, and they are consistent.
TEST_F(WriteOrder, ASignalAtEachPointLeavesNoWorkFileBeside) {
  for (int Stop = 1; Stop <= TotalWrites; ++Stop) {
    SCOPED_TRACE("signal after write " + std::to_string(Stop));
    CopyStart(Start.Name(), Work.Name());
    std::size_t Returned = 0;
    // What the handler of an ending signal does.
    ASSERT_TRUE(SessionEndedAtWrite(Stop, platform::RemoveMarkedTemporaryFiles, Returned));
    std::vector<std::string> Left;
    for (const auto& Entry : std::filesystem::directory_iterator(Work.Name()))
      Left.push_back(Entry.path().filename().string());
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(Left, (std::vector<std::string>{"PEOPLE.DBF", "PEOPLE.NDX"}));
    ExpectConsistent(Work.Name(), Saves, Returned);
    if (HasFailure()) break;
  }
}

namespace {
StampState StampOnDisk(const std::string& IndexName) {
  return ReadNdxHeader(ReadWholeFile(IndexName).substr(0, 512), IndexName).Stamp.State;
}
}  // namespace

// The index's stamp says dirty on the disk from before the first change
// until the flush: a clock too coarse to tell two changes apart, or a lost
// time stamp after a power cut, cannot make a stale index look clean.
TEST(WriteOrderStamp, IndexOnDiskIsDirtyFromChangeToFlush) {
  ScratchFolder Folder;
  MakeStart(Folder.Name());
  const std::string IndexName = Folder.Path("PEOPLE.NDX");
  EXPECT_EQ(StampOnDisk(IndexName), StampState::Clean);
  auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
  Table& Tab = *T;
  T->OpenIndex(IndexName, NameKeyDefinition(), [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  const std::function<void()> Saves[] = {
      [&] { T->AppendRecord(PersonRecord(*T, "New", "N", 1, true, 0)); },
      [&] {
        Record R = T->ReadRecord(1);
        T->SetFieldValue(R, 0, Value::Character("Other"));
        T->WriteRecord(1, R);
      },
      [&] { T->SetDeleted(2, true); },
  };
  for (const auto& Save : Saves) {
    bool DirtyBeforeTheTable = false;
    const std::string TableName = T->Name();
    SetWriteHook([&](const WriteEvent& Event) {
      if (Event.FileName == TableName && Event.Kind == WriteKind::Data && StampOnDisk(IndexName) == StampState::Dirty)
        DirtyBeforeTheTable = true;
    });
    Save();
    SetWriteHook({});
    EXPECT_TRUE(DirtyBeforeTheTable);
    EXPECT_EQ(StampOnDisk(IndexName), StampState::Dirty);
    T->Flush();
    EXPECT_EQ(StampOnDisk(IndexName), StampState::Clean);
  }
}

TEST(WriteOrderStamp, IndexBuiltBeforeFlushDirtyNextChange) {
  ScratchFolder Folder;
  MakeStart(Folder.Name());
  auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
  Table& Tab = *T;
  T->OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
               [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  T->AppendRecord(PersonRecord(*T, "First", "F", 1, true, 0));
  const std::string Second = Folder.Path("FIRST.NDX");
  T->BuildIndex(Second, {"FIRST", KeyType::Character, 10},
                [&Tab](const Record& R, std::uint32_t) { return KeyOfValue(Tab.FieldValue(R, 1), "FIRST.NDX"); });
  EXPECT_EQ(StampOnDisk(Second), StampState::Clean);
  T->AppendRecord(PersonRecord(*T, "Second", "S", 2, true, 0));
  EXPECT_EQ(StampOnDisk(Second), StampState::Dirty);
  T->Flush();
  EXPECT_EQ(StampOnDisk(Second), StampState::Clean);
}

namespace {

void SetModified(const std::string& Path, std::int64_t Seconds) {
  const struct timespec Times[2] = {{Seconds, 0}, {Seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0);
}

}  // namespace

// A file system whose times have whole seconds: the table saved and the
// index stamped in one second, and then, in that same second, another
// program rewrites a key in place (the table's size and time stay as the
// stamp names them). The index whose own time is not newer than the table's
// is checked against the table, not trusted; one stamped in a later second
// is trusted without reading it, and a good one checked is not rebuilt.
TEST(WriteOrderStamp, AStampInTheTablesTickIsChecked) {
  struct Case {
    const char* Name;
    int IndexLater;  // seconds the index's time is after the table's
    bool Rewritten;  // a key changed behind the index's back
    bool Rebuilt;
  };
  for (const Case& Each : {Case{"same second, key rewritten", 0, true, true},
                           Case{"same second, nothing changed", 0, false, false},
                           Case{"later second, nothing changed", 1, false, false}}) {
    SCOPED_TRACE(Each.Name);
    ScratchFolder Folder;
    const std::string TableName = Folder.Path("PEOPLE.DBF"), IndexName = Folder.Path("PEOPLE.NDX");
    {
      auto T = Table::Create(TableName, PeopleFields());
      for (int I = 0; I < 5; ++I) T->AppendRecord(PersonRecord(*T, "Name" + std::to_string(I), "F", I, true, 0));
      Table& Tab = *T;
      T->BuildIndex(IndexName, NameKeyDefinition(), [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
      T->Close();
    }
    // Whole seconds, as such a file system keeps them: the stamp names the
    // table's second.
    const std::int64_t Second = 1700000000;
    std::string Index = ReadWholeFile(IndexName);
    NdxHeader Header = ReadNdxHeader(std::string_view(Index).substr(0, 512), IndexName);
    Header.Stamp.Table.ModifiedSeconds = Second;
    Header.Stamp.Table.ModifiedNanoseconds = 0;
    Index.replace(0, 512, NdxHeaderBytes(Header));
    WriteWholeFile(IndexName, Index);
    if (Each.Rewritten) {
      std::string Bytes = ReadWholeFile(TableName);
      Bytes[193 + 1] = 'Z';  // record 1's LAST, first letter: Name0 becomes Zame0
      WriteWholeFile(TableName, Bytes);
    }
    SetModified(TableName, Second);
    SetModified(IndexName, Second + Each.IndexLater);
    struct stat Old {};
    ASSERT_EQ(::stat(IndexName.c_str(), &Old), 0);
    auto T = Table::Open(TableName);
    Table& Tab = *T;
    const IndexOpening Opening =
        T->OpenIndex(IndexName, NameKeyDefinition(), [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    struct stat New {};
    ASSERT_EQ(::stat(IndexName.c_str(), &New), 0);
    EXPECT_EQ(New.st_ino != Old.st_ino, Each.Rebuilt);
    if (Each.Rebuilt)
      EXPECT_EQ(Opening.RebuiltBecause.rfind("the table was changed without it (", 0), 0u) << Opening.RebuiltBecause;
    else
      EXPECT_EQ(Opening.RebuiltBecause, "");
    EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
  }
}
