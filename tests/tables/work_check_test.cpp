// Long work stopped from outside: a build (INDEX ON, a rebuild when an
// index is opened, the rebuilds after PACK) and PACK ask the caller's check
// as they go, in every phase, and a check that throws at any of its calls
// leaves the folder as the work found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "tables/key_sort.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;

namespace {

struct Stopped {};

// Every file of the folder and its bytes.
std::map<std::string, std::string> FolderContents(const ScratchFolder& Folder) {
  std::map<std::string, std::string> Contents;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Name()))
    Contents[Entry.path().filename().string()] = ReadWholeFile(Entry.path().string());
  return Contents;
}

KeyFunction NameKeyOf(const Table& T) {
  return [&T](const Record& R, std::uint32_t) { return NameKey(T, R); };
}

// Enough records for a sort of many comparisons and an index of several levels.
constexpr int RecordCount = 3000;

// PEOPLE.DBF, every seventh record deleted, with PEOPLE.NDX built on it.
void MakePeople(const ScratchFolder& Folder) {
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  for (int I = 0; I < RecordCount; ++I)
    T->AppendRecord(PersonRecord(*T, "P" + std::to_string(I * 7919 % RecordCount), "F", I, true, 0));
  for (std::uint32_t N = 1; N <= RecordCount; N += 7) T->SetDeleted(N, true);
  T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(), NameKeyOf(*T));
  T->Close();
}

// The kinds of long work, each on the table opened afresh.
struct Work {
  const char* Name;
  std::function<void(Table&, const ScratchFolder&)> Run;
  // Whether the work replaces the table: once the packed table has taken
  // its name, a stop leaves that one (and an index rebuilt at the next open).
  bool Packs = false;
};

const Work Works[] = {
    {"INDEX ON a new name",
     [](Table& T, const ScratchFolder& Folder) {
       T.BuildIndex(Folder.Path("OTHER.NDX"), NameKeyDefinition(), NameKeyOf(T));
     }},
    {"INDEX ON over the old index",
     [](Table& T, const ScratchFolder& Folder) {
       T.BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(), NameKeyOf(T));
     }},
    {"a rebuild when the index is opened",
     [](Table& T, const ScratchFolder& Folder) {
       KeyDefinition Other = NameKeyDefinition();
       Other.Expression = "UPPER(FIRST)+LAST";  // not the index's: it is rebuilt
       T.OpenIndex(Folder.Path("PEOPLE.NDX"), Other, NameKeyOf(T));
     }},
    {"PACK", [](Table& T, const ScratchFolder&) { T.Pack(); }, true},
    {"PACK and its rebuild",
     [](Table& T, const ScratchFolder& Folder) {
       T.OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(), NameKeyOf(T));
       T.Pack();
     },
     true},
};

// The keys of a build sorted in memory, or in runs through a work file
// (the index made the same either way).
struct Budget {
  const char* Name;
  std::size_t Bytes;  // 0: the default, which holds every key here
};
const Budget Budgets[] = {{"in memory", 0}, {"in runs", 100 * SortBytesPerKey(NameKeyDefinition().Length)}};

struct BudgetSet {
  explicit BudgetSet(std::size_t Bytes) { SetSortMemory(Bytes); }
  ~BudgetSet() { SetSortMemory(0); }
};

std::vector<std::pair<const Budget*, const Work*>> EachWorkInEachBudget() {
  std::vector<std::pair<const Budget*, const Work*>> Pairs;
  for (const Budget& B : Budgets)
    for (const Work& W : Works) Pairs.emplace_back(&B, &W);
  return Pairs;
}

// How often Run asks the check when nothing stops it.
int ChecksOf(const Work& W) {
  ScratchFolder Folder;
  MakePeople(Folder);
  auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
  int Calls = 0;
  T->WatchLongWork([&Calls] { ++Calls; });
  W.Run(*T, Folder);
  return Calls;
}

}  // namespace

TEST(WorkCheck, EveryLongWorkAsksAtEveryRecord) {
  for (const Work& W : Works) {
    SCOPED_TRACE(W.Name);
    // Reading (or copying) the records asks once a record; the sort and the
    // blocks of the index ask more.
    EXPECT_GE(ChecksOf(W), RecordCount);
  }
}

TEST(WorkCheck, AWorkStoppedAtAnyCheckLeavesFolderAsItWas) {
  for (const auto& [B, Each] : EachWorkInEachBudget()) {
    const Work& W = *Each;
    const BudgetSet Set(B->Bytes);
    const int Total = ChecksOf(W);
    // The first, the last, and calls spread over every phase between.
    std::vector<int> StopAt = {1, Total};
    for (int At = 1; At < Total; At += std::max(1, Total / 11)) StopAt.push_back(At);
    for (const int Stop : StopAt) {
      SCOPED_TRACE(std::string(W.Name) + ", " + B->Name + ", stopped at check " + std::to_string(Stop) + " of " +
                   std::to_string(Total));
      ScratchFolder Folder;
      MakePeople(Folder);
      const auto Before = FolderContents(Folder);
      {
        auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
        int Calls = 0;
        T->WatchLongWork([&] {
          if (++Calls == Stop) throw Stopped{};
        });
        EXPECT_THROW(W.Run(*T, Folder), Stopped);
      }
      const auto After = FolderContents(Folder);
      auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
      const bool Packed = T->RecordCount() != static_cast<std::uint32_t>(RecordCount);
      if (!W.Packs) {
        EXPECT_EQ(After, Before);  // no work file left, the old index as it was
      } else {
        ASSERT_EQ(After.size(), Before.size());  // no work file left
        if (!Packed) {
          EXPECT_EQ(After.at("PEOPLE.DBF"), Before.at("PEOPLE.DBF"));
        }
        EXPECT_EQ(T->RecordCount(), Packed ? static_cast<std::uint32_t>(RecordCount - (RecordCount + 6) / 7)
                                           : static_cast<std::uint32_t>(RecordCount));
      }
      // Whatever the stop left, the index opens sound on the table there is.
      Index& Opened = *T->OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(), NameKeyOf(*T)).Opened;
      EXPECT_EQ(Opened.Verify([&T](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
    }
  }
}
