// A save that fails part way (a full disk, an I/O error) and the saves after
// it on the same open table: an index is taken as broken only when it may be
// out of step with the table, and a broken one is rebuilt by the next save,
// not refused until the table is opened again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "tables/table_errors.h"
#include "tables/write_order.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;

namespace {

struct Opened {
  std::unique_ptr<Table> T;
  Index* ByName = nullptr;
};

Opened MakePeople(const ScratchFolder& Folder) {
  Opened Made;
  Made.T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  for (int I = 0; I < 40; ++I)
    Made.T->AppendRecord(PersonRecord(*Made.T, "P" + std::to_string(I), "F", I, true, 0));
  Table& Tab = *Made.T;
  Made.ByName = &Made.T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                    [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  Made.T->Flush();
  return Made;
}

ino_t InodeOf(const std::string& Path) {
  struct stat Status {};
  return ::stat(Path.c_str(), &Status) == 0 ? Status.st_ino : 0;
}

struct WriteHookRemoved {
  ~WriteHookRemoved() { SetWriteHook({}); }
};

struct SaveCase {
  const char* Name;
  std::function<void(Table&)> Save;
};

const SaveCase Saves[] = {
    {"append", [](Table& T) { T.AppendRecord(PersonRecord(T, "NEW", "N", 1, true, 0)); }},
    {"replace", [](Table& T) { T.WriteRecord(7, PersonRecord(T, "AAA", "A", 2, true, 0)); }},
    {"delete", [](Table& T) { T.SetDeleted(9, true); }},
};

}  // namespace

// The disk is full when the new record is written: the index was not
// touched, so it is neither refused nor rebuilt by the next save.
TEST(FailedSave, AFailedTableWriteLeavesTheIndexGood) {
  ScratchFolder Folder;
  Opened P = MakePeople(Folder);
  const ino_t Before = InodeOf(Folder.Path("PEOPLE.NDX"));
  WriteHookRemoved Removal;
  SetWriteHook([&](const WriteEvent& Event) {
    if (Event.Kind == WriteKind::Data && Event.FileName == Folder.Path("PEOPLE.DBF"))
      throw TableIoFailure(Event.FileName, ENOSPC);
  });
  EXPECT_THROW(P.T->AppendRecord(PersonRecord(*P.T, "FULL", "F", 1, true, 0)), TableIoFailure);
  SetWriteHook({});
  EXPECT_EQ(P.T->RecordCount(), 40u);
  P.T->AppendRecord(PersonRecord(*P.T, "ROOM", "R", 1, true, 0));
  P.T->Flush();
  EXPECT_EQ(InodeOf(Folder.Path("PEOPLE.NDX")), Before) << "the index was rebuilt";
  EXPECT_EQ(P.ByName->Verify([&](std::uint32_t N) { return P.T->ReadRecord(N); }, P.T->RecordCount()), "");
}

// Each save stopped by a failure at each of its writes in turn: the next
// save on the same table succeeds, and the index then agrees with the table,
// also once the table is opened again.
TEST(FailedSave, TheNextSaveAfterAnyFailureMendsTheIndex) {
  for (const SaveCase& Case : Saves) {
    int Total = 0;
    {
      ScratchFolder Folder;
      Opened P = MakePeople(Folder);
      WriteHookRemoved Removal;
      SetWriteHook([&](const WriteEvent&) { ++Total; });
      Case.Save(*P.T);
    }
    for (int Stop = 1; Stop <= Total; ++Stop) {
      SCOPED_TRACE(std::string(Case.Name) + ": failed at write " + std::to_string(Stop));
      ScratchFolder Folder;
      Opened P = MakePeople(Folder);
      WriteHookRemoved Removal;
      int Writes = 0;
      SetWriteHook([&](const WriteEvent& Event) {
        if (++Writes == Stop) throw TableIoFailure(Event.FileName, EIO);
      });
      EXPECT_THROW(Case.Save(*P.T), TableIoFailure);
      SetWriteHook({});
      ASSERT_NO_THROW(P.T->AppendRecord(PersonRecord(*P.T, "AFTER", "A", 3, true, 0)));
      ASSERT_NO_THROW(P.T->Flush());
      EXPECT_EQ(P.ByName->Verify([&](std::uint32_t N) { return P.T->ReadRecord(N); }, P.T->RecordCount()), "");
      P.T->Close();
      auto Again = Table::Open(Folder.Path("PEOPLE.DBF"));
      Table& Tab = *Again;
      const IndexOpening Opening = Again->OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                                    [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
      EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return Again->ReadRecord(N); }, Again->RecordCount()),
                "");
      if (HasFailure()) return;
    }
  }
}
