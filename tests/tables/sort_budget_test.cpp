// Index builds over their memory budget: the keys sorted in runs through a
// work file make the same index, byte for byte, as keys sorted in memory;
// and the work file goes on every path: a stop, a failed write, a signal
// that ends the program, and after a kill the next build in the folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>

#include "platform/temporary_files.h"
#include "tables/key_sort.h"
#include "tables/write_order.h"
#include "tests/support/case_names.h"
#include "tests/tables/table_fixture.h"
#include "values/calendar.h"

using namespace tables;
using namespace tables_test;

namespace {

// The budget of the builds in a scope, given in keys a run.
class BudgetOfKeys {
 public:
  BudgetOfKeys(std::size_t Keys, const KeyDefinition& Definition) {
    SetSortMemory(Keys * SortBytesPerKey(Definition.Type == KeyType::Numeric ? 8 : Definition.Length));
  }
  ~BudgetOfKeys() { SetSortMemory(0); }
  BudgetOfKeys(const BudgetOfKeys&) = delete;
  BudgetOfKeys& operator=(const BudgetOfKeys&) = delete;
};

bool HoldsFileEndingIn(const ScratchFolder& Folder, const std::string& Suffix) {
  for (const std::string& Name : FolderListing(Folder))
    if (Name.ends_with(Suffix)) return true;
  return false;
}

// Few names, amounts and days, so that equal keys fall in every run.
void FillPeople(Table& T, int Count) {
  std::mt19937 Random(5);
  const char* Lasts[] = {"Smith", "jones", "Brown", "Zed", "Adams", "de la Cruz"};
  for (int I = 0; I < Count; ++I) {
    const double Amount = static_cast<double>(static_cast<int>(Random() % 40) - 20) / 4;
    const int Day = Random() % 4 ? values::JulianDay(2000, 1, 1) + static_cast<int>(Random() % 30) : 0;
    T.AppendRecord(PersonRecord(T, Lasts[Random() % 6], "F" + std::to_string(Random() % 5), Amount, true, Day));
  }
}

IndexKey LastKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 0), "T.NDX"); }
IndexKey AmountKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 2), "T.NDX"); }
IndexKey JoinedKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 4), "T.NDX"); }
IndexKey SameKey(const Table&, const Record&) { return IndexKey::Character("SAME"); }

struct BudgetCase {
  const char* Name;
  KeyDefinition Definition;
  IndexKey (*Key)(const Table& T, const Record& R);
  int Records;
  std::size_t KeysPerRun;
  bool InRuns;  // whether the keys go through a work file
};

const BudgetCase BudgetCases[] = {
    {"character", {"LAST", KeyType::Character, 12}, LastKey, 700, 50, true},
    {"numeric", {"AMOUNT", KeyType::Numeric, 8}, AmountKey, 700, 50, true},
    {"date", {"JOINED", KeyType::Numeric, 8}, JoinedKey, 700, 50, true},
    {"long key", {"UPPER(LAST)+FIRST", KeyType::Character, 100}, NameKey, 700, 50, true},
    {"every key equal", {"'SAME'", KeyType::Character, 4}, SameKey, 700, 50, true},
    {"one key a run", {"LAST", KeyType::Character, 12}, LastKey, 300, 1, true},
    {"empty table", {"LAST", KeyType::Character, 12}, LastKey, 0, 1, false},
    {"at the budget", {"LAST", KeyType::Character, 12}, LastKey, 200, 200, false},
    {"one over the budget", {"LAST", KeyType::Character, 12}, LastKey, 201, 200, true},
};

class SortBudget : public ::testing::TestWithParam<BudgetCase> {};

std::size_t FirstDifference(const std::string& A, const std::string& B) {
  std::size_t At = 0;
  while (At < A.size() && At < B.size() && A[At] == B[At]) ++At;
  return At;
}

// Equal keys stand in the order their records were added.
void ExpectEqualKeysInRecordOrder(Index& Built, KeyType Type) {
  std::optional<IndexEntry> Previous;
  for (auto Entry = Built.First(); Entry; Previous = Entry, Entry = Built.Next(*Entry)) {
    if (!Previous) continue;
    const bool Equal =
        Type == KeyType::Numeric ? Previous->Key.Number == Entry->Key.Number : Previous->Key.Text == Entry->Key.Text;
    if (Equal) {
      ASSERT_LT(Previous->RecordNumber, Entry->RecordNumber);
    }
  }
}

}  // namespace

