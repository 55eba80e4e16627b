// Indexes: keys of a field, of an expression, of numbers and dates; SEEK and
// the walk both ways across many blocks, checked against a sorted model;
// keys moved by REPLACE; and indexes that are damaged or stale found at open.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "tables/field_values.h"
#include "tables/index.h"
#include "tables/ndx_layout.h"
#include "tables/table_errors.h"
#include "tests/support/case_names.h"
#include "tests/tables/table_fixture.h"
#include "values/calendar.h"

using namespace tables;
using namespace tables_test;
using values::Value;

namespace {

// The key functions of the cases, as the evaluator above the library would compute them.
struct KeyCase {
  const char* Name;
  // The definition and the key function must describe the same key, since the text of the
  // expression is not evaluated here: Key computes the value, and Definition gives its type and
  // stored length.
  KeyDefinition Definition;
  IndexKey (*Key)(const Table& T, const Record& R);
};

// Field 0 is LAST, 2 is AMOUNT and 4 is JOINED in the people table. These three functions use the
// bare positions, so a change in the field order must be followed here.
IndexKey LastKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 0), "T.NDX"); }
IndexKey AmountKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 2), "T.NDX"); }
IndexKey JoinedKey(const Table& T, const Record& R) { return KeyOfValue(T.FieldValue(R, 4), "T.NDX"); }

// The length is that of the stored key: 22 for the expression is the 12 characters of LAST plus
// the 10 of FIRST. A date is indexed as a numeric key of 8 bytes, like an amount.
const KeyCase KeyCases[] = {
    {"field", {"LAST", KeyType::Character, 12}, LastKey},
    {"expression", {"UPPER(LAST)+FIRST", KeyType::Character, 22}, NameKey},
    {"numeric", {"AMOUNT", KeyType::Numeric, 8}, AmountKey},
    {"date", {"JOINED", KeyType::Numeric, 8}, JoinedKey},
};

// The stored order of the model: keys as the index stores them, then record numbers.
struct ModelEntry {
  std::string Key;
  std::uint32_t Record;
};

// Builds the expected order without using the index: reads every record from 1 to RecordCount,
// computes its key with the case's function and sorts the pairs. It reflects the table as it is at
// the call, so it must be called again after each change.
std::vector<ModelEntry> Model(Table& T, const KeyCase& Case) {
  std::vector<ModelEntry> Entries;
  for (std::uint32_t N = 1; N <= T.RecordCount(); ++N)
    Entries.push_back({StoredKey(Case.Key(T, T.ReadRecord(N)), Case.Definition.Type, Case.Definition.Length), N});
  // Entries go in by rising record number and the sort is stable, so equal keys stay in record
  // order. The comparison is CompareKeys on the case's type, because numeric keys cannot be
  // ordered as plain text.
  std::stable_sort(Entries.begin(), Entries.end(), [&](const ModelEntry& A, const ModelEntry& B) {
    return CompareKeys(A.Key, B.Key, Case.Definition.Type) < 0;
  });
  return Entries;
}

// Random people with many equal names, so that equal keys span blocks.
void FillPeople(Table& T, int Count, std::mt19937& Random) {
  const char* Lasts[] = {"smith", "Jones", "Brown", "o'Neil", "Zed", "Adams", "de la Cruz", "SMITH"};
  for (int I = 0; I < Count; ++I) {
    // One name in three gets no number, the rest one from 0 to 49. "smith" and "SMITH" differ as
    // LAST keys but become equal under the UPPER of the expression key.
    const std::string Last = std::string(Lasts[Random() % 8]) + (Random() % 3 ? std::to_string(Random() % 50) : "");
    // The remainder is cast to int before the subtraction, which would wrap around in the
    // generator's unsigned type. Amounts run from -100.00 (0 drawn) to 99.99 (19999 drawn).
    const double Amount = static_cast<double>(static_cast<int>(Random() % 20000) - 10000) / 100;
    // About one person in five gets day 0, the blank date, so the date index also holds a long run
    // of equal keys.
    const int Day = Random() % 5 ? values::JulianDay(1990, 1, 1) + static_cast<int>(Random() % 3000) : 0;
    T.AppendRecord(PersonRecord(T, Last, "F" + std::to_string(Random() % 7), Amount, Random() % 2, Day));
  }
}

