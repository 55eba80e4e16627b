// A name in an expression is looked up once and its finding kept in the
// expression: the same parsed line, worked out again after whatever changes
// what the name means, must find what a fresh search would. Each case runs
// one line (in SHOW.PRG, or in a loop) across such a change.
#include "tests/runner/data_fixture.h"

namespace {

using data_fixture::C;
using data_fixture::DataTest;
using data_fixture::N;

struct BindingCase {
  const char* Name;
  const char* Main;      // MAIN.PRG's lines after R = ""
  const char* Show;      // SHOW.PRG, the line worked out again and again
  const char* Keys;      // the answers to error dialogues (I: Ignore)
  const char* Expected;  // R
};

class Bindings : public DataTest {
 protected:
  void SetUp() override {
    // The same names at other places and of other types, and one missing.
    data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
    using tables::FieldType;
    data_fixture::MakeTable("ORDERS.DBF",
                            {{"AMOUNT", FieldType::Character, 6, 0},
                             {"ITEM", FieldType::Character, 8, 0},
                             {"LASTNAME", FieldType::Character, 10, 0}},
                            {{C("BIG"), C("PEN"), C("ORDERER")}});
    data_fixture::MakeTable("ITEMS.DBF", {{"ITEM", FieldType::Character, 8, 0}}, {{C("INK")}});
    Dir.WriteFile("HIDE.PRG", "PRIVATE X\r\nX = \"h\"\r\nDO SHOW\r\n");
    Dir.WriteFile("MAKE.PRG", "X = \"m\"\r\nDO SHOW\r\n");
  }
};

constexpr const char* ShowLastname = "R = R + TRIM(LASTNAME) + \" \"";
constexpr const char* ShowX = "R = R + X";

const BindingCase Cases[] = {
    // The field at another place in another table, then none: the variable.
    {"UseOfAnotherTable",
     "LASTNAME = \"MEM\"\nUSE PEOPLE\nDO SHOW\nUSE ORDERS\nDO SHOW\n"
     "USE ITEMS\nDO SHOW\nUSE\nDO SHOW\nUSE ORDERS\nDO SHOW",
     ShowLastname, "", "SMITH ORDERER MEM MEM ORDERER "},
    // A field of another type by the same name: AMOUNT is N in PEOPLE, C in ORDERS.
    {"TheFieldsTypeFollows", "USE PEOPLE\nDO SHOW\nUSE ORDERS\nDO SHOW\nUSE PEOPLE\nDO SHOW",
     "R = R + TYPE(\"AMOUNT\") + IIF(TYPE(\"AMOUNT\") = \"N\", STR(AMOUNT, 3), AMOUNT)", "", "N 10CBIG   N 10"},
    // The field is seen on each record, not the value of the first.
    {"EachRecordsValue", "USE PEOPLE\nDO WHILE .NOT. EOF()\nDO SHOW\nSKIP\nENDDO", ShowLastname, "",
     "SMITH ADAMS JONES BROWN SMITHERS adams "},
    // A variable the table's field hid, seen once the table is closed.
    {"FieldBeforeVariable",
     "LASTNAME = \"MEM\"\nUSE PEOPLE\nN = 0\nDO WHILE N < 2\n"
     "N = N + 1\nR = R + TRIM(LASTNAME) + TRIM(M->LASTNAME)\nUSE\nENDDO",
     ShowX, "", "SMITHMEMMEMMEM"},
    // Not found (Ignore), then made: the next look finds it.
    {"AVariableMadeAfterTheFirstUse", "DO SHOW\nX = \"a\"\nDO SHOW", ShowX, "I", "a"},
    {"MadeInTheSameLoop",
     "N = 0\nDO WHILE N < 3\nN = N + 1\nIF N = 2\nX = \"b\"\nENDIF\n"
     "R = R + IIF(N > 1, X, \"-\") + X\nENDDO",
     ShowX, "I", "bbbb"},
    // A value assigned is the value seen, with no new variable made.
    {"AssignedValues", "X = \"1\"\nDO WHILE LEN(R) < 3\nR = R + X\nX = X + \"1\"\nENDDO", ShowX, "", "111"},
    {"Release", "X = \"a\"\nDO SHOW\nRELEASE X\nDO SHOW\nX = \"b\"\nDO SHOW", ShowX, "I", "ab"},
    {"ReleaseAll", "X = \"a\"\nDO SHOW\nRELEASE ALL\nX = \"b\"\nDO SHOW", ShowX, "", "ab"},
    {"ClearAllClosesAndReleases",
     "LASTNAME = \"MEM\"\nUSE PEOPLE\nDO SHOW\nCLEAR ALL\nPUBLIC R\nR = \"\"\n"
     "LASTNAME = \"NEW\"\nDO SHOW",
     ShowLastname, "", "NEW "},
    // PRIVATE hides the caller's variable until its program returns.
    {"PrivateHides", "X = \"1\"\nDO SHOW\nDO HIDE\nDO SHOW", ShowX, "", "1h1"},
    // A variable the called program makes is its own and goes when it returns.
    {"MadeByACalledProgram", "DO MAKE\nDO SHOW\nX = \"2\"\nDO SHOW", ShowX, "I", "m2"},
    // PRIVATE with no value yet: not found (Ignore), then assigned in
    // the same program, seen at once.
    {"PrivateThenAssigned", "PRIVATE X\nDO WHILE LEN(R) < 2\nR = R + X\nX = \"2\"\nENDDO", ShowX, "I", "22"},
    {"PublicMadeLater", "DO SHOW\nPUBLIC X\nX = \"p\"\nDO SHOW", ShowX, "I", "p"},
    // M-> is the variable only, whatever the table holds.
    {"MemoryPrefix", "LASTNAME = \"MEM\"\nDO SHOW\nUSE PEOPLE\nDO SHOW\nUSE\nDO SHOW", "R = R + M->LASTNAME", "",
     "MEMMEMMEM"},
    // An alias names the table open under it, and only that one.
    {"AliasPrefix", "USE PEOPLE\nDO SHOW\nUSE ORDERS\nDO SHOW\nUSE PEOPLE\nDO SHOW",
     "R = R + IIF(TYPE(\"ORDERS->ITEM\") = \"C\", ORDERS->ITEM, \"none \")", "", "none PEN     none "},
    {"AliasOfAClosedTable", "USE ORDERS\nDO SHOW\nUSE PEOPLE\nDO SHOW", "R = R + ORDERS->ITEM", "I", "PEN     "},
    // A macro's line is read again each time: the name it names now.
    {"Macro",
     "USE PEOPLE\nF = \"LASTNAME\"\nDO SHOW\nF = \"FIRSTNAME\"\nDO SHOW\nF = \"X\"\n"
     "X = \"var\"\nDO SHOW",
     "R = R + TRIM(&F)", "", "SMITHJOHNvar"},
};

TEST_F(Bindings, FollowWhatTheNameMeansNow) {
  for (const BindingCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Dir.WriteFile("SHOW.PRG", std::string(Case.Show) + "\r\n");
    Script.Script().Type(Case.Keys);
    EXPECT_EQ(RunMain(Case.Main), Case.Expected);
    EXPECT_EQ(Error, "");
  }
}

}  // namespace
