// The work files of PACK and of an index build, in a folder others may write
// to: a file put at a name we might use is never written, one swapped in
// for ours is never put in place, and the packed table keeps its permissions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tables/table_errors.h"
#include "tables/write_order.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;

namespace {

// The table with 30 records, every third deleted, and its index.
std::unique_ptr<Table> MakePeople(const ScratchFolder& Folder) {
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  for (int I = 0; I < 30; ++I) T->AppendRecord(PersonRecord(*T, "P" + std::to_string(I), "F", I, true, 0));
  for (std::uint32_t N = 1; N <= 30; N += 3) T->SetDeleted(N, true);
  Table& Tab = *T;
  T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  return T;
}

struct WriteHookRemoved {
  ~WriteHookRemoved() { SetWriteHook({}); }
};

}  // namespace

// Hard links of a victim at the names the work files once had: PACK and the
// index build write new files of their own, and the victim is left as it was
// and still has only the names it had.
TEST(WorkFiles, AFileAtAWorkFilesNameIsNeverWritten) {
  ScratchFolder Folder;
  const std::string Victim = Folder.Path("victim");
  WriteWholeFile(Victim, "mine\n");
  ASSERT_EQ(::link(Victim.c_str(), Folder.Path("PEOPLE.DBF.pack").c_str()), 0);
  ASSERT_EQ(::link(Victim.c_str(), Folder.Path("PEOPLE.NDX.new").c_str()), 0);
  ASSERT_EQ(::symlink(Victim.c_str(), Folder.Path("PEOPLE.DBF.new").c_str()), 0);
  auto T = MakePeople(Folder);
  T->Pack();
  EXPECT_EQ(T->RecordCount(), 20u);
  T->Close();
  EXPECT_EQ(ReadWholeFile(Victim), "mine\n");
  struct stat Status {};
  ASSERT_EQ(::stat(Victim.c_str(), &Status), 0);
  EXPECT_EQ(Status.st_nlink, 3u);
  ASSERT_EQ(::lstat(Folder.Path("PEOPLE.DBF").c_str(), &Status), 0);
  EXPECT_TRUE(S_ISREG(Status.st_mode));
  EXPECT_EQ(Status.st_nlink, 1u);
  EXPECT_EQ(FolderListing(Folder), (std::vector<std::string>{"PEOPLE.DBF", "PEOPLE.DBF.new", "PEOPLE.DBF.pack",
                                                             "PEOPLE.NDX", "PEOPLE.NDX.new", "victim"}));
}

// Someone who lists the folder while PACK writes swaps its work file for a
// symbolic link to a victim before the rename: the rename is refused, the
// table stays as it was, and nothing is written to the victim.
TEST(WorkFiles, WorkFileSwappedForAnotherIsNeverPutInPlace) {
  ScratchFolder Folder;
  const std::string Victim = Folder.Path("victim");
  WriteWholeFile(Victim, "mine\n");
  auto T = MakePeople(Folder);
  const std::string Before = ReadWholeFile(Folder.Path("PEOPLE.DBF"));
  WriteHookRemoved Removal;
  bool Swapped = false;
  SetWriteHook([&](const WriteEvent& Event) {
    if (Swapped || Event.Kind != WriteKind::Sync) return;
    for (const std::string& Name : FolderListing(Folder))
      if (Name.size() > 16 && Name.rfind("PEOPLE.DBF.", 0) == 0 && Name.ends_with(".pack")) {
        std::filesystem::remove(Folder.Path(Name));
        ASSERT_EQ(::symlink(Victim.c_str(), Folder.Path(Name).c_str()), 0);
        Swapped = true;
      }
  });
  try {
    T->Pack();
    ADD_FAILURE() << "the swapped file was put in place";
  } catch (const TableFailure& Failure) {
    EXPECT_NE(std::string(Failure.what()).find("was replaced by another file"), std::string::npos) << Failure.what();
  }
  SetWriteHook({});
  ASSERT_TRUE(Swapped);
  struct stat Status {};
  ASSERT_EQ(::lstat(Folder.Path("PEOPLE.DBF").c_str(), &Status), 0);
  EXPECT_TRUE(S_ISREG(Status.st_mode));
  EXPECT_EQ(ReadWholeFile(Folder.Path("PEOPLE.DBF")), Before);
  EXPECT_EQ(ReadWholeFile(Victim), "mine\n");
  EXPECT_EQ(T->RecordCount(), 30u);
}

TEST(WorkFiles, PackKeepsThePermissionsAndLeavesNoWorkFile) {
  ScratchFolder Folder;
  auto T = MakePeople(Folder);
  ASSERT_EQ(::chmod(Folder.Path("PEOPLE.DBF").c_str(), 0640), 0);
  T->Pack();
  T->Close();
  struct stat Status {};
  ASSERT_EQ(::stat(Folder.Path("PEOPLE.DBF").c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderListing(Folder), (std::vector<std::string>{"PEOPLE.DBF", "PEOPLE.NDX"}));
}

// A work file nobody holds (a killed program's) is removed by the next
// build in its folder; one another program holds, anything that only looks
// like one, and whatever a link points to are left as they are.
TEST(WorkFiles, OnlyAbandonedWorkFilesAreRemoved) {
  ScratchFolder Folder;
  const std::string Victim = Folder.Path("victim");
  WriteWholeFile(Victim, "mine\n");
  for (const char* Abandoned : {"PEOPLE.NDX.AbCdEfGhIj12.run", "PEOPLE.DBF.AbCdEfGhIj12.pack", "X.zzzzzzzzzzzz.new"})
    WriteWholeFile(Folder.Path(Abandoned), "left\n");
  const std::vector<std::string> Kept = {"HELD.NDX.AbCdEfGhIj12.run", "PEOPLE.NDX.AbCdEfGhIj12.txt",
                                         "PEOPLE.NDX.AbCdEfGhIj1-.run", "PEOPLE.NDX.short.run", "notes.run"};
  for (const std::string& Name : Kept) WriteWholeFile(Folder.Path(Name), "kept\n");
  const int Held = ::open(Folder.Path("HELD.NDX.AbCdEfGhIj12.run").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(Held, LOCK_EX), 0);
  ASSERT_EQ(::symlink(Victim.c_str(), Folder.Path("LINK.NDX.AbCdEfGhIj12.run").c_str()), 0);
  ASSERT_EQ(::mkdir(Folder.Path("DIR.NDX.AbCdEfGhIj12.new").c_str(), 0700), 0);
  MakePeople(Folder)->Close();
  ::close(Held);
  EXPECT_EQ(
      FolderListing(Folder),
      (std::vector<std::string>{"DIR.NDX.AbCdEfGhIj12.new", "HELD.NDX.AbCdEfGhIj12.run", "LINK.NDX.AbCdEfGhIj12.run",
                                "PEOPLE.DBF", "PEOPLE.NDX", "PEOPLE.NDX.AbCdEfGhIj1-.run",
                                "PEOPLE.NDX.AbCdEfGhIj12.txt", "PEOPLE.NDX.short.run", "notes.run", "victim"}));
  EXPECT_EQ(ReadWholeFile(Victim), "mine\n");
}