// Next gets the entry just returned and goes on from there; the loop ends at the first empty
// result, which is also what an empty index would give at once.
std::vector<std::uint32_t> WalkForward(Index& Ix) {
  std::vector<std::uint32_t> Records;
  for (auto E = Ix.First(); E; E = Ix.Next(*E)) Records.push_back(E->RecordNumber);
  return Records;
}

std::vector<std::uint32_t> WalkBackward(Index& Ix) {
  std::vector<std::uint32_t> Records;
  for (auto E = Ix.Last(); E; E = Ix.Previous(*E)) Records.push_back(E->RecordNumber);
  // Turned round so that a backward walk can be checked against the same rising order as a forward
  // one.
  std::reverse(Records.begin(), Records.end());
  return Records;
}

// Equal keys may stand in any order among themselves: compare the keys in
// order and the records of each run of equal keys as sets.
void ExpectSameOrder(Table& T, const KeyCase& Case, const std::vector<std::uint32_t>& Walked) {
  const std::vector<ModelEntry> Expected = Model(T, Case);
  // The sizes are compared first because the loop indexes Expected by positions of Walked. A
  // failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_EQ(Walked.size(), Expected.size());
  std::vector<std::uint32_t> Run, ExpectedRun;
  for (std::size_t I = 0; I < Walked.size(); ++I) {
    // The key is computed afresh from the record the walk named, not taken from the index entry,
    // so an entry that points to the wrong record shows up as a key out of place.
    const std::string Key =
        StoredKey(Case.Key(T, T.ReadRecord(Walked[I])), Case.Definition.Type, Case.Definition.Length);
    ASSERT_EQ(CompareKeys(Key, Expected[I].Key, Case.Definition.Type), 0) << "at position " << I;
    Run.push_back(Walked[I]);
    ExpectedRun.push_back(Expected[I].Record);
    // A run ends at the last position or where the next expected key differs; the size test comes
    // first so that Expected[I + 1] is never read past the end. With keys A, A, B the sets are
    // compared at positions 1 and 2.
    if (I + 1 == Walked.size() || CompareKeys(Expected[I + 1].Key, Expected[I].Key, Case.Definition.Type) != 0) {
      std::sort(Run.begin(), Run.end());
      std::sort(ExpectedRun.begin(), ExpectedRun.end());
      ASSERT_EQ(Run, ExpectedRun);
      Run.clear();
      ExpectedRun.clear();
    }
  }
}

// The index key function of Case over Tab's records.
KeyFunction KeyOfCase(Table& Tab, const KeyCase& Case) {
  // Both the table and the case are captured by reference, so they must outlive the index that
  // holds this function. A table opened again needs a function of its own.
  return [&Tab, &Case](const Record& R, std::uint32_t) { return Case.Key(Tab, R); };
}

// Each test gets its own folder and table. Folder is declared before T, so T is destroyed first,
// while the folder object still exists.
class IndexKinds : public ::testing::TestWithParam<KeyCase> {
 protected:
  // Makes T a table of Count people drawn from Random, indexed on the case's key.
  Index& IndexedPeople(int Count, std::mt19937& Random) {
    T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
    FillPeople(*T, Count, Random);
    return T->BuildIndex(Folder.Path("PEOPLE.NDX"), GetParam().Definition, KeyOfCase(*T, GetParam()));
  }

  ScratchFolder Folder;
  std::unique_ptr<Table> T;
};

}  // namespace

