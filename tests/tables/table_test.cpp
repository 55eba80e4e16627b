// Tables as files: what a new one holds byte by byte, saves read back, PACK,
// the lock, creation that never replaces, and damaged tables refused.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>

#include "platform/text_files.h"
#include "tables/dbf_layout.h"
#include "tables/field_values.h"
#include "tables/table_errors.h"
#include "tests/tables/table_fixture.h"
#include "values/calendar.h"

using namespace tables;
using namespace tables_test;
using values::Value;

namespace {

// Going through unsigned char keeps bytes from 0x80 up from turning into huge values by sign
// extension.
unsigned At(const std::string& Bytes, std::size_t I) { return static_cast<unsigned char>(Bytes[I]); }

}  // namespace

TEST(Table, ANewTableHasTheDbaseThreeLayout) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  Table::Create(Name, PeopleFields())->Close();
  const std::string Bytes = ReadWholeFile(Name);
  // 32 bytes of fixed header, 32 for each of the five fields and one terminator make 193; with no
  // records, the end marker is the only byte after them.
  const std::size_t HeaderLength = 32 + 5 * 32 + 1;
  ASSERT_EQ(Bytes.size(), HeaderLength + 1);
  EXPECT_EQ(At(Bytes, 0), 0x03u);
  EXPECT_GE(At(Bytes, 1), 100u);  // the year from 1900
  EXPECT_GE(At(Bytes, 2), 1u);
  EXPECT_LE(At(Bytes, 2), 12u);
  EXPECT_EQ(At(Bytes, 4) | At(Bytes, 5) << 8, 0u);  // no records
  EXPECT_EQ(At(Bytes, 8) | At(Bytes, 9) << 8, HeaderLength);
  // The leading 1 is the deletion flag that precedes the fields in each record, 41 bytes in all.
  EXPECT_EQ(At(Bytes, 10) | At(Bytes, 11) << 8, 1u + 12 + 10 + 9 + 1 + 8);
  EXPECT_EQ(At(Bytes, 29), 0x01u);
  // The explicit length 11 keeps the zero padding in the comparison; without it the literal would
  // end at the first zero.
  EXPECT_EQ(Bytes.substr(32, 11), std::string("LAST\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(Bytes[32 + 11], 'C');
  EXPECT_EQ(At(Bytes, 32 + 16), 12u);
  // 96 is 32 + 2 * 32, the start of the third descriptor, AMOUNT: type at 11, width at 16,
  // decimals at 17.
  EXPECT_EQ(Bytes[96 + 11], 'N');
  EXPECT_EQ(At(Bytes, 96 + 16), 9u);
  EXPECT_EQ(At(Bytes, 96 + 17), 2u);
  EXPECT_EQ(At(Bytes, HeaderLength - 1), 0x0Du);
  EXPECT_EQ(At(Bytes, HeaderLength), 0x1Au);
}

TEST(Table, SavesReadBackAfterReopening) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  const int Day = values::JulianDay(2021, 6, 30);
  {
    auto T = Table::Create(Name, PeopleFields());
    EXPECT_EQ(T->AppendRecord(PersonRecord(*T, "Smith", "Anna", 12.5, true, Day)), 1u);
    EXPECT_EQ(T->AppendRecord(PersonRecord(*T, "Jones", "Bo", -3, false, 0)), 2u);
    EXPECT_EQ(T->AppendRecord(T->BlankRecord()), 3u);
    // Only LAST is changed in the copy read back, so the amount of -3 checked below shows that
    // rewriting a record keeps its other fields.
    Record Changed = T->ReadRecord(2);
    T->SetFieldValue(Changed, 0, Value::Character("Brown"));
    T->WriteRecord(2, Changed);
    T->SetDeleted(1, true);
    T->Close();
  }
  auto T = Table::Open(Name);
  ASSERT_EQ(T->RecordCount(), 3u);
  // Field lookup ignores case and gives a position from 0, or -1 for a name the table lacks.
  EXPECT_EQ(T->FieldIndex("amount"), 2);
  EXPECT_EQ(T->FieldIndex("NOSUCH"), -1);
  const Record First = T->ReadRecord(1);
  // A deleted record keeps its number and contents and can still be read; only its flag differs.
  EXPECT_TRUE(First.Deleted());
  EXPECT_EQ(T->FieldValue(First, 0).Text, "Smith       ");
  EXPECT_DOUBLE_EQ(T->FieldValue(First, 2).Number, 12.5);
  EXPECT_TRUE(T->FieldValue(First, 3).Logical);
  EXPECT_EQ(T->FieldValue(First, 4).Day, Day);
  const Record Second = T->ReadRecord(2);
  EXPECT_FALSE(Second.Deleted());
  EXPECT_EQ(T->FieldValue(Second, 0).Text, "Brown       ");
  EXPECT_DOUBLE_EQ(T->FieldValue(Second, 2).Number, -3);
  const Record Blank = T->ReadRecord(3);
  EXPECT_DOUBLE_EQ(T->FieldValue(Blank, 2).Number, 0);
  EXPECT_FALSE(T->FieldValue(Blank, 3).Logical);
  EXPECT_EQ(T->FieldValue(Blank, 4).Day, 0);
  // Record numbers run from 1 to RecordCount, so both neighbours of that range are refused.
  EXPECT_THROW(T->ReadRecord(0), TableMisuse);
  EXPECT_THROW(T->ReadRecord(4), TableMisuse);
  const std::string Bytes = ReadWholeFile(Name);
  EXPECT_EQ(Bytes.back(), '\x1a');
  // 193 + 3 * 41 + 1 = 317 bytes: rewriting and deleting records did not lengthen the file, and
  // one end marker follows the last record.
  EXPECT_EQ(Bytes.size(), static_cast<std::size_t>(193 + 3 * T->RecordLength() + 1));
}

