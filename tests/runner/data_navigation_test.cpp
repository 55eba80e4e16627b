// The record pointer through the data commands: GO, SKIP, SEEK and the
// filter, in record order and in the order of field, expression, numeric
// and date indexes; EOF(), BOF(), RECNO() and FOUND() after each move.
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

struct MoveCase {
  const char* Name;
  const char* Setup;  // lines run before the moves
  const char* Moves;  // commands, each followed by DO T
  const char* Trace;  // what T recorded
};

std::string WithTraces(const std::string& Moves) {
  std::string Out;
  size_t Start = 0;
  while (Start < Moves.size()) {
    size_t End = Moves.find('|', Start);
    if (End == std::string::npos) End = Moves.size();
    Out += Moves.substr(Start, End - Start) + "\nDO T\n";
    Start = End + 1;
  }
  return Out;
}

class Moves : public DataTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, LeavePointerWhereDbaseDoes) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const MoveCase& Case = GetParam();
  EXPECT_EQ(RunMain(std::string(Case.Setup) + "\n" + WithTraces(Case.Moves)), Case.Trace);
  EXPECT_EQ(Error, "");
}

// Record order: 1 SMITH, 2 ADAMS, 3 JONES, 4 BROWN, 5 SMITHERS, 6 adams.
// By LASTNAME: 2 4 3 1 5 6. By UPPER(LASTNAME)+FIRSTNAME: 2 6 4 3 1 5.
// By AMOUNT: 3 1 5 2 6 4. By JOINED: 4 2 6 1 5 3.
INSTANTIATE_TEST_SUITE_P(
    , Moves,
    ::testing::Values(
        MoveCase{"RecordOrder", "USE PEOPLE",
                 "GO TOP|SKIP|GO BOTTOM|SKIP|SKIP -1|GO TOP|SKIP -1|GO 4|SKIP 0|SKIP 10|SKIP -3",
                 "1 2 6 7E 6 1 1B 4 4 7E 4 "},
        MoveCase{"SkipsByName", "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME",
                 "SKIP 0|SKIP 2|GO BOTTOM|SKIP|SKIP -1|SKIP -10|GO 1|SKIP", "2 3 6 7E 6 2B 1 5 "},
        MoveCase{
            "SeeksByName", "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME",
            "SEEK \"SMITH\"|SEEK \"SMITHE\"|SEEK \"ZZ\"|SEEK \"\"|SEEK \"SMITH \"|SEEK \"smith\"|SEEK TRIM(\"JON   \")",
            "1F 5F 7E 2F 1F 7E 3F "},
        // Under SET EXACT ON a key is found by all of it, the blanks that pad it aside.
        MoveCase{
            "SeeksExact", "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nSET EXACT ON",
            "SEEK \"SMITH\"|SEEK \"SMITHE\"|SEEK \"SMITHERS\"|SEEK \"SMITH \"|SEEK \"\"|SET EXACT OFF|SEEK \"SMITHE\"",
            "1F 7E 5F 1F 7E 7E 5F "},
        // SEEK, then SKIP to the end and one back, as the edit program does.
        MoveCase{"SeekThenSkipToEnd", "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME",
                 "SEEK \"SMITH\"|SKIP|SKIP|SKIP|SKIP -1", "1F 5 6 7E 6 "},
        MoveCase{
            "ExpressionKey", "USE PEOPLE\nINDEX ON UPPER(LASTNAME)+FIRSTNAME TO BYUPPER",
            "GO TOP|SKIP|SKIP|SKIP|SKIP|SKIP|SKIP|SEEK \"ADAMS\"|SEEK \"ADAMS\"+SPACE(15)+\"zed\"|SEEK \"SMITHERSBOB\"",
            "2 6 4 3 1 5 7E 2F 6F 7E "},
        MoveCase{"NumericKey", "USE PEOPLE\nINDEX ON AMOUNT TO BYAMOUNT",
                 "GO TOP|SKIP|SKIP|GO BOTTOM|SKIP -1|SEEK 15|SEEK 16|SEEK 5", "3 1 5 4 6 5F 7E 3F "},
        MoveCase{"DateKey", "USE PEOPLE\nINDEX ON JOINED TO BYDATE",
                 "GO TOP|SKIP|SKIP|SKIP|GO BOTTOM|SEEK CTOD(\"06/15/95\")|SEEK CTOD(\"06/16/95\")", "4 2 6 1 3 5F 7E "},
        // The filter is passed over by every move, SEEK included.
        MoveCase{"FilterOnEveryMove", "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nSET FILTER TO AMOUNT > 12",
                 "GO TOP|SKIP|SKIP|SKIP|SKIP|SKIP -1|GO TOP|SKIP -1|SEEK \"SMITH\"|SEEK \"J\"|SET FILTER TO|SEEK \"J\"",
                 "2 4 5 6 7E 6 2 2B 5F 7E 7E 3F "},
        MoveCase{"LogicalFilter", "USE PEOPLE\nSET FILTER TO ACTIVE", "GO TOP|SKIP|SKIP|SKIP|SKIP|GO BOTTOM|SKIP -1",
                 "1 3 4 6 7E 6 4 "},
        // A filter no record passes.
        MoveCase{"NoRecordPasses", "USE PEOPLE\nSET FILTER TO AMOUNT > 100", "GO TOP|GO BOTTOM|SKIP -1",
                 "7EB 7EB 7EB "},
        // A closed index, SET INDEX TO an index already built, the natural order back.
        MoveCase{"SetIndexAndBack",
                 "USE PEOPLE\nINDEX ON AMOUNT TO BYAMOUNT\nINDEX ON LASTNAME TO BYNAME\nUSE PEOPLE INDEX BYAMOUNT",
                 "SKIP 0|SET INDEX TO BYNAME, BYAMOUNT|SET INDEX TO|GO TOP|USE PEOPLE INDEX byname.ndx|SKIP 0",
                 "3 2 2 1 2 2 "},
        // SET DELETED ON passes over deleted records as the filter's rejects
        // (GO n still goes to one), in every order, SEEK included.
        MoveCase{"DeletedPassedOver", "USE PEOPLE\nGO 1\nDELETE\nGO 4\nDELETE\nSET DELETED ON",
                 "GO TOP|SKIP|SKIP|SKIP|GO BOTTOM|SKIP -1|SKIP -1|SKIP -1|SKIP -1|GO 4", "2 3 5 6 6 5 3 2 2B 4 "},
        MoveCase{"DeletedByName", "USE PEOPLE\nGO 1\nDELETE\nGO 4\nDELETE\nSET DELETED ON\nINDEX ON LASTNAME TO BYNAME",
                 "GO TOP|SKIP|SKIP|SEEK \"SMITH\"|SEEK \"BROWN\"|SET DELETED OFF|SEEK \"BROWN\"|GO TOP",
                 "2 3 5 5F 7E 7E 4F 2 "},
        MoveCase{"DeletedAndFilter", "USE PEOPLE\nGO 1\nDELETE\nGO 4\nDELETE\nSET DELETED ON\nSET FILTER TO ACTIVE",
                 "GO TOP|SKIP|SKIP", "3 6 7E "},
        // The setting outlives the table; without it deleted records are there.
        MoveCase{"DeletedOutlivesUse", "USE PEOPLE\nDELETE\nSET DELETED ON\nUSE PEOPLE",
                 "SKIP 0|SET DELETED OFF|GO TOP", "2 2 1 "},
        MoveCase{"EscapeIsNotDeleted", "USE PEOPLE\nDELETE\nSET ESCAPE OFF", "GO TOP|SET ESCAPE ON|SKIP", "1 1 2 "}),
    testing_support::NameOfCase());

