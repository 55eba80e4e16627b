// A save that fails part way (a full disk, an I/O error) and the saves after
// it on the same open table: an index is taken as broken only when it may be
// out of step with the table, and a broken one is rebuilt by the next save,
// not refused until the table is opened again.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "tables/key_sort.h"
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
  for (int I = 0; I < 40; ++I) Made.T->AppendRecord(PersonRecord(*Made.T, "P" + std::to_string(I), "F", I, true, 0));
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

#if defined(__SANITIZE_ADDRESS__)
#define GENFORM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GENFORM_ADDRESS_SANITIZER 1
#endif
#endif

// An index build whose budget for its keys does not fit in memory: the
// failure names the index and says what ran out, not only that an
// allocation failed. The memory is limited in a child process, below a
// budget set larger; the table is a sparse file.
TEST(FailedSave, AnIndexBuildOutOfMemoryNamesTheIndex) {
#ifdef GENFORM_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
#endif
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  Table::Create(Name, PeopleFields())->Close();
  std::string Bytes = ReadWholeFile(Name);
  const std::uint32_t Count = 100000000;
  for (int I = 0; I < 4; ++I) Bytes[4 + static_cast<std::size_t>(I)] = static_cast<char>(Count >> (8 * I));
  WriteWholeFile(Name, Bytes.substr(0, Bytes.size() - 1));
  const std::uint64_t Length = 1 + 12 + 10 + 9 + 1 + 8;
  ASSERT_EQ(::truncate(Name.c_str(), static_cast<off_t>(Bytes.size() - 1 + Count * Length)), 0);
  int Said[2];
  ASSERT_EQ(::pipe(Said), 0);
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Said[0]);
    const struct rlimit Limit = {512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_AS, &Limit);
    SetSortMemory(std::size_t{2} << 30);
    std::string Message = "no failure";
    try {
      auto T = Table::Open(Name);
      Table& Tab = *T;
      T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                    [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    } catch (const std::exception& Failure) {
      Message = Failure.what();
    }
    if (::write(Said[1], Message.data(), Message.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(Said[1]);
  std::string Message;
  char Buffer[512];
  for (ssize_t Got; (Got = ::read(Said[0], Buffer, sizeof Buffer)) > 0;)
    Message.append(Buffer, static_cast<std::size_t>(Got));
  ::close(Said[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  EXPECT_EQ(Message.rfind(Folder.Path("PEOPLE.NDX") + ": not enough memory to sort the keys of 100000000 records", 0),
            0u)
      << Message;
  EXPECT_FALSE(std::filesystem::exists(Folder.Path("PEOPLE.NDX")));
}
