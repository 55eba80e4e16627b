// REPLACE over a scope and the assignment of memory variables named like
// fields: the values written, read back with the library; the pointer left;
// the master order walked afterwards, which shows the index kept in step.
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

struct ReplaceCase {
  const char* Name;
  const char* Source;           // run with PEOPLE open
  std::vector<double> Amounts;  // AMOUNT of records 1 to 6 afterwards
  const char* TraceAndOrder;    // T after the command, then the records in master order
};

class Replaces : public DataTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replaces, WriteTheRecordsOfTheScope) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const ReplaceCase& Case = GetParam();
  EXPECT_EQ(RunMain(std::string("USE PEOPLE\n") + Case.Source +
                    "\nDO T\nR = R + \"|\"\nGO TOP\nDO WHILE .NOT. EOF()\nR = R + LTRIM(STR(RECNO())) + \" \"\nSKIP\n"
                    "ENDDO\n"),
            Case.TraceAndOrder);
  EXPECT_EQ(Error, "");
  auto T = OpenTable("PEOPLE.DBF");
  ASSERT_EQ(T->RecordCount(), Case.Amounts.size());
  for (std::uint32_t I = 1; I <= T->RecordCount(); ++I)
    EXPECT_EQ(T->FieldValue(T->ReadRecord(I), 2).Number, Case.Amounts[I - 1]) << "record " << I;
}

INSTANTIATE_TEST_SUITE_P(
    , Replaces,
    ::testing::Values(
        // Without a scope the current record alone.
        ReplaceCase{"CurrentRecord", "REPLACE AMOUNT WITH 1", {1, 20, 5, 30, 15, 25}, "1 |1 2 3 4 5 6 "},
        ReplaceCase{"All", "REPLACE ALL AMOUNT WITH AMOUNT + 100", {110, 120, 105, 130, 115, 125}, "7E |1 2 3 4 5 6 "},
        // Changing the key of the master order neither skips nor repeats a record.
        ReplaceCase{"AllOnTheMasterKey",
                    "INDEX ON AMOUNT TO BYAMOUNT\nREPLACE ALL AMOUNT WITH AMOUNT + 100",
                    {110, 120, 105, 130, 115, 125},
                    "7E |3 1 5 2 6 4 "},
        ReplaceCase{"ForOnTheMasterKey",
                    "INDEX ON AMOUNT TO BYAMOUNT\nREPLACE AMOUNT WITH 41 - AMOUNT FOR AMOUNT < 20",
                    {31, 20, 36, 30, 26, 25},
                    "7E |2 6 5 4 1 3 "},
        ReplaceCase{"Next2", "GO 3\nREPLACE NEXT 2 AMOUNT WITH 0", {10, 20, 0, 0, 15, 25}, "4 |1 2 3 4 5 6 "},
        ReplaceCase{"Next0", "REPLACE NEXT 0 AMOUNT WITH 0", {10, 20, 5, 30, 15, 25}, "1 |1 2 3 4 5 6 "},
        ReplaceCase{"Rest", "GO 5\nREPLACE REST AMOUNT WITH 0", {10, 20, 5, 30, 0, 0}, "7E |1 2 3 4 5 6 "},
        ReplaceCase{"Record4", "REPLACE RECORD 4 AMOUNT WITH 1", {10, 20, 5, 1, 15, 25}, "4 |1 2 3 4 5 6 "},
        // FOR alone takes every record, WHILE alone the rest.
        ReplaceCase{"ForAlone", "GO 4\nREPLACE AMOUNT WITH 0 FOR ACTIVE", {0, 20, 0, 0, 15, 0}, "7E |1 2 3 4 5 6 "},
        ReplaceCase{
            "WhileAlone", "GO 2\nREPLACE AMOUNT WITH 0 WHILE AMOUNT > 12", {10, 0, 5, 30, 15, 25}, "3 |1 2 3 4 5 6 "},
        ReplaceCase{"TwoFieldsFor",
                    "REPLACE ALL AMOUNT WITH 7, ACTIVE WITH .T. FOR .NOT. ACTIVE",
                    {10, 7, 5, 30, 7, 25},
                    "7E |1 2 3 4 5 6 "},
        // NEXT counts what the filter lets through, in master order, and
        // stays on the last record it took.
        ReplaceCase{"NextThroughFilter",
                    "SET FILTER TO AMOUNT > 12\nGO TOP\nREPLACE NEXT 2 AMOUNT WITH 1",
                    {10, 1, 5, 1, 15, 25},
                    "4 |5 6 "},
        ReplaceCase{
            "NextInIndexOrder",
            "INDEX ON LASTNAME TO BYNAME\nSEEK \"JONES\"\nREPLACE NEXT 2 LASTNAME WITH \"A\" + LTRIM(STR(RECNO()))",
            {10, 20, 5, 30, 15, 25},
            "1 |1 3 2 4 5 6 "},
        // SET DELETED ON leaves deleted records out of the scope.
        ReplaceCase{"DeletedLeftOut",
                    "GO 2\nDELETE\nSET DELETED ON\nREPLACE ALL AMOUNT WITH 0",
                    {0, 20, 0, 0, 0, 0},
                    "7E |1 3 4 5 6 "}),
    testing_support::NameOfCase());