TEST_F(DataTest, AnEmptyTableIsAtBothEnds) {
  data_fixture::MakeTable("EMPTY.DBF", data_fixture::PeopleFields(), {});
  EXPECT_EQ(RunMain("USE EMPTY\nDO T\nGO TOP\nDO T\nGO BOTTOM\nDO T\nINDEX ON LASTNAME TO EMPTY\nSEEK \"\"\nDO T\n"
                    "R = R + STR(RECCOUNT(), 1)"),
            "1EB 1EB 1EB 1E 0");
  EXPECT_EQ(Error, "");
}

struct RefusalCase {
  const char* Name;
  const char* Source;
  const char* Message;  // part of the line written on standard error
};

class Refusals : public DataTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AreRunTimeErrors) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunCancelled(GetParam().Source);
  EXPECT_NE(Error.find(GetParam().Message), std::string::npos) << Error;
}

INSTANTIATE_TEST_SUITE_P(
    , Refusals,
    ::testing::Values(
        RefusalCase{"SkipWithoutTable", "SKIP", "No database is in use"},
        RefusalCase{"UseMissingTable", "USE NOSUCH", "File does not exist: NOSUCH.DBF"},
        RefusalCase{"UseMissingIndex", "USE PEOPLE INDEX NOSUCH", "File does not exist: NOSUCH.NDX"},
        RefusalCase{"SkipPastEnd", "USE PEOPLE\nGO BOTTOM\nSKIP\nSKIP", "End of file encountered"},
        RefusalCase{"SkipBeforeStart", "USE PEOPLE\nSKIP -1\nSKIP -1", "Beginning of file encountered"},
        RefusalCase{"GoPastLastRecord", "USE PEOPLE\nGO 7", "Record is out of range: 7"},
        RefusalCase{"SeekWithoutIndex", "USE PEOPLE\nSEEK \"A\"", "Database is not indexed"},
        RefusalCase{"SeekTextInNumericKey", "USE PEOPLE\nINDEX ON AMOUNT TO A\nSEEK \"A\"", "Data type mismatch"},
        RefusalCase{"SeekNumberInTextKey", "USE PEOPLE\nINDEX ON LASTNAME TO A\nSEEK 1", "Data type mismatch"},
        RefusalCase{"LogicalKey", "USE PEOPLE\nINDEX ON ACTIVE TO A", "logical key"},
        RefusalCase{"EraseOpenTable", "USE PEOPLE\nERASE PEOPLE.DBF", "File is already open"},
        RefusalCase{"IndexOverOpenTable", "USE PEOPLE\nINDEX ON LASTNAME TO people.dbf", "File is already open"},
        RefusalCase{"IndexOverTableByPath", "USE PEOPLE\nINDEX ON LASTNAME TO ./PEOPLE.DBF", "File is already open"},
        RefusalCase{"EraseOpenIndexByPath", "USE PEOPLE\nINDEX ON LASTNAME TO A\nERASE ./A.NDX",
                    "File is already open"},
        RefusalCase{"EraseMissingFile", "ERASE NOSUCH.TXT", "File does not exist: NOSUCH.TXT"}),
    testing_support::NameOfCase());