TEST(Table, PackKeepsUndeletedRecordsInOrderRebuildsIndex) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  auto T = Table::Create(Name, PeopleFields());
  // Record N holds the amount N - 1, which identifies it after its number changes. The names run
  // from L1000 down to L701, so key order differs from record order.
  for (int I = 0; I < 300; ++I) T->AppendRecord(PersonRecord(*T, "L" + std::to_string(1000 - I), "F", I, false, 0));
  Index& ByName = T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
  // Marks records 1, 4, 7 up to 298, a hundred of them, whose amounts are the multiples of 3.
  for (std::uint32_t N = 1; N <= 300; N += 3) T->SetDeleted(N, true);
  T->Pack();
  ASSERT_EQ(T->RecordCount(), 200u);
  double Expected = 1;
  for (std::uint32_t N = 1; N <= 200; ++N) {
    const Record R = T->ReadRecord(N);
    EXPECT_FALSE(R.Deleted());
    EXPECT_DOUBLE_EQ(T->FieldValue(R, 2).Number, Expected);
    // Steps over the multiples of 3 that were packed away: 1, 2, 4, 5, 7, where 2 % 3 == 2 adds 2
    // and 4 % 3 == 1 adds 1.
    Expected += (static_cast<int>(Expected) % 3 == 2) ? 2 : 1;
  }
  // The reference from before PACK is used again here, so Pack has to keep the Index object alive
  // while its entries take the new record numbers.
  EXPECT_EQ(ByName.Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
  T->Close();
  auto Again = Table::Open(Name);
  const auto Opening = Again->OpenIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                                        [&](const Record& R, std::uint32_t) { return NameKey(*Again, R); });
  // An empty reason means the index on disk matched the packed table and was opened without a
  // rebuild.
  EXPECT_EQ(Opening.RebuiltBecause, "");
}

TEST(Table, ASecondOpenOfATableInUseIsRefused) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  auto T = Table::Create(Name, PeopleFields());
  try {
    // The first table is still open in this same process, so the refusal can't depend on the other
    // user being a different process.
    Table::Open(Name);
    FAIL() << "opened twice";
  } catch (const FileInUse& Refused) {
    EXPECT_EQ(Refused.Problem, "FILE IS IN USE");
    EXPECT_EQ(Refused.Name, Name);
  }
  T->Close();
  EXPECT_NO_THROW(Table::Open(Name));
}