TEST_P(SortBudget, TheSameFileAsInMemory) {
  const BudgetCase& Case = GetParam();
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  FillPeople(*T, Case.Records);
  const KeyFunction Key = [&](const Record& R, std::uint32_t) { return Case.Key(*T, R); };
  T->BuildIndex(Folder.Path("MEMORY.NDX"), Case.Definition, Key);
  bool SawRuns = false;
  {
    const BudgetOfKeys Budget(Case.KeysPerRun, Case.Definition);
    T->WatchLongWork([&] { SawRuns = SawRuns || HoldsFileEndingIn(Folder, ".run"); });
    Index& Built = T->BuildIndex(Folder.Path("RUNS.NDX"), Case.Definition, Key);
    EXPECT_EQ(Built.Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
    ExpectEqualKeysInRecordOrder(Built, Case.Definition.Type);
  }
  EXPECT_EQ(SawRuns, Case.InRuns);
  const std::string InMemory = ReadWholeFile(Folder.Path("MEMORY.NDX"));
  const std::string InRuns = ReadWholeFile(Folder.Path("RUNS.NDX"));
  EXPECT_TRUE(InRuns == InMemory) << "sizes " << InRuns.size() << " and " << InMemory.size()
                                  << ", first difference at byte " << FirstDifference(InRuns, InMemory);
  EXPECT_EQ(FolderListing(Folder), (std::vector<std::string>{"MEMORY.NDX", "PEOPLE.DBF", "RUNS.NDX"}));
}

INSTANTIATE_TEST_SUITE_P(, SortBudget, ::testing::ValuesIn(BudgetCases), testing_support::NameOfCase());

namespace {

struct Stopped {};

// PEOPLE.DBF with its index PEOPLE.NDX, and OTHER.DBF for a second program.
void MakeTables(const ScratchFolder& Folder) {
  for (const char* Name : {"PEOPLE", "OTHER"}) {
    auto T = Table::Create(Folder.Path(std::string(Name) + ".DBF"), PeopleFields());
    FillPeople(*T, 700);
    if (std::string(Name) == "PEOPLE")
      T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                    [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
  }
}

// INDEX ON over PEOPLE.NDX in runs of 60 keys, asking Check as it goes.
void BuildInRuns(const ScratchFolder& Folder, const WorkCheck& Check) {
  const BudgetOfKeys Budget(60, NameKeyDefinition());
  auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
  T->WatchLongWork(Check);
  T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
}

struct WriteHookRemoved {
  ~WriteHookRemoved() { SetWriteHook({}); }
};

}  // namespace

// Stopped at checks and at writes spread over the whole build, runs and
// merge and blocks: the folder is as the build found it, the old index too.
TEST(SortBudgetStop, AStopOrAFailedWriteLeavesNoWorkFile) {
  struct Way {
    const char* Name;
    bool ByWrite;
  };
  for (const Way& How : {Way{"the check", false}, Way{"a write", true}}) {
    // The checks of a whole build, or its writes until the new index takes its name.
    int Total = 0;
    {
      ScratchFolder Folder;
      MakeTables(Folder);
      const WriteHookRemoved Removal;
      bool Renamed = false;
      if (How.ByWrite)
        SetWriteHook([&](const WriteEvent& Event) {
          Renamed = Renamed || Event.Kind == WriteKind::Rename;
          Total += Renamed ? 0 : 1;
        });
      BuildInRuns(Folder, [&] { Total += How.ByWrite ? 0 : 1; });
    }
    // Spread over the whole, and each of the last few (the blocks of the index).
    std::vector<int> Stops;
    for (int Stop = 1; Stop <= Total; Stop += std::max(1, Total / 13)) Stops.push_back(Stop);
    for (int Stop = std::max(1, Total - 5); Stop <= Total; ++Stop) Stops.push_back(Stop);
    for (const int Stop : Stops) {
      SCOPED_TRACE(std::string("stopped by ") + How.Name + " at " + std::to_string(Stop) + " of " +
                   std::to_string(Total));
      ScratchFolder Folder;
      MakeTables(Folder);
      const std::vector<std::string> Before = FolderListing(Folder);
      const std::string OldIndex = ReadWholeFile(Folder.Path("PEOPLE.NDX"));
      int Count = 0;
      const auto Counted = [&] {
        if (++Count == Stop) throw Stopped{};
      };
      const WriteHookRemoved Removal;
      if (How.ByWrite) SetWriteHook([&](const WriteEvent&) { Counted(); });
      EXPECT_THROW(BuildInRuns(Folder,
                               [&] {
                                 if (!How.ByWrite) Counted();
                               }),
                   Stopped);
      SetWriteHook({});
      EXPECT_EQ(FolderListing(Folder), Before);
      EXPECT_EQ(ReadWholeFile(Folder.Path("PEOPLE.NDX")), OldIndex);
    }
  }
}

namespace {

// A build in a child process that stops, alive, at the first check after a
// work file ending in Suffix appears, and goes on when told; its exit status
// is 0 when its index is then sound. Every ending signal removes its work
// files, as in genrun.
class PausedBuild {
 public:
  PausedBuild(const ScratchFolder& Folder, const std::string& Suffix) {
    if (::pipe(Ready) != 0 || ::pipe(Go) != 0) throw std::runtime_error("no pipe");
    Child = ::fork();
    if (Child == 0) RunChild(Folder, Suffix);
    ::close(Ready[1]);
    ::close(Go[0]);
    char Byte = 0;
    Paused = ::read(Ready[0], &Byte, 1) == 1;
  }
  ~PausedBuild() {
    ::close(Ready[0]);
    ::close(Go[1]);
    if (Child > 0) {
      ::kill(Child, SIGKILL);
      ::waitpid(Child, nullptr, 0);
    }
  }
  PausedBuild(const PausedBuild&) = delete;
  PausedBuild& operator=(const PausedBuild&) = delete;

  bool Paused = false;
  // Ends it with Signal, or (0) lets it go on to its end; the wait status.
  int End(int Signal) {
    if (Signal != 0) ::kill(Child, Signal);
    if (Signal == 0 && ::write(Go[1], "g", 1) != 1) return -1;
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    Child = 0;
    return Status;
  }

 private:
  [[noreturn]] void RunChild(const ScratchFolder& Folder, const std::string& Suffix) {
    ::close(Ready[0]);
    ::close(Go[1]);
    platform::RemoveTemporaryFilesOnEndingSignals();
    bool Waited = false;
    try {
      BuildInRuns(Folder, [&] {
        if (Waited || !HoldsFileEndingIn(Folder, Suffix)) return;
        Waited = true;
        char Byte = 0;
        if (::write(Ready[1], "p", 1) != 1 || ::read(Go[0], &Byte, 1) != 1) ::_exit(3);
      });
      auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
      const IndexOpening Opening = T->OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                                [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
      const bool Sound =
          Opening.RebuiltBecause.empty() &&
          Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()) == "";
      ::_exit(Sound ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
  }

  int Ready[2] = {-1, -1}, Go[2] = {-1, -1};
  pid_t Child = -1;
};

// Another program's INDEX ON in the same folder.
void BuildOther(const ScratchFolder& Folder) {
  auto T = Table::Open(Folder.Path("OTHER.DBF"));
  T->BuildIndex(Folder.Path("OTHER.NDX"), NameKeyDefinition(),
                [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
}

// The phases a build can be ended in: while its keys go to the runs, and
// while the merged runs become the new index's blocks.
const char* const Phases[] = {".run", ".new"};

}  // namespace

TEST(SortBudgetSignal, ASigtermLeavesNoWorkFile) {
  for (const char* Phase : Phases) {
    SCOPED_TRACE(Phase);
    ScratchFolder Folder;
    MakeTables(Folder);
    const std::vector<std::string> Before = FolderListing(Folder);
    PausedBuild Build(Folder, Phase);
    ASSERT_TRUE(Build.Paused);
    const int Status = Build.End(SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM) << Status;
    EXPECT_EQ(FolderListing(Folder), Before);
  }
}

TEST(SortBudgetSignal, AfterASigkillTheNextBuildClearsUp) {
  for (const char* Phase : Phases) {
    SCOPED_TRACE(Phase);
    ScratchFolder Folder;
    MakeTables(Folder);
    std::vector<std::string> Expected = FolderListing(Folder);
    PausedBuild Build(Folder, Phase);
    ASSERT_TRUE(Build.Paused);
    const int Status = Build.End(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << Status;
    EXPECT_TRUE(HoldsFileEndingIn(Folder, ".run"));
    BuildOther(Folder);
    Expected.insert(Expected.begin() + 1, "OTHER.NDX");
    EXPECT_EQ(FolderListing(Folder), Expected);
  }
}

TEST(SortBudgetSignal, ALiveBuildsWorkFilesAreLeftAlone) {
  ScratchFolder Folder;
  MakeTables(Folder);
  std::vector<std::string> Expected = FolderListing(Folder);
  PausedBuild Build(Folder, ".new");
  ASSERT_TRUE(Build.Paused);
  const std::vector<std::string> WhilePaused = FolderListing(Folder);
  BuildOther(Folder);
  std::vector<std::string> WithOther = WhilePaused;
  WithOther.insert(WithOther.begin() + 1, "OTHER.NDX");
  EXPECT_EQ(FolderListing(Folder), WithOther);
  const int Status = Build.End(0);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
  Expected.insert(Expected.begin() + 1, "OTHER.NDX");
  EXPECT_EQ(FolderListing(Folder), Expected);
}