// Takes one index through its life: built over 2500 records, grown by 2500 appends, stirred by
// 3000 replaces, then closed and opened again. After each stage Verify checks the index against
// the records, and the walks check it against the model.
TEST_P(IndexKinds, KeyOrderBothWaysAfterAnyChange) {
  const KeyCase& Case = GetParam();
  std::mt19937 Random(7);
  Index& Ix = IndexedPeople(2500, Random);
  // Lets Verify fetch records by number. It goes through T at each call, so it may be used only
  // until T is closed.
  const auto Read = [&](std::uint32_t N) { return T->ReadRecord(N); };
  EXPECT_EQ(Ix.Verify(Read, T->RecordCount()), "");
  ExpectSameOrder(*T, Case, WalkForward(Ix));
  // Appends split blocks from a full tree.
  FillPeople(*T, 2500, Random);
  EXPECT_EQ(Ix.Verify(Read, T->RecordCount()), "");
  ExpectSameOrder(*T, Case, WalkForward(Ix));
  ExpectSameOrder(*T, Case, WalkBackward(Ix));
  // Replaces move keys; many of them to one end, emptying whole leaves.
  for (int I = 0; I < 3000; ++I) {
    // Record numbers start at 1, so the draw covers 1 to 5000. The same record can come up again
    // and have its key moved more than once.
    const std::uint32_t N = 1 + static_cast<std::uint32_t>(Random() % T->RecordCount());
    Record R = T->ReadRecord(N);
    // Odd rounds send names and amounts to the low end: "AAA0" to "AAA9" sort before "Adams", and
    // -99999 lies below the lowest amount drawn, -100. Even rounds send names past "Zed" and
    // "smith" and dates to 2030, beyond the filled range, which ends in 1998.
    if (I % 2) {
      T->SetFieldValue(R, 0, Value::Character("AAA" + std::to_string(Random() % 10)));
      T->SetFieldValue(R, 2, Value::Numeric(-99999));
      T->SetFieldValue(R, 4, Value::Date(0));
    } else {
      T->SetFieldValue(R, 0, Value::Character("zz" + std::to_string(Random() % 1000)));
      T->SetFieldValue(R, 2, Value::Numeric(static_cast<double>(Random() % 1000)));
      T->SetFieldValue(R, 4, Value::Date(values::JulianDay(2030, 1, 1) + static_cast<int>(Random() % 100)));
    }
    // The setters above work on the copy R; it is this write that stores the record and moves its
    // key in the open index.
    T->WriteRecord(N, R);
  }
  EXPECT_EQ(Ix.Verify(Read, T->RecordCount()), "");
  ExpectSameOrder(*T, Case, WalkForward(Ix));
  ExpectSameOrder(*T, Case, WalkBackward(Ix));
  // Reopened, the index is good and reads the same.
  const std::vector<std::uint32_t> Before = WalkForward(Ix);
  T->Close();
  auto Again = Table::Open(Folder.Path("PEOPLE.DBF"));
  // The key function is bound to the newly opened table, as the earlier one refers to the closed
  // T. An empty RebuiltBecause means the file was taken as it stood, so even equal keys must come
  // in the order noted before the close.
  const IndexOpening Opening = Again->OpenIndex(Folder.Path("PEOPLE.NDX"), Case.Definition, KeyOfCase(*Again, Case));
  EXPECT_EQ(Opening.RebuiltBecause, "");
  EXPECT_EQ(WalkForward(*Opening.Opened), Before);
}

TEST_P(IndexKinds, NextAndPreviousFromAnyEntry) {
  std::mt19937 Random(11);
  Index& Ix = IndexedPeople(1500, Random);
  const std::vector<std::uint32_t> Order = WalkForward(Ix);
  for (std::size_t I = 0; I < Order.size(); I += 37) {
    // The entry is made from the record and its number, not kept from a walk, so Next and Previous
    // must find the place by themselves. Many keys are equal, and the record number tells them
    // apart: from position 37 the exact records at 38 and 36 are expected.
    const IndexEntry From = Ix.EntryOf(T->ReadRecord(Order[I]), Order[I]);
    const auto Next = Ix.Next(From);
    const auto Previous = Ix.Previous(From);
    if (I + 1 < Order.size()) {
      ASSERT_TRUE(Next);
      EXPECT_EQ(Next->RecordNumber, Order[I + 1]);
    } else {
      EXPECT_FALSE(Next);
    }
    if (I > 0) {
      ASSERT_TRUE(Previous);
      EXPECT_EQ(Previous->RecordNumber, Order[I - 1]);
    } else {
      EXPECT_FALSE(Previous);
    }
  }
}