TEST(Table, AnotherProgramsLockRefusesOpenAndOursRefusesIt) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  Table::Create(Name, PeopleFields())->Close();
  // flock(1) holds the lock as any other locking program would.
  std::string Output;
  // The child sends a byte down this pipe after its flock call, so the parent does not try to open
  // the table before the child has got that far.
  int Ready[2];
  ASSERT_EQ(::pipe(Ready), 0);
  const pid_t Holder = ::fork();
  if (Holder == 0) {
    const int Descriptor = ::open(Name.c_str(), O_RDWR);
    ::flock(Descriptor, LOCK_EX);
    ::write(Ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char Byte = 0;
  ASSERT_EQ(::read(Ready[0], &Byte, 1), 1);
  EXPECT_THROW(Table::Open(Name), FileInUse);
  ::kill(Holder, SIGKILL);
  ::waitpid(Holder, nullptr, 0);
  // The holder was killed and waited for, so its descriptor is closed and the lock went with it;
  // nothing has to be cleared by hand.
  auto T = Table::Open(Name);
  // flock belongs to the open file description, so a second open in this process conflicts just as
  // another program's would. LOCK_NB makes the call fail at once instead of waiting for T.
  const int Other = ::open(Name.c_str(), O_RDWR);
  EXPECT_NE(::flock(Other, LOCK_EX | LOCK_NB), 0);
  ::close(Other);
  ::close(Ready[0]);
  ::close(Ready[1]);
}

TEST(Table, CreatingANewTableNeverReplacesAFile) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("CLIENTS.DBF");
  // The contents are no table at all, so any attempt to replace or repair them would show in the
  // bytes.
  WriteWholeFile(Name, "precious");
  EXPECT_FALSE(CreateTableIfMissing(Name, PeopleFields()));
  EXPECT_EQ(ReadWholeFile(Name), "precious");
  EXPECT_THROW(Table::Create(Name, PeopleFields(), Creation::NewOnly), TableFailure);
  EXPECT_EQ(ReadWholeFile(Name), "precious");
  const std::string Fresh = Folder.Path("FRESH.DBF");
  EXPECT_TRUE(CreateTableIfMissing(Fresh, {{"NAME", FieldType::Character, 20, 0}}));
  auto T = Table::Open(Fresh);
  EXPECT_EQ(T->Fields().at(0).Name, "NAME");
  EXPECT_EQ(T->RecordCount(), 0u);
  T->Close();
  std::vector<std::string> Left;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Name()))
    Left.push_back(Entry.path().filename().string());
  std::sort(Left.begin(), Left.end());
  // Exactly these two names may remain, so neither the refused creations nor the successful one
  // may leave a work file behind.
  EXPECT_EQ(Left, (std::vector<std::string>{"CLIENTS.DBF", "FRESH.DBF"}));
}

// Covers an empty field list, names with a leading digit, eleven characters or a space, widths and
// decimals that don't suit the type, and two names that differ only in case.
TEST(Table, FieldsThatCannotBeATableAreRefused) {
  ScratchFolder Folder;
  const std::vector<std::vector<FieldDefinition>> Cases = {
      {},
      {{"1ST", FieldType::Character, 5, 0}},
      {{"ELEVENCHARS", FieldType::Character, 5, 0}},
      {{"A B", FieldType::Character, 5, 0}},
      {{"NAME", FieldType::Character, 0, 0}},
      {{"NAME", FieldType::Character, 255, 0}},
      {{"AMOUNT", FieldType::Numeric, 20, 0}},
      {{"AMOUNT", FieldType::Numeric, 5, 4}},
      {{"WHEN", FieldType::Date, 6, 0}},
      {{"OK", FieldType::Logical, 2, 0}},
      {{"NAME", FieldType::Character, 5, 0}, {"name", FieldType::Character, 5, 0}},
  };
  for (const auto& Fields : Cases) {
    EXPECT_THROW(Table::Create(Folder.Path("BAD.DBF"), Fields), TableMisuse);
    // The refusal must come before anything is created under the table's name.
    EXPECT_FALSE(platform::FileExists(Folder.Path("BAD.DBF")));
  }
}

namespace {

struct Damage {
  const char* What;  // part of the problem reported
  void (*Apply)(std::string& Bytes);
};

// Stores the low byte first, as the header does: 60000 is 0xEA60, so 0x60 goes to At and 0xEA to
// the byte after it.
void Put16(std::string& Bytes, std::size_t At, unsigned Value) {
  Bytes[At] = static_cast<char>(Value & 0xFF);
  Bytes[At + 1] = static_cast<char>(Value >> 8);
}

}  // namespace

