// A child process saves in a loop (append, replace, delete, pack, each
// flushed) and is killed with SIGKILL at a random instant, again and again.
// After each kill the table reads in dbfread with every record whose save had
// returned, and our index, found good or rebuilt, agrees with it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "tables/table.h"
#include "tests/tables/interop.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;
using values::Value;

namespace {

// Save number J of the loop; the same J on the same table does the same.
void Save(Table& T, std::uint64_t J) {
  const std::uint32_t Count = T.RecordCount();
  const std::uint32_t Which = Count == 0 ? 0 : 1 + static_cast<std::uint32_t>((J * 7919) % Count);
  const int Kind = Count < 5 ? 0 : static_cast<int>(J % 12);
  if (Kind <= 5) {
    // Some as APPEND BLANK and REPLACE make them: the place held first.
    if (J % 4 == 0) T.ReserveAppend(T.BlankRecord());
    T.AppendRecord(PersonRecord(T, "K" + std::to_string((J * 31) % 97), "J" + std::to_string(J), static_cast<double>(J),
                                J % 2 == 0, 2450000 + static_cast<int>(J)));
  } else if (Kind <= 8) {
    Record R = T.ReadRecord(Which);
    T.SetFieldValue(R, 0, Value::Character("R" + std::to_string((J * 13) % 89)));
    T.SetFieldValue(R, 2, Value::Numeric(-static_cast<double>(J) / 4));
    T.WriteRecord(Which, R);
  } else if (Kind <= 10) {
    T.SetDeleted(Which, true);
  } else {
    T.Pack();
  }
}

std::unique_ptr<Table> OpenWithIndex(const std::string& Folder, IndexOpening* Opening = nullptr) {
  auto T = Table::Open(Folder + "/PEOPLE.DBF");
  Table& Tab = *T;
  const IndexOpening Opened = T->OpenIndex(Folder + "/PEOPLE.NDX", NameKeyDefinition(),
                                           [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  if (Opening) *Opening = Opened;
  return T;
}

// The records as interop.py prints them: the undeleted ones, then the deleted.
std::string Shown(Table& T) {
  std::string Kept, Deleted;
  for (std::uint32_t N = 1; N <= T.RecordCount(); ++N) {
    const Record R = T.ReadRecord(N);
    std::string Line = R.Deleted() ? "D" : "R";
    for (const FieldDescriptor& F : T.Fields()) {
      std::string Bytes = R.Bytes.substr(static_cast<std::size_t>(F.Offset), static_cast<std::size_t>(F.Length));
      const bool Blank = Bytes.find_first_not_of(' ') == std::string::npos;
      std::string Text;
      if (F.Type == FieldType::Character) {
        Text = Bytes.substr(0, Bytes.find_last_not_of(' ') + 1);
        if (Blank) Text.clear();
      } else if (F.Type == FieldType::Numeric && !Blank) {
        char Buffer[64];
        std::snprintf(Buffer, sizeof Buffer, "%.2f", T.FieldValue(R, static_cast<int>(&F - &T.Fields()[0])).Number);
        Text = Buffer;
      } else if (F.Type == FieldType::Logical) {
        Text = Bytes == "T" ? "T" : (Bytes == "F" ? "F" : "");
      } else if (F.Type == FieldType::Date && !Blank) {
        Text = Bytes;
      }
      Line += "|" + Text;
    }
    (R.Deleted() ? Deleted : Kept) += Line + "\n";
  }
  return Kept + Deleted;
}

void CopyFiles(const std::string& From, const std::string& To) {
  for (const char* Name : {"/PEOPLE.DBF", "/PEOPLE.NDX"})
    std::filesystem::copy_file(From + Name, To + Name, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST(Kill, KilledAtRandomKeepsEverySavedRecordAndIndex) {
  ScratchFolder Work;
  {
    auto T = Table::Create(Work.Path("PEOPLE.DBF"), PeopleFields());
    Table& Tab = *T;
    T->BuildIndex(Work.Path("PEOPLE.NDX"), NameKeyDefinition(),
                  [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  }
  std::mt19937 Random(20261225);
  std::uint64_t Next = 0;  // the first save of the next round
  for (int Round = 0; Round < 15; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    ScratchFolder Model;
    CopyFiles(Work.Name(), Model.Name());
    int Progress[2];
    ASSERT_EQ(::pipe(Progress), 0);
    const pid_t Child = ::fork();
    if (Child == 0) {
      ::close(Progress[0]);
      auto T = OpenWithIndex(Work.Name());
      for (std::uint64_t J = Next;; ++J) {
        Save(*T, J);
        if (::write(Progress[1], "s", 1) != 1) ::_exit(2);
        T->Flush();
      }
    }
    ::close(Progress[1]);
    ::usleep(static_cast<useconds_t>(2000 + Random() % 60000));
    ::kill(Child, SIGKILL);
    std::uint64_t Returned = 0;
    char Byte = 0;
    while (::read(Progress[0], &Byte, 1) == 1) ++Returned;
    ::close(Progress[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFSIGNALED(Status)) << "the loop ended by itself";
    // The model: the same saves on a copy, up to the last that returned and one more.
    std::string AsReturned, AsUnderWay;
    {
      auto M = OpenWithIndex(Model.Name());
      for (std::uint64_t J = Next; J < Next + Returned; ++J) Save(*M, J);
      AsReturned = Shown(*M);
      Save(*M, Next + Returned);
      AsUnderWay = Shown(*M);
    }
    std::string Read;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "read", Work.Path("PEOPLE.DBF")}, Read), 0);
    ASSERT_TRUE(Read == AsReturned || Read == AsUnderWay) << Returned << " saves had returned; dbfread reads:\n"
                                                          << Read << "expected:\n"
                                                          << AsReturned;
    IndexOpening Opening;
    auto T = OpenWithIndex(Work.Name(), &Opening);
    EXPECT_EQ(Shown(*T), Read);
    EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "")
        << (Opening.RebuiltBecause.empty() ? "found good" : "rebuilt: " + Opening.RebuiltBecause);
    Next += Read == AsReturned ? Returned : Returned + 1;
  }
}
