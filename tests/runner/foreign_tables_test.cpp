// A table another program wrote, through genrun's commands: code page 1252
// text, numbers 24 and 33 wide, an F field. LIST shows them, INDEX ON and
// SEEK find them, REPLACE changes one field and leaves the others' bytes;
// a value its field cannot hold is an error naming the field, nothing
// written.
#include "platform/scan_codes.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/raw_table.h"

namespace {

using data_fixture::DataTest;
using testing_support::RawTable;

const std::string Record1 = std::string(" Caf\xE9      ") + "   1.2345678901234567890" +
                            "       -12345678.1234567890000000" + " 1.5000000000000e+03";
const std::string Record2 =
    std::string(" \x80uro      ") + "                       7" + std::string(33, ' ') + "                 .25";
const std::string Record3 = std::string(" Abbey     ") + "      -3.000000000000000" +
                            "               2.5000000000000000" + "            -1.00000";

class ForeignTables : public DataTest {
 protected:
  ForeignTables() {
    RawTable Roads;
    Roads.CodePage = 0x57;
    Roads.Fields = {{"NAME", 'C', 10}, {"LENGTH", 'N', 24, 15}, {"AREA", 'N', 33, 16}, {"RATE", 'F', 20, 5}};
    Roads.Records = {Record1, Record2, Record3};
    Dir.WriteFile("ROADS.DBF", testing_support::RawTableBytes(Roads));
  }
};

struct RoadCase {
  const char* Name;
  const char* Source;  // run with ROADS open
  const char* Result;  // R
};

TEST_F(ForeignTables, CommandsSeeTheTableAsItIs) {
  const RoadCase Cases[] = {
      {"Text", "R = NAME + \"|\"\nSKIP\nR = R + NAME", "Caf\x82      |\xFEuro      "},
      {"Wide", "R = STR(LENGTH, 24, 15) + STR(AREA, 30, 7)", "       1.234567890123457             -12345678.1234568"},
      {"FField", "GO 3\nR = STR(RATE * 10, 6, 1) + STR(AREA + LENGTH, 6, 2)", " -10.0 -0.50"},
      {"SeekText",
       "INDEX ON NAME TO BYNAME\nSEEK \"Caf\x82\"\nR = STR(RECNO(), 2)\nSEEK \"\xFE\"\n"
       "R = R + STR(RECNO(), 2)\nGO TOP\nR = R + NAME",
       " 1 2Abbey     "},
      {"SeekWide",
       "INDEX ON LENGTH TO BYLENGT\nSEEK 7\nR = STR(RECNO(), 2)\nGO TOP\n"
       "R = R + STR(RECNO(), 2)\nSEEK -3\nR = R + STR(RECNO(), 2)",
       " 2 3 3"}};
  for (const RoadCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(RunMain(std::string("USE ROADS\n") + Case.Source), Case.Result);
    EXPECT_EQ(Error, "");
  }
}

// LIST shows the stored digits of a number and the converted text.
TEST_F(ForeignTables, ListShowsTheFields) {
  RunMain("SET HEADINGS OFF\nUSE ROADS\nCLEAR\nLIST NAME, LENGTH, RATE");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Script.Script().RowText(2).substr(0, 65),
            "      1 Caf\x82          1.2345678901234567890  1.5000000000000e+03 ");
  EXPECT_EQ(Script.Script().RowText(3).substr(0, 65),
            "      2 \xFEuro                              7                  .25 ");
}

// One field changed: the other fields keep their bytes, the ■ its euro sign.
TEST_F(ForeignTables, ReplaceWritesOnlyWhatChanged) {
  RunMain("USE ROADS\nREPLACE RATE WITH 2\nGO 2\nREPLACE NAME WITH TRIM(NAME) + \"s\", LENGTH WITH LENGTH");
  EXPECT_EQ(Error, "");
  auto T = OpenTable("ROADS.DBF");
  EXPECT_EQ(T->ReadRecord(1).Bytes, Record1.substr(0, 68) + "             2.00000");
  EXPECT_EQ(T->ReadRecord(2).Bytes, " \x80uros     " + Record2.substr(11));
  EXPECT_EQ(T->ReadRecord(3).Bytes, Record3);
}

// A READ of every field that nobody edits leaves every byte as it was, and
// a wide number's GET shows the number at its width and decimals.
TEST_F(ForeignTables, AReadWithoutEditsLeavesTheBytes) {
  const std::string Before = Dir.ReadFile("ROADS.DBF");
  Script.Script().Press(platform::keys::PageDown);
  RunMain("USE ROADS\nCLEAR\n@ 1,0 GET NAME\n@ 2,0 GET LENGTH\n@ 3,0 GET AREA\n@ 4,0 GET RATE\nREAD");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Script.Script().RowText(3).substr(0, 24), "       1.234567890123457");
  EXPECT_EQ(Dir.ReadFile("ROADS.DBF"), Before);
}

struct RefusedCase {
  const char* Name;
  const char* Source;   // run with ROADS open
  const char* Problem;  // the run-time error's message holds it
};

TEST_F(ForeignTables, RefusalsNameTheFieldAndWriteNothing) {
  const RefusedCase Cases[] = {
      {"WideNumber", "REPLACE AREA WITH 100000000000000000000",
       "Numeric overflow: 100000000000000000000.000000000000000 does not fit the field AREA (N 33,16)"},
      {"Together", "REPLACE NAME WITH \"X\", LENGTH WITH 123456789", "does not fit the field LENGTH (N 24,15)"},
      {"Character", "REPLACE NAME WITH \"\xC4\xC4\"",
       "Character not in code page 1252: \xE2\x94\x80 in the field NAME (C 10)"},
      {"Automem", "STORE AUTOMEM\nM->RATE = 1000000000000000\nREPLACE AUTOMEM",
       "does not fit the field RATE (N 20,5)"}};
  for (const RefusedCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::string Before = Dir.ReadFile("ROADS.DBF");
    RunCancelled(std::string("USE ROADS\n") + Case.Source);
    EXPECT_NE(Error.find(Case.Problem), std::string::npos) << "[" << Error << "]";
    EXPECT_EQ(Dir.ReadFile("ROADS.DBF"), Before);
  }
}

}  // namespace
