// BROWSE on the script backend: the grid as drawn, the moves, the edits
// saved when the cursor leaves a record (the index following), Esc dropping
// them, the deletion mark, new records past the end, and the clauses.
#include <string>
#include <vector>

#include "language/errors.h"
#include "platform/scan_codes.h"
#include "runner/command_runs.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

namespace keys = platform::keys;
using data_fixture::DataTest;

class Browse : public DataTest {
 protected:
  Browse() { data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People()); }

  // Runs the program with the keys in order; gives R.
  std::string RunWithKeys(const std::vector<std::string>& Keys, const std::string& Source) {
    // A key of several characters is typed: text for a cell.
    for (const std::string& Key : Keys)
      if (Key.size() > 1 && Key[0] != '\0')
        Script.Script().Type(Key);
      else
        Script.Script().Press(Key);
    return RunMain(Source);
  }
  std::string Row(int Number) { return Script.Script().RowText(Number); }
};

// In name order: ADAMS (2), BROWN (4), JONES (3), SMITH (1), SMITHERS (5), adams (6).
constexpr const char* ByName = "INDEX ON LASTNAME TO NAMES\n";
// Where BROWSE left the pointer and the record's name, then every name in
// name order, each with its deletion mark.
constexpr const char* Trace =
    "R = LTRIM(STR(RECNO())) + ' ' + TRIM(LASTNAME) + ':'\n"
    "GO TOP\n"
    "DO WHILE .NOT. EOF()\n"
    "  R = R + ' ' + TRIM(LASTNAME) + IIF(DELETED(), '*', '')\n"
    "  SKIP\n"
    "ENDDO\n"
    "R = R + ' ' + LTRIM(STR(RECCOUNT()))\n";

struct KeysCase {
  const char* Name;
  const char* Clauses;
  std::vector<std::string> Keys;
  const char* Expected;
  const char* Setup = "";  // lines before BROWSE
};

class BrowseKeys : public Browse, public ::testing::WithParamInterface<KeysCase> {};

const std::string Ctrl = keys::CtrlW;
const std::string AllNames = " ADAMS BROWN JONES SMITH SMITHERS adams 6";