// SET FILTER TO is checked on the current record once; a condition that
// cannot be worked out or is no logical value leaves the old filter.
TEST_F(DataTest, AFilterThatFailsItsCheckLeavesTheOldOne) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const char* Bad[] = {"LASTNAME", "NOSUCH > 1", "AMOUNT > \"A\"", "AMOUNT +"};
  for (const char* Condition : Bad) {
    SCOPED_TRACE(Condition);
    Script.Script().Type("I");
    EXPECT_EQ(
        RunMain(std::string("USE PEOPLE\nSET FILTER TO ACTIVE\nSET FILTER TO ") + Condition + "\nGO TOP\nSKIP\nDO T\n"),
        "3 ");
  }
}

}  // namespace

namespace {

// Damaged files are run-time errors that name them; nothing is written.
TEST_F(DataTest, DamagedFilesAreErrorsNamingThem) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  struct Case {
    const char* File;
    std::string Bytes;
    const char* Source;
  };
  const Case Cases[] = {
      {"BROKEN.DBF", std::string(40, '\x03'), "USE BROKEN"},
      {"BROKEN.DBF", "not a table at all", "USE BROKEN"},
      {"BROKEN.NDX", std::string(512, '\xff'), "USE PEOPLE INDEX BROKEN"},
      {"BROKEN.NDX", "short", "USE PEOPLE\nSET INDEX TO BROKEN"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    Dir.WriteFile(Each.File, Each.Bytes);
    RunCancelled(Each.Source);
    EXPECT_NE(Error.find(Each.File), std::string::npos) << Error;
    EXPECT_EQ(Dir.ReadFile(Each.File), Each.Bytes);
  }
}

}  // namespace

// A name that does not exist, while a table is open, shows the table's
// fields on the row above the error dialogue, cut to the screen's width;
// another error, or no table, leaves that row as it was.
TEST_F(DataTest, AnUnknownNameListsTheFieldsCutToTheScreen) {
  std::vector<tables::FieldDefinition> Fields;
  std::string Names = "Fields of WIDE:";
  for (int I = 1; I <= 9; ++I) {
    const std::string Name = "FIELDNUM0" + std::to_string(I);
    Fields.push_back({Name, tables::FieldType::Character, 2, 0});
    Names += " " + Name;
  }
  data_fixture::MakeTable("WIDE.DBF", Fields, {});
  struct Case {
    const char* Source;
    std::string Row;  // screen row 21
  };
  const Case Cases[] = {
      {"USE WIDE\nX = NOSUCH", Names.substr(0, 80)},
      {"USE WIDE\nREPLACE NOSUCH WITH 1", Names.substr(0, 80)},
      {"USE WIDE\nX = 1 + \"A\"", std::string(80, ' ')},
      {"X = NOSUCH", std::string(80, ' ')},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    RunMain(std::string("CLEAR\n") + Each.Source);
    EXPECT_NE(Error.find("Cancel or Ignore? (C/I)"), std::string::npos) << Error;
    EXPECT_EQ(Script.Script().RowText(22), Each.Row);
  }
  // Ignore puts back what the names covered.
  Script.Script().Type("I");
  RunMain("CLEAR\n@ 21,0 SAY \"UNDER\"\nUSE WIDE\nX = NOSUCH");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Script.Script().RowText(22).substr(0, 6), "UNDER ");
}