TEST_F(DataTest, ReplaceScopesParseAroundTheFieldList) {
  struct Case {
    const char* Source;
    const char* Expected;  // R: the AMOUNT of every record, then T
  };
  const Case Cases[] = {
      {"REPLACE AMOUNT WITH 1 NEXT 2", "1 1 5 30 15 25 2 "},
      {"REPLACE NEXT 2 AMOUNT WITH 1 FOR ACTIVE", "1 20 5 30 15 25 2 "},
      {"repl all amount with 2 for amount > 20", "10 20 5 2 15 2 7E "},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
    EXPECT_EQ(RunMain(std::string("USE PEOPLE\n") + Each.Source +
                      "\nP = RECNO()\nGO TOP\nDO WHILE .NOT. EOF()\nR = R + LTRIM(STR(AMOUNT)) + \" \"\nSKIP\nENDDO\n"
                      "IF P <= RECCOUNT()\nGO P\nENDIF\nDO T"),
              Each.Expected);
    EXPECT_EQ(Error, "");
  }
  RunCancelled("USE PEOPLE\nREPLACE AMOUNT WITH 1 LASTNAME WITH \"X\"");
  EXPECT_NE(Error.find("',', FOR, WHILE, NEXT, ALL, REST or end of line expected, not LASTNAME"), std::string::npos)
      << Error;
}

// = and STORE assign the memory variable even where a field has its name;
// M-> says so, and the field is left as it was.
TEST_F(DataTest, AssignmentsToMNameTheMemoryVariable) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const std::string Before = Dir.ReadFile("PEOPLE.DBF");
  struct Case {
    const char* Source;
    const char* Expected;
  };
  const Case Cases[] = {
      {"M->LASTNAME = \"MEM\"\nR = TRIM(LASTNAME) + M->LASTNAME", "SMITHMEM"},
      {"STORE 5 TO M->AMOUNT, X, m->Active\nR = STR(AMOUNT, 2) + STR(M->AMOUNT, 2) + STR(X, 2) + TYPE(\"M->ACTIVE\")",
       "10 5 5N"},
      {"M->COUNTER = 1\nM->COUNTER = M->COUNTER + 1\nR = STR(COUNTER, 1)", "2"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    EXPECT_EQ(RunMain(std::string("USE PEOPLE\n") + Each.Source), Each.Expected);
    EXPECT_EQ(Error, "");
    EXPECT_EQ(Dir.ReadFile("PEOPLE.DBF"), Before);
  }
}

}  // namespace