const KeysCase KeysCases[] = {
    {"LeftAtOnce", "", {keys::Esc}, "2 ADAMS:"},
    {"DownTwice", "", {keys::Down, keys::Down, Ctrl}, "3 JONES:"},
    {"UpAtTopStays", "", {keys::Up, keys::Up, Ctrl}, "2 ADAMS:"},
    {"DownThenUp", "", {keys::Down, keys::Down, keys::Down, keys::Up, Ctrl}, "3 JONES:"},
    {"CtrlPgDnLast", "", {keys::CtrlPageDown, Ctrl}, "6 adams:"},
    {"CtrlPgUpFirst", "", {keys::CtrlPageDown, keys::CtrlPageUp, Ctrl}, "2 ADAMS:"},
    {"PgDnShortPage", "", {keys::PageDown, Ctrl}, "6 adams:"},
    {"PgUpToTop", "", {keys::Down, keys::Down, keys::PageUp, Ctrl}, "2 ADAMS:"},
    {"DownPastEndNoAppend", "NOAPPEND", {keys::CtrlPageDown, keys::Down, Ctrl}, "6 adams:"},
    {"AppendRefused", "", {keys::CtrlPageDown, keys::Down, "N", Ctrl}, "6 adams:"},
    {"TypedSavedOnDown", "", {"Z", keys::Down, keys::Esc}, "6 adams: BROWN JONES SMITH SMITHERS ZDAMS adams 6"},
    {"TypedSavedOnCtrlEnd", "", {"Z", keys::CtrlEnd}, "2 ZDAMS: BROWN JONES SMITH SMITHERS ZDAMS adams 6"},
    {"EscDropsEdit", "", {"Z", keys::Esc}, "2 ADAMS:"},
    {"EscKeepsSavedOnes", "", {"Z", keys::Down, "Q", keys::Esc}, "6 adams: BROWN JONES SMITH SMITHERS ZDAMS adams 6"},
    {"NoModify", "NOMODIFY", {"Z", keys::CtrlU, Ctrl}, "2 ADAMS:"},
    {"CtrlUMarks", "", {keys::Down, keys::CtrlU, Ctrl}, "4 BROWN: ADAMS BROWN* JONES SMITH SMITHERS adams 6"},
    {"CtrlUTwiceUnmarks", "", {keys::CtrlU, keys::CtrlU, Ctrl}, "2 ADAMS:"},
    {"Appended",
     "",
     {keys::CtrlPageDown, keys::Down, "Y", "NEWMAN", Ctrl},
     "7 NEWMAN: ADAMS BROWN JONES NEWMAN SMITH SMITHERS adams 7"},
    {"AppendLeftBlank", "", {keys::CtrlPageDown, keys::Down, "y", keys::Up, Ctrl}, "6 adams:"},
    {"AppendEscaped", "", {keys::CtrlPageDown, keys::Down, "Y", "NEW", keys::Esc}, "6 adams:"},
    {"AppendTwo",
     "",
     {keys::CtrlPageDown, keys::Down, "Y", "AB", keys::Down, "CD", Ctrl},
     "8 CD: AB ADAMS BROWN CD JONES SMITH SMITHERS adams 8"},
    {"TabToFirstName", "", {keys::Tab, "Z", Ctrl}, "2 ADAMS:"},
    {"FieldsOrder",
     "FIELDS FIRSTNAME, LASTNAME",
     {keys::Tab, "Z", Ctrl},
     "2 ZDAMS: BROWN JONES SMITH SMITHERS ZDAMS adams 6"},
    {"RightAtEdgeMoves",
     "FIELDS ACTIVE, LASTNAME",
     {keys::Right, "Z", Ctrl},
     "2 ZDAMS: BROWN JONES SMITH SMITHERS ZDAMS adams 6"},
    {"NoModifyAppends",
     "NOMODIFY",
     {keys::CtrlPageDown, keys::Down, "Y", "NEW", Ctrl},
     "7 NEW: ADAMS BROWN JONES NEW SMITH SMITHERS adams 7"},
    {"BadDateStays", "FIELDS JOINED", {"99", keys::Down, keys::Esc}, "2 ADAMS:"},
    {"UnderFilter",
     "",
     {keys::Down, keys::Down, Ctrl},
     "5 SMITHERS: ADAMS BROWN SMITHERS adams 6",
     "SET FILTER TO AMOUNT > 10\nGO TOP\n"},
    {"FreezeKeepsColumn", "FREEZE FIRSTNAME", {keys::ShiftTab, keys::Home, "Z", Ctrl}, "2 ADAMS:"},
};

TEST_P(BrowseKeys, LeavesTable) {
  const KeysCase& Case = GetParam();
  const std::string Result = RunWithKeys(
      Case.Keys, std::string("USE PEOPLE\n") + ByName + Case.Setup + "BROWSE " + Case.Clauses + "\n" + Trace);
  ASSERT_EQ(Error, "");
  std::string Expected = Case.Expected;
  if (Expected.back() == ':') Expected += AllNames;
  EXPECT_EQ(Result, Expected);
}

INSTANTIATE_TEST_SUITE_P(, BrowseKeys, ::testing::ValuesIn(KeysCases), testing_support::NameOfCase());