// Runs both tests above once for each of the four key cases, eight tests in all.
INSTANTIATE_TEST_SUITE_P(, IndexKinds, ::testing::ValuesIn(KeyCases), testing_support::NameOfCase());

namespace {

struct SeekCase {
  IndexKey Value;
  bool Found;
  const char* AtLast;  // the LAST field of the record found or stood on; "" at the end
};

}  // namespace

// The sorted keys are Adams, Baker, Brown, Jones, Smith (record 2), Smith (record 6), Smithers. A
// character seek matches any key that begins with the sought text; a miss stands on the next
// greater key, or on none past the end.
TEST(IndexSeek, FindsKeysPrefixesEmptyFirstAndAfterAMiss) {
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  const char* Names[] = {"Brown", "Smith", "Adams", "Smithers", "Jones", "Smith", "Baker"};
  for (const char* Name : Names) T->AppendRecord(PersonRecord(*T, Name, "F", 1, true, 0));
  Table& Tab = *T;
  Index& Ix = T->BuildIndex(Folder.Path("PEOPLE.NDX"), {"LAST", KeyType::Character, 12},
                            [&Tab](const Record& R, std::uint32_t) { return LastKey(Tab, R); });
  // "S" and "Smithe" match as prefixes, while "Smith" with blanks up to 12 matches Smith but not
  // Smithers. "Ca" falls between Brown and Jones and stands on Jones. In the last case the X is
  // the 13th character, beyond the key, so Smithers does not match and nothing follows it.
  const SeekCase Cases[] = {
      {IndexKey::Character("Smith       "), true, "Smith"},
      {IndexKey::Character("Smith"), true, "Smith"},
      {IndexKey::Character("Smithe"), true, "Smithers"},
      {IndexKey::Character("S"), true, "Smith"},
      {IndexKey::Character(""), true, "Adams"},
      {IndexKey::Character("Ca"), false, "Jones"},
      {IndexKey::Character("Zz"), false, ""},
      {IndexKey::Character("smith"), false, ""},               // lower case sorts after
      {IndexKey::Character("Smith         "), true, "Smith"},  // blanks beyond the key
      {IndexKey::Character("Smithers    X"), false, ""},
  };
  for (const SeekCase& Case : Cases) {
    SCOPED_TRACE("seek [" + Case.Value.Text + "]");
    const SeekResult Result = Ix.Seek(Case.Value);
    EXPECT_EQ(Result.Found, Case.Found);
    // At is empty when the seek ran off the end, so the record is read only if there is one.
    const std::string Last = Result.At ? T->FieldValue(T->ReadRecord(Result.At->RecordNumber), 0).Text : "";
    // Cuts the padding blanks of the field. For an empty text find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which leaves "".
    EXPECT_EQ(Last.substr(0, Last.find_last_not_of(' ') + 1), Case.AtLast);
  }
  // The first of equal keys is found: record 2 before record 6.
  EXPECT_EQ(Ix.Seek(IndexKey::Character("Smith")).At->RecordNumber, 2u);
}

