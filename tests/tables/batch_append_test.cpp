// A batch of records appended in one save (R1b), its writes stopped after
// each one in turn, by an exception and by the end of a child process: the
// table then opens with the records it had or with all of the batch, never
// part of it, and its index is good or rebuilt and agrees.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tables/table.h"
#include "tables/write_order.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;

namespace {

// Its own type, so the catch in the test below takes only the planned stop; another exception
// fails the test.
struct StopWrites {};

// Record numbers start at 1, so the loop includes RecordCount itself. An empty table gives an
// empty list.
std::vector<std::string> RecordsOf(Table& T) {
  std::vector<std::string> Records;
  for (std::uint32_t N = 1; N <= T.RecordCount(); ++N) Records.push_back(T.ReadRecord(N).Bytes);
  return Records;
}

class BatchAppend : public ::testing::Test {
 protected:
  // The batch is built while the table is open because PersonRecord needs it. The table is closed
  // before its files are copied, and one undisturbed Append then yields both the expected records
  // and the number of writes to interrupt.
  void SetUp() override {
    auto T = Table::Create(Start.Path("PEOPLE.DBF"), PeopleFields());
    for (int I = 0; I < 20; ++I) T->AppendRecord(PersonRecord(*T, "Start" + std::to_string(I), "S", I, true, 0));
    Table& Tab = *T;
    T->BuildIndex(Start.Path("PEOPLE.NDX"), NameKeyDefinition(),
                  [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    Before = RecordsOf(*T);
    // 7 and 300 share no factor, so each number from 0 to 299 occurs once but out of order: 0, 7,
    // 14, and at I = 43, 301 % 300 = 1. The index therefore gets distinct names that do not arrive
    // sorted.
    for (int I = 0; I < 300; ++I) Batch += PersonRecord(*T, "Batch" + std::to_string((I * 7) % 300), "B", I, I % 2, 0).Bytes;
    T->Close();
    CopyStart();
    int Writes = 0;
    SetWriteHook([&Writes](const WriteEvent&) { ++Writes; });
    After = Append();
    // The hook refers to the local Writes, so it must go before SetUp returns.
    SetWriteHook({});
    TotalWrites = Writes;
  }
  void TearDown() override { SetWriteHook({}); }

  void CopyStart() {
    // Emptying the whole folder clears what an interrupted run left behind, and copy_file would
    // fail on a name that still exists.
    for (const auto& Entry : std::filesystem::directory_iterator(Work.Name())) std::filesystem::remove(Entry.path());
    for (const char* Name : {"PEOPLE.DBF", "PEOPLE.NDX"}) std::filesystem::copy_file(Start.Path(Name), Work.Path(Name));
  }
  // The batch appended to the work copy with its index open; the records after.
  std::vector<std::string> Append() {
    auto T = Table::Open(Work.Path("PEOPLE.DBF"));
    Table& Tab = *T;
    T->OpenIndex(Work.Path("PEOPLE.NDX"), NameKeyDefinition(),
                 [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    T->AppendRecords(Batch);
    T->Flush();
    std::vector<std::string> Records = RecordsOf(*T);
    T->Close();
    return Records;
  }
  // The records are read before the index is opened, so they show what opening the table alone
  // recovers. A failed ASSERT leaves only this helper, which is why the callers check HasFailure.
  void ExpectWholeOrNothing() {
    std::unique_ptr<Table> T;
    ASSERT_NO_THROW(T = Table::Open(Work.Path("PEOPLE.DBF")));
    const std::vector<std::string> Now = RecordsOf(*T);
    EXPECT_TRUE(Now == Before || Now == After) << "the table holds " << Now.size() << " records";
    Table& Tab = *T;
    const IndexOpening Opening = T->OpenIndex(Work.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                              [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
  }

  ScratchFolder Start, Work;
  std::string Batch;
  std::vector<std::string> Before, After;
  int TotalWrites = 0;
};

}  // namespace

TEST_F(BatchAppend, AddsEveryRecordOnce) {
  EXPECT_EQ(After.size(), Before.size() + 300);
  for (std::size_t I = 0; I < Before.size(); ++I) EXPECT_EQ(After[I], Before[I]);
  EXPECT_EQ(After.back(), Batch.substr(Batch.size() - After.back().size()));
}

TEST_F(BatchAppend, StoppedAnywhereWholeOrNothing) {
  // With too few writes the loop would test little or nothing and still pass.
  ASSERT_GT(TotalWrites, 3);
  for (int Stop = 1; Stop <= TotalWrites; ++Stop) {
    SCOPED_TRACE("writes stopped after write " + std::to_string(Stop));
    CopyStart();
    int Writes = 0;
    SetWriteHook([&](const WriteEvent&) {
      // With >= a write tried after the first stop, say during unwinding, is stopped as well.
      if (++Writes >= Stop) throw StopWrites{};
    });
    try {
      Append();
    } catch (const StopWrites&) {
    }
    SetWriteHook({});
    ExpectWholeOrNothing();
    if (HasFailure()) break;
  }
}

TEST_F(BatchAppend, EndedAnywhereWholeOrNothing) {
  for (int Stop = 1; Stop <= TotalWrites; ++Stop) {
    SCOPED_TRACE("process ended after write " + std::to_string(Stop));
    CopyStart();
    const pid_t Child = ::fork();
    if (Child == 0) {
      int Writes = 0;
      SetWriteHook([&](const WriteEvent&) {
        // _exit runs no destructors and flushes no stream buffers, so nothing tidies up the files.
        // The child's counter and hook are its own copies; the parent's hook stays unset.
        if (++Writes >= Stop) ::_exit(0);
      });
      Append();
      ::_exit(0);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    // The child exits with 0 whether it was stopped or finished; an end by a signal fails here.
    ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
    ExpectWholeOrNothing();
    if (HasFailure()) break;
  }
}