// The grid while it waits: headings, rule, a record a row, the status row.
TEST_F(Browse, DrawsGrid) {
  RunWithKeys({keys::Down, keys::CtrlU}, "USE PEOPLE\nBROWSE\n");
  ASSERT_NE(Error.find("waiting for a key"), std::string::npos) << Error;
  EXPECT_EQ(Row(1).substr(0, 44),
            " LASTNAME            \xB3"
            "FIRSTNAME      \xB3"
            "AMOUNT");
  EXPECT_EQ(Row(2).substr(0, 23), std::string(21, '\xC4') + "\xC5\xC4");
  EXPECT_EQ(Row(3).substr(0, 30), " SMITH               \xB3JOHN    ");
  EXPECT_EQ(Row(4).substr(0, 7), "*ADAMS ");
  EXPECT_EQ(Row(9), std::string(80, ' '));
  EXPECT_EQ(Row(25).substr(0, 32), " BROWSE  PEOPLE  Record 2/6  Del");
  // The cursor's cell in the enhanced colour, its neighbour not.
  EXPECT_EQ(Script.Script().AttrAt(4, 2), 0x70);
  EXPECT_EQ(Script.Script().AttrAt(3, 2), 0x07);
  EXPECT_EQ(Script.Script().AttrAt(4, 23), 0x07);
  EXPECT_EQ(Script.Script().CursorRow(), 4);
  EXPECT_EQ(Script.Script().CursorColumn(), 2);
}

// A new row under a full page: the page moves up one to make room for it.
TEST_F(Browse, NewRowUnderFullPage) {
  std::vector<std::vector<values::Value>> Many;
  for (int I = 1; I <= 30; ++I) Many.push_back({data_fixture::C("P" + std::to_string(I))});
  data_fixture::MakeTable("MANY.DBF", {{"NAME", tables::FieldType::Character, 8, 0}}, Many);
  RunWithKeys({keys::CtrlPageDown, keys::Down, "Y"}, "USE MANY\nBROWSE\n");
  EXPECT_EQ(Row(3).substr(0, 5), " P10 ");
  EXPECT_EQ(Row(23).substr(0, 5), " P30 ");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(Row(25).substr(0, 28), " BROWSE  MANY  New record   ");
  EXPECT_EQ(Script.Script().CursorRow(), 24);
  EXPECT_EQ(Script.Script().AttrAt(24, 2), 0x70);
}

// Columns that do not fit scroll sideways to the cursor's.
TEST_F(Browse, ScrollsSideways) {
  using tables::FieldType;
  data_fixture::MakeTable("WIDE.DBF",
                          {{"FIRST", FieldType::Character, 30, 0},
                           {"SECOND", FieldType::Character, 30, 0},
                           {"THIRD", FieldType::Character, 30, 0}},
                          {{data_fixture::C("a"), data_fixture::C("b"), data_fixture::C("c")}});
  RunWithKeys({keys::Tab, keys::Tab}, "USE WIDE\nBROWSE\n");
  EXPECT_EQ(Row(1).substr(0, 8), " SECOND ");
  EXPECT_EQ(Row(1).substr(32, 6), "THIRD ");
  EXPECT_EQ(Row(3).substr(32, 2), "c ");
}

// Back from BROWSE the screen is as it was; the program's own cells stand.
TEST_F(Browse, GivesScreenBack) {
  RunWithKeys({keys::Esc}, "@ 5, 10 SAY 'KEPT'\nUSE PEOPLE\nBROWSE\nWAIT ''\n");
  EXPECT_EQ(Row(6).substr(10, 4), "KEPT");
  EXPECT_EQ(Row(1).substr(0, 9), std::string(9, ' '));
}

TEST_F(Browse, Refusals) {
  RunCancelled("BROWSE\n");
  EXPECT_NE(Error.find("No database is in use"), std::string::npos) << Error;
  RunCancelled("USE PEOPLE\nBROWSE FIELDS NOSUCH\n");
  EXPECT_NE(Error.find("NOSUCH is no field"), std::string::npos) << Error;
  RunCancelled("USE PEOPLE\nBROWSE FIELDS LASTNAME FREEZE AMOUNT\n");
  EXPECT_NE(Error.find("FREEZE AMOUNT"), std::string::npos) << Error;
  runner::Session Batch(runner::RunOptions{.Terminal = false});
  try {
    runner::RunCommand(Batch, language::ParseCommandNow("BROWSE", 1));
    ADD_FAILURE() << "BROWSE ran without a terminal";
  } catch (const language::LanguageError& Refused) {
    EXPECT_EQ(std::string(Refused.what()), "BROWSE needs a terminal");
  }
}

}  // namespace
