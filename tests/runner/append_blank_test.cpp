// APPEND BLANK and the REPLACE after it are one save: the table holds the
// record's place at APPEND BLANK and the record goes in with the REPLACE, its
// key put into the index once. The files come out as the two saves made them
// (a blank record appended, then replaced), and the writes are those of one
// append after the place was held.
#include "tables/write_order.h"
#include "tests/runner/data_fixture.h"

namespace {

using data_fixture::DataTest;

// The loop that appends Count records by APPEND BLANK and REPLACE; Between
// goes between the two (GO RECNO() saves the blank record first, as two
// saves did).
std::string Appends(int Count, const std::string& Between) {
  return "USE PEOPLE INDEX BYNAME\nI = 0\nDO WHILE I < " + std::to_string(Count) +
         "\nI = I + 1\nAPPEND BLANK\n" + Between +
         "REPLACE LASTNAME WITH \"N\" + LTRIM(STR(MOD(I * 7919, 1009))), AMOUNT WITH I, ACTIVE WITH MOD(I, 2) = 0\n"
         "ENDDO\nR = STR(RECCOUNT(), 3) + STR(RECNO(), 4)\n";
}

// The index file without its stamp, which names the table's time.
std::string IndexBody(const std::string& Bytes) {
  std::string Body = Bytes;
  Body.replace(480, 32, 32, '\0');
  return Body;
}

class AppendBlanks : public DataTest {
 protected:
  // The six people with their index on LASTNAME, made afresh.
  void MakePeople() {
    data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
    RunMain("USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nCLOSE DATA\n");
  }
};

// The order of the index, as a walk gives it: each record's number.
const char* WalkInOrder = "USE PEOPLE INDEX BYNAME\nR = \"\"\nDO WHILE .NOT. EOF()\nR = R + STR(RECNO(), 4)\nSKIP\nENDDO\n";

// The table comes out byte for byte as two saves left it. So does the
// index while the leaf that the blank key went into had room for it; where
// the blank record split that leaf, the two saves left the split behind
// them and one save has no cause to make it, and the index holds the same
// entries in the same order.
TEST_F(AppendBlanks, AndReplaceLeaveTheFilesAsTwoSaves) {
  for (const int Count : {1, 5, 40, 300}) {
    SCOPED_TRACE(Count);
    const std::string Number = std::to_string(6 + Count);
    const std::string Expected = std::string(3 - Number.size(), ' ') + Number + std::string(4 - Number.size(), ' ') + Number;
    MakePeople();
    EXPECT_EQ(RunMain(Appends(Count, "GO RECNO()\n")), Expected) << Error;
    const std::string TwoSaves = Dir.ReadFile("PEOPLE.DBF"), TwoSavesIndex = Dir.ReadFile("BYNAME.NDX");
    const std::string TwoSavesOrder = RunMain(WalkInOrder);
    MakePeople();
    EXPECT_EQ(RunMain(Appends(Count, "")), Expected) << Error;
    EXPECT_TRUE(Dir.ReadFile("PEOPLE.DBF") == TwoSaves);
    if (Count <= 5) {
      EXPECT_TRUE(IndexBody(Dir.ReadFile("BYNAME.NDX")) == IndexBody(TwoSavesIndex));
    }
    EXPECT_EQ(RunMain(WalkInOrder), TwoSavesOrder);
  }
}

// After the first change has marked the index dirty, each APPEND BLANK and
// REPLACE writes: the record's place, the record with the end marker in its
// flag byte, the index's leaf, the header, the flag byte.
TEST_F(AppendBlanks, AndReplaceWriteAsOneAppend) {
  MakePeople();
  // D: a write of the table, N: of the index.
  std::string Writes;
  tables::SetWriteHook([&Writes](const tables::WriteEvent& E) {
    if (E.Kind == tables::WriteKind::Data) Writes += E.FileName.find(".NDX") == std::string::npos ? "D" : "N";
  });
  RunMain("USE PEOPLE INDEX BYNAME\nAPPEND BLANK\nREPLACE LASTNAME WITH \"FIRST\"\nAPPEND BLANK\n"
          "REPLACE LASTNAME WITH \"SECOND\", AMOUNT WITH 2\nCLOSE DATA\n");
  tables::SetWriteHook({});
  // The index marked dirty at the first change and stamped clean at the close.
  EXPECT_EQ(Writes, "N" "DDNDD" "DDNDD" "N") << Error;
}

}  // namespace