TEST(IndexSeek, NumericAndDateKeysFindEqualValuesOnly) {
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  // In key order these are records 2, 4, 1, 5, 3. Each date is 4 days per unit of amount from 1
  // January 2000, so the 5 of record 1 gives 20 days, the 21 January sought below.
  const double Amounts[] = {5, -2.5, 100, 0, 7.25};
  for (double Amount : Amounts)
    T->AppendRecord(
        PersonRecord(*T, "X", "Y", Amount, true, values::JulianDay(2000, 1, 1) + static_cast<int>(Amount * 4)));
  Table& Tab = *T;
  Index& ByAmount = T->BuildIndex(Folder.Path("AMOUNT.NDX"), {"AMOUNT", KeyType::Numeric, 8},
                                  [&Tab](const Record& R, std::uint32_t) { return AmountKey(Tab, R); });
  EXPECT_TRUE(ByAmount.Seek(IndexKey::Numeric(7.25)).Found);
  EXPECT_EQ(ByAmount.Seek(IndexKey::Numeric(7.25)).At->RecordNumber, 5u);
  EXPECT_EQ(ByAmount.First()->RecordNumber, 2u);
  // Numbers have no prefix match: 6 lies between 5 and 7.25, so it is not found and the seek
  // stands on 7.25, record 5. A seek for 1000 is past the greatest key and stands nowhere.
  const SeekResult Between = ByAmount.Seek(IndexKey::Numeric(6));
  EXPECT_FALSE(Between.Found);
  EXPECT_EQ(Between.At->RecordNumber, 5u);
  EXPECT_FALSE(ByAmount.Seek(IndexKey::Numeric(1000)).At);
  Index& ByDate = T->BuildIndex(Folder.Path("JOINED.NDX"), {"JOINED", KeyType::Numeric, 8},
                                [&Tab](const Record& R, std::uint32_t) { return JoinedKey(Tab, R); });
  const SeekResult Day = ByDate.Seek(KeyOfValue(Value::Date(values::JulianDay(2000, 1, 21)), "J"));
  EXPECT_TRUE(Day.Found);
  EXPECT_EQ(Day.At->RecordNumber, 1u);
}

namespace {

struct IndexDamage {
  const char* What;  // part of the reason given for the rebuild
  // Gets the two paths, not open objects: the table and index are closed when it runs. The cases
  // are lambdas without captures, which convert to this plain function pointer.
  void (*Apply)(const std::string& Table, const std::string& Index);
};

// Overwrites bytes in place and keeps the file's length, as long as At plus the length of Bytes
// lies within the file. Callers give the length of a text that holds zero bytes, which would
// otherwise end at the first one.
void Patch(const std::string& Path, std::size_t At, const std::string& Bytes) {
  std::string All = ReadWholeFile(Path);
  All.replace(At, Bytes.size(), Bytes);
  WriteWholeFile(Path, All);
}

}  // namespace