// Each case spoils one property of a good one-record table. Offsets from 64 fall in the second
// descriptor, FIRST, those from 96 in AMOUNT, and 192 is the header's terminator. Setting byte 5
// to 0x7F turns the count of 1 into 0x7F01, 32,513 records in a file that holds one.
TEST(Table, DamagedTableIsRefusedSayingWhyAndNotWritten) {
  const Damage Cases[] = {
      {"too short", [](std::string& B) { B.resize(20); }},
      {"version byte", [](std::string& B) { B[0] = 0x42; }},
      {"header length", [](std::string& B) { Put16(B, 8, 40); }},
      {"header is cut short", [](std::string& B) { Put16(B, 8, 60000); }},
      {"record length", [](std::string& B) { Put16(B, 10, 99); }},
      {"beyond the end", [](std::string& B) { B[5] = 0x7F; }},
      {"no name", [](std::string& B) { std::fill(B.begin() + 64, B.begin() + 75, '\0'); }},
      {"width 0", [](std::string& B) { B[64 + 16] = 0; }},
      {"unknown type", [](std::string& B) { B[64 + 11] = 'X'; }},
      {"cut short", [](std::string& B) { B[192] = ' '; }},  // the terminator gone
      {"no fields",
       [](std::string& B) {
         // The terminator stands where the first descriptor should begin, while the length of 65
         // is one that a single field would give.
         B[32] = 0x0D;
         Put16(B, 8, 33 + 32);
       }},
      {"decimals", [](std::string& B) { B[96 + 17] = 12; }},
  };
  ScratchFolder Folder;
  const std::string Good = Folder.Path("GOOD.DBF");
  {
    auto T = Table::Create(Good, PeopleFields());
    T->AppendRecord(PersonRecord(*T, "A", "B", 1, true, 0));
  }
  const std::string Original = ReadWholeFile(Good);
  for (const Damage& Case : Cases) {
    SCOPED_TRACE(Case.What);
    // Every case starts from a fresh copy, so damage doesn't add up from one to the next.
    std::string Bytes = Original;
    Case.Apply(Bytes);
    const std::string Name = Folder.Path("BAD.DBF");
    WriteWholeFile(Name, Bytes);
    try {
      Table::Open(Name);
      // ADD_FAILURE records the failure and carries on, so the remaining cases still run.
      ADD_FAILURE() << "opened";
    } catch (const TableDamaged& Refused) {
      EXPECT_EQ(Refused.Name, Name);
      EXPECT_NE(Refused.Problem.find(Case.What), std::string::npos) << Refused.Problem;
    }
    // Opening must not repair or restamp a table it refuses.
    EXPECT_EQ(ReadWholeFile(Name), Bytes);
  }
}

TEST(Table, AMemoTableOpensAndItsMemoFileIsLeftAlone) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("NOTES.DBF");
  {
    auto T = Table::Create(Name, {{"TITLE", FieldType::Character, 8, 0}});
    T->AppendRecord(T->BlankRecord());
  }
  // The same table as one with a memo field: version 83 and an M descriptor.
  std::string Bytes = ReadWholeFile(Name);
  DbfHeader Header = ReadDbfHeader(Bytes, Bytes.size(), Name);
  Header.Version = MemoVersion;
  // NOTE starts at byte 9 of the record, after the deletion flag and the 8 bytes of TITLE.
  Header.Fields.push_back({"NOTE", FieldType::Memo, 10, 0, 9});
  Header.HeaderLength += 32;
  Header.RecordLength += 10;
  Header.RecordCount = 1;
  // The record is 19 bytes: a blank flag, TITLE padded to 8, and the memo's block number 1
  // right-aligned in 10.
  std::string Rebuilt = DbfHeaderBytes(Header) + " TITLE            1" + "\x1a";
  WriteWholeFile(Name, Rebuilt);
  // The first 4 + 508 bytes fill block 0, so the text begins at block 1, where the record points.
  const std::string Memo = std::string("\x02\0\0\0", 4) + std::string(508, '\0') + "text\x1a\x1a";
  WriteWholeFile(Folder.Path("NOTES.DBT"), Memo);
  {
    auto T = Table::Open(Name);
    EXPECT_TRUE(T->HasMemo());
    Record R = T->ReadRecord(1);
    // A memo field reads as this fixed word, not as the text in the memo file.
    EXPECT_EQ(T->FieldValue(R, 1).Text, "memo");
    T->SetFieldValue(R, 0, Value::Character("CHANGED"));
    // Assigning to the memo field leaves its block number as it was, so the record appended below
    // points to block 1 too.
    T->SetFieldValue(R, 1, Value::Character("ignored"));
    T->WriteRecord(1, R);
    T->AppendRecord(R);
  }
  auto T = Table::Open(Name);
  EXPECT_EQ(T->FieldValue(T->ReadRecord(2), 0).Text, "CHANGED ");
  EXPECT_EQ(T->ReadRecord(2).Bytes.substr(9), "         1");
  EXPECT_EQ(ReadWholeFile(Folder.Path("NOTES.DBT")), Memo);
}
