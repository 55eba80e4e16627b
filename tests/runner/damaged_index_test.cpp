// An index whose body is damaged while its header and stamp stay good: the
// walk that meets an entry out of the table's range, out of order or seen
// again is a run-time error naming the index (never a walk without end, nor
// an error blamed on the table); nothing is written into its body; the next
// USE rebuilds it with its notice.
#include <cstdint>
#include <functional>

#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

constexpr std::size_t Block = 512;

unsigned Read16(const std::string& Bytes, std::size_t At) {
  return static_cast<unsigned char>(Bytes[At]) | static_cast<unsigned char>(Bytes[At + 1]) << 8;
}

void Write32(std::string& Bytes, std::size_t At, std::uint32_t Value) {
  for (int I = 0; I < 4; ++I) Bytes[At + static_cast<std::size_t>(I)] = static_cast<char>(Value >> (8 * I));
}

// The six people's index on LASTNAME has one block, the root leaf: block 1.
// Entry I of it starts at Entry(I): a child (0), the record number, the key.
struct Leaf {
  std::string& Bytes;
  std::size_t Group() const { return Read16(Bytes, 18); }
  std::size_t Entry(std::size_t I) const { return Block + 4 + I * Group(); }
  void SetRecord(std::size_t I, std::uint32_t Record) { Write32(Bytes, Entry(I) + 4, Record); }
  void CopyEntry(std::size_t From, std::size_t To) {
    Bytes.replace(Entry(To), Group(), Bytes.substr(Entry(From), Group()));
  }
};

struct DamageCase {
  const char* Name;
  std::function<void(Leaf&)> Damage;
  const char* Problem;  // part of the message
};

class DamagedBodies : public DataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBodies, NameTheIndex) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunMain("USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nCLOSE DATA\n");
  std::string Bytes = Dir.ReadFile("BYNAME.NDX");
  ASSERT_EQ(Read16(Bytes, Block), 6u) << "one leaf of six entries";
  Leaf Root{Bytes};
  GetParam().Damage(Root);
  Dir.WriteFile("BYNAME.NDX", Bytes);
  RunCancelled("USE PEOPLE INDEX BYNAME\nCOUNT TO N\nAPPEND BLANK\n");
  EXPECT_NE(Error.find("BYNAME.NDX: "), std::string::npos) << Error;
  EXPECT_NE(Error.find(GetParam().Problem), std::string::npos) << Error;
  // The body is as it was: only the stamp says what was found.
  EXPECT_EQ(Dir.ReadFile("BYNAME.NDX").substr(Block), Bytes.substr(Block));
  EXPECT_EQ(Dir.ReadFile("BYNAME.NDX").size(), Bytes.size());
  // Nothing was appended.
  EXPECT_EQ(RunMain("USE PEOPLE\nR = STR(RECCOUNT(), 1)"), "6");
  EXPECT_EQ(RunMain("CLEAR\nUSE PEOPLE INDEX BYNAME\nCOUNT TO N\nR = STR(N, 1)\nGO TOP\nDO T\n"), "62 ");
  const std::string Notice = "Index BYNAME.NDX rebuilt: it was found damaged when it was last used";
  bool Shown = false;
  for (int Row = 1; Row <= 25; ++Row) Shown = Shown || Script.Script().RowText(Row).rfind(Notice, 0) == 0;
  EXPECT_TRUE(Shown) << Notice;
}

// By LASTNAME the leaf holds, in order: 2 ADAMS, 4 BROWN, 3 JONES, 1 SMITH,
// 5 SMITHERS, 6 adams.
INSTANTIATE_TEST_SUITE_P(
    , DamagedBodies,
    ::testing::Values(
        DamageCase{"EveryRecordOne",
                   [](Leaf& L) {
                     for (std::size_t I = 0; I < 6; ++I) L.SetRecord(I, 1);
                   },
                   "has another record's key"},
        DamageCase{"RecordBeyondAll", [](Leaf& L) { L.SetRecord(0, 0xFFFFFFFFu); },
                   "an entry for record 4294967295, which the table does not have"},
        DamageCase{"RecordBeyondTable", [](Leaf& L) { L.SetRecord(3, 777); },
                   "an entry for record 777, which the table does not have"},
        DamageCase{"EntriesOutOfOrder", [](Leaf& L) { L.CopyEntry(0, 2); }, "out of order"},
        DamageCase{"AnEntryTwice", [](Leaf& L) { L.CopyEntry(1, 2); }, "record 4 is in the index twice"}),
    testing_support::NameOfCase());

}  // namespace

// Among equal keys the entries stand in the order they were added, not by
// record number: a record met again further on in such a run is found too,
// while walks that turn, start again or search over the same run are sound.
TEST_F(DataTest, ARecordMetAgainAmongEqualKeysNamesTheIndex) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunMain("USE PEOPLE\nINDEX ON \"A\" TO SAME\nCLOSE DATA\n");
  EXPECT_EQ(RunMain("USE PEOPLE INDEX SAME\nR = \"\"\nDO WHILE .NOT. EOF()\nR = R + STR(RECNO(), 1)\nSKIP\nENDDO\n"
                    "SKIP -1\nSKIP -1\nSKIP\nSKIP -3\nSEEK \"A\"\nSKIP 2\nR = R + STR(RECNO(), 1)\nGO 5\nSKIP -1\n"
                    "R = R + STR(RECNO(), 1)\nCOUNT TO N\nR = R + STR(N, 1)\n"),
            "123456346")
      << Error;
  std::string Bytes = Dir.ReadFile("SAME.NDX");
  ASSERT_EQ(Read16(Bytes, Block), 6u) << "one leaf of six entries";
  Leaf Root{Bytes};
  Root.SetRecord(3, 1);  // 1 2 3 1 5 6
  Dir.WriteFile("SAME.NDX", Bytes);
  RunCancelled("USE PEOPLE INDEX SAME\nCOUNT TO N\n");
  EXPECT_NE(Error.find("SAME.NDX: "), std::string::npos) << Error;
  EXPECT_NE(Error.find("record 1 is in the index twice"), std::string::npos) << Error;
  EXPECT_EQ(Dir.ReadFile("SAME.NDX").substr(Block), Bytes.substr(Block));
}