// Each case builds a good index, closes it, spoils one thing and opens it again. The open must
// give a reason containing What and hand back a rebuilt index that verifies.
TEST(IndexCheck, StaleOrDamagedIndexIsRebuiltAtOpenSaysWhy) {
  const IndexDamage Cases[] = {
      {"cut short",
       [](const std::string&, const std::string& Ix) {
         std::string All = ReadWholeFile(Ix);
         WriteWholeFile(Ix, All.substr(0, All.size() / 2));
       }},
      {"too short", [](const std::string&, const std::string& Ix) { WriteWholeFile(Ix, "NDX"); }},
      {"key type", [](const std::string&, const std::string& Ix) { Patch(Ix, 16, std::string("\x07\0", 2)); }},
      {"root block", [](const std::string&, const std::string& Ix) { Patch(Ix, 0, std::string("\xff\xff\0\0", 4)); }},
      {"block",
       [](const std::string&, const std::string& Ix) {
         // The root holds garbage.
         const std::string All = ReadWholeFile(Ix);
         // The root's block number is read low byte first from the start of the header, and blocks
         // are 512 bytes: bytes 05 00 give block 5, at offset 2560.
         const unsigned Root = static_cast<unsigned char>(All[0]) | static_cast<unsigned char>(All[1]) << 8;
         Patch(Ix, Root * 512, std::string(512, '\xee'));
       }},
      {"key expression", [](const std::string&, const std::string& Ix) { Patch(Ix, 24, std::string("FIRST\0", 6)); }},
      {"key length", [](const std::string&, const std::string& Ix) { Patch(Ix, 12, std::string("\x0a\0", 2)); }},
      {"no stamp", [](const std::string&, const std::string& Ix) { Patch(Ix, 480, std::string(32, '\0')); }},
      {"being changed",
       [](const std::string& Tab, const std::string& Ix) {
         // A run that ended between a save and its flush.
         const pid_t Child = ::fork();
         if (Child == 0) {
           auto T = Table::Open(Tab);
           Table& Open = *T;
           T->OpenIndex(Ix, NameKeyDefinition(), [&Open](const Record& R, std::uint32_t) { return NameKey(Open, R); });
           T->AppendRecord(PersonRecord(*T, "Unflushed", "U", 1, true, 0));
           ::_exit(0);
         }
         ::waitpid(Child, nullptr, 0);
       }},
      {"changed without it",
       [](const std::string& Tab, const std::string&) {
         // The table is opened without its index, so the append cannot reach the index, and the
         // two no longer agree.
         auto T = Table::Open(Tab);
         T->AppendRecord(PersonRecord(*T, "Late", "Comer", 1, true, 0));
       }},
      {"changed without it",
       [](const std::string& Tab, const std::string&) {
         // Another program rewrote a record in place: same size, a new time.
         std::string All = ReadWholeFile(Tab);
         // The table header takes 32 + 5 * 32 + 1 = 193 bytes, and byte 193 is the first record's
         // deletion mark, so 194 is the first letter of its LAST. The pause before the write makes
         // sure that the file's time differs from the earlier one.
         All[194] = 'Q';
         ::usleep(20000);
         WriteWholeFile(Tab, All);
       }},
  };
  for (const IndexDamage& Case : Cases) {
    SCOPED_TRACE(Case.What);
    ScratchFolder Folder;
    const std::string TableName = Folder.Path("PEOPLE.DBF"), IndexName = Folder.Path("PEOPLE.NDX");
    {
      // The same seed in each case gives each the same 600 people. The block ends before the
      // damage is done, so that the table and index are closed by then.
      std::mt19937 Random(3);
      auto T = Table::Create(TableName, PeopleFields());
      FillPeople(*T, 600, Random);
      Table& Tab = *T;
      T->BuildIndex(IndexName, NameKeyDefinition(), [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    }
    Case.Apply(TableName, IndexName);
    auto T = Table::Open(TableName);
    Table& Tab = *T;
    const IndexOpening Opening = T->OpenIndex(IndexName, NameKeyDefinition(),
                                              [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
    EXPECT_NE(Opening.RebuiltBecause.find(Case.What), std::string::npos) << Opening.RebuiltBecause;
    EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
    T->Close();
    // A second open must find nothing to mend, which shows that the rebuilt index was saved with a
    // header and stamp that match the table.
    auto Again = Table::Open(TableName);
    Table& Tab2 = *Again;
    EXPECT_EQ(Again
                  ->OpenIndex(IndexName, NameKeyDefinition(),
                              [&Tab2](const Record& R, std::uint32_t) { return NameKey(Tab2, R); })
                  .RebuiltBecause,
              "");
  }
}

TEST(IndexCheck, IndexOfAnotherTableIsRebuiltForThisOne) {
  ScratchFolder Folder;
  {
    auto Other = Table::Create(Folder.Path("OTHER.DBF"), {{"CODE", FieldType::Character, 5, 0}});
    Other->AppendRecord(Other->BlankRecord());
    Table& O = *Other;
    // The index of OTHER.DBF is given the file name that the people table's index will be looked
    // for under.
    Other->BuildIndex(Folder.Path("PEOPLE.NDX"), {"CODE", KeyType::Character, 5},
                      [&O](const Record& R, std::uint32_t) { return KeyOfValue(O.FieldValue(R, 0), "X"); });
  }
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  T->AppendRecord(PersonRecord(*T, "A", "B", 1, true, 0));
  Table& Tab = *T;
  // The caller read the header (CODE) but computes keys of length 12 from this table.
  const IndexHeader Header = ReadIndexHeader(Folder.Path("PEOPLE.NDX"));
  EXPECT_EQ(Header.Definition.Expression, "CODE");
  const IndexOpening Opening = T->OpenIndex(Folder.Path("PEOPLE.NDX"), {"LAST", KeyType::Character, 12},
                                            [&Tab](const Record& R, std::uint32_t) { return LastKey(Tab, R); });
  EXPECT_NE(Opening.RebuiltBecause.find("key expression"), std::string::npos) << Opening.RebuiltBecause;
  // The index is closed before its header is read from the file again, so that the check sees what
  // the rebuild left on disk.
  T->CloseIndexes();
  EXPECT_EQ(ReadIndexHeader(Folder.Path("PEOPLE.NDX")).Definition.Expression, "LAST");
}

TEST(IndexCheck, GarbageDeepInTheTreeIsReportedNotFollowed) {
  ScratchFolder Folder;
  const std::string IndexName = Folder.Path("PEOPLE.NDX");
  std::mt19937 Random(5);
  {
    auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
    FillPeople(*T, 3000, Random);
    Table& Tab = *T;
    T->BuildIndex(IndexName, NameKeyDefinition(), [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
  }
  // Block 1, the first leaf: a count beyond the block; then a leaf pointing into the header.
  const std::string Garbage[] = {std::string("\xff\x00\x00\x00", 4), std::string("\x03\0\0\0\x01\0\0\0", 8)};
  for (const std::string& Bytes : Garbage) {
    // Keeps the good index, because RebuildIndex below replaces the file. Putting it back at the
    // end of the round lets the second kind of garbage start from the same tree.
    const std::string Saved = ReadWholeFile(IndexName);
    Patch(IndexName, 512, Bytes);
    const std::string Damaged = ReadWholeFile(IndexName);
    {
      auto T = Table::Open(Folder.Path("PEOPLE.DBF"));
      Table& Tab = *T;
      const IndexOpening Opening = T->OpenIndex(IndexName, NameKeyDefinition(),
                                                [&Tab](const Record& R, std::uint32_t) { return NameKey(Tab, R); });
      ASSERT_EQ(Opening.RebuiltBecause, "");  // the open looks at the header and the root only
      // First and a seek for the empty key both go down to the first leaf, the damaged block. They
      // must throw instead of using its count or pointers, and the same Index object must still be
      // usable for the rebuild that follows.
      EXPECT_THROW(Opening.Opened->First(), IndexDamaged);
      EXPECT_THROW(Opening.Opened->Seek(IndexKey::Character("")), IndexDamaged);
      T->RebuildIndex(*Opening.Opened);
      EXPECT_EQ(Opening.Opened->Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
    }
    WriteWholeFile(IndexName, Saved);
  }
  // A header that is garbage cannot even be read for its expression.
  Patch(IndexName, 12, std::string("\0\0", 2));
  EXPECT_THROW(ReadIndexHeader(IndexName), IndexDamaged);
}

namespace {

struct RebuildCase {
  const char* Name;
  // Either way Ix must stay valid, since the test walks the same reference afterwards. PACK is not
  // told of the index; it rebuilds the one open on the table.
  void (*Rebuild)(Table& T, Index& Ix);
};

const RebuildCase RebuildCases[] = {
    {"RebuildIndex", [](Table& T, Index& Ix) { T.RebuildIndex(Ix); }},
    {"PACK", [](Table& T, Index&) { T.Pack(); }},
};

class IndexRebuilt : public ::testing::TestWithParam<RebuildCase> {};

}  // namespace

// The rebuilt index is a new file, whose walks are counted afresh: a walk
// begun on it is a new one, never taken for the walk the old file was in.
TEST_P(IndexRebuilt, AWalkAfterIsANewOne) {
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  // Only seven different keys, L0 to L6, over 100 records. None is deleted, so PACK drops nothing
  // and the walk must still give 100.
  for (int I = 0; I < 100; ++I) T->AppendRecord(PersonRecord(*T, "L" + std::to_string(I % 7), "F", I, true, 0));
  Index& Ix = T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameKeyDefinition(),
                            [&](const Record& R, std::uint32_t) { return NameKey(*T, R); });
  // The old file's first walk, and the new file's: the same walk number, the same first record.
  ASSERT_TRUE(Ix.First());
  GetParam().Rebuild(*T, Ix);
  // If the new walk were taken for a continuation of the old one, it could skip or repeat entries
  // and the count would not be 100.
  EXPECT_EQ(WalkForward(Ix).size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(, IndexRebuilt, ::testing::ValuesIn(RebuildCases), testing_support::NameOfCase());
