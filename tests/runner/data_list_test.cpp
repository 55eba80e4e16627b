// LIST and DISPLAY on the screen, COUNT, LOCATE and CONTINUE, and the file
// functions and commands: the lines drawn, the pointer left, what is found.
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

std::string Pad(std::string Text, size_t Width) {
  Text.resize(Width, ' ');
  return Text;
}

// A person's fields as LIST shows them: each at its width, joined by one blank.
std::string Fields(const std::string& Last, const std::string& First, const std::string& Amount,
                   const std::string& Joined, const std::string& Active) {
  return Pad(Last, 20) + " " + Pad(First, 15) + " " + Amount + " " + Joined + " " + Active;
}

struct ListCase {
  const char* Name;
  const char* Source;             // run after CLEAR with PEOPLE open
  std::vector<std::string> Rows;  // screen rows 1, 2, ... (cut or padded to 80)
  const char* Trace;              // T after the command
};

class Lists : public DataTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Lists, DrawRowsAndLeaveThePointer) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const ListCase& Case = GetParam();
  EXPECT_EQ(RunMain(std::string("SET HEADINGS OFF\nUSE PEOPLE\nCLEAR\n") + Case.Source + "\nDO T\n"), Case.Trace);
  EXPECT_EQ(Error, "");
  for (size_t I = 0; I < Case.Rows.size(); ++I)
    EXPECT_EQ(Script.Script().RowText(static_cast<int>(I) + 2), Pad(Case.Rows[I], 80)) << "row " << I + 1;
  EXPECT_EQ(Script.Script().RowText(static_cast<int>(Case.Rows.size()) + 2), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    , Lists,
    ::testing::Values(
        // Every field, the record number first.
        ListCase{"AllFieldsNext2",
                 "LIST NEXT 2",
                 {"      1 " + Fields("SMITH", "JOHN", "    10.00", "01/05/90", ".T."),
                  "      2 " + Fields("ADAMS", "MARY", "    20.00", "03/01/85", ".F.")},
                 "2 "},
        ListCase{"ExpressionsFor",
                 "LIST OFF TRIM(FIRSTNAME) + \"!\", LASTNAME FOR ACTIVE",
                 {"JOHN! " + Pad("SMITH", 20), "ALAN! " + Pad("JONES", 20), "CAROL! " + Pad("BROWN", 20),
                  "zed! " + Pad("adams", 20)},
                 "7E "},
        // With headings each column is as wide as the wider of its heading and its value.
        ListCase{"HeadingsWidths",
                 "SET HEADINGS ON\nGO 3\nLIST NEXT 1 LASTNAME, ACTIVE, UPPER(FIRSTNAME)",
                 {"Record# LASTNAME             ACTIVE UPPER(FIRSTNAME)",
                  "      3 " + Pad("JONES", 20) + " .T.    " + Pad("ALAN", 16)},
                 "3 "},
        // A number's heading stands at the right of its column, over its digits.
        ListCase{"NumberHeadingsRight",
                 "SET HEADINGS ON\nGO 3\nLIST OFF NEXT 2 AMOUNT, AMOUNT * 2, LASTNAME",
                 {"   AMOUNT      AMOUNT*2 LASTNAME", "     5.00         10.00 " + Pad("JONES", 20),
                  "    30.00         60.00 " + Pad("BROWN", 20)},
                 "4 "},
        // A heading writes the operators back as the dialect spells them, # as <> and ^ as **.
        ListCase{"HeadingOperators",
                 "SET HEADINGS ON\nGO 3\nLIST OFF NEXT 1 .NOT. ACTIVE .OR. AMOUNT # 5, -AMOUNT ^ 2",
                 {".NOT. ACTIVE .OR. AMOUNT<>5 -AMOUNT**2", Pad(".F.", 27) + "         25"},
                 "3 "},
        // In index order from the current record; NEXT stays on the last one listed.
        ListCase{"IndexOrderNext",
                 "INDEX ON LASTNAME TO BYNAME\nSEEK \"JONES\"\nLIST OFF NEXT 3 LASTNAME",
                 {Pad("JONES", 20), Pad("SMITH", 20), Pad("SMITHERS", 20)},
                 "5 "},
        // NEXT counts only what the filter lets through; running out leaves EOF.
        ListCase{"NextThroughFilter",
                 "SET FILTER TO AMOUNT >= 15\nGO TOP\nLIST OFF NEXT 2 LASTNAME\nLIST OFF NEXT 9 LASTNAME",
                 {Pad("ADAMS", 20), Pad("BROWN", 20), Pad("BROWN", 20), Pad("SMITHERS", 20), Pad("adams", 20)},
                 "7E "},
        // A line wider than the window wraps onto the next row.
        ListCase{"LongLineWraps",
                 "LIST OFF NEXT 1 REPLICATE(\"X\", 100)",
                 {std::string(80, 'X'), std::string(20, 'X')},
                 "1 "},
        ListCase{"DisplayOne", "GO 5\nDISPLAY LASTNAME", {"      5 " + Pad("SMITHERS", 20)}, "5 "},
        ListCase{"DisplayAtEnd", "GO BOTTOM\nSKIP\nDISPLAY LASTNAME", {}, "7E "},
        ListCase{"RestWhile", "GO 4\nLIST REST OFF LASTNAME WHILE AMOUNT > 20", {Pad("BROWN", 20)}, "5 "},
        ListCase{"ConsoleOff", "SET CONSOLE OFF\nLIST\nSET CONSOLE ON", {}, "7E "},
        ListCase{"DeletedLeftOut",
                 "GO 2\nDELETE\nSET DELETED ON\nLIST OFF NEXT 2 LASTNAME",
                 {Pad("JONES", 20), Pad("BROWN", 20)},
                 "4 "}),
    testing_support::NameOfCase());

// A numeric field narrower than its name: the numbers move right under the
// heading's end instead of starting under its first letter.
TEST_F(DataTest, NarrowNumbersLineUpUnderTheirHeadings) {
  data_fixture::MakeTable(
      "ITEMS.DBF", {{"NAME", tables::FieldType::Character, 4, 0}, {"QUANTITY", tables::FieldType::Numeric, 3, 0}},
      {{data_fixture::C("NUTS"), data_fixture::N(5)}, {data_fixture::C("BOLT"), data_fixture::N(120)}});
  RunMain("USE ITEMS\nCLEAR\nLIST\nDISPLAY QUANTITY, NAME");
  EXPECT_EQ(Error, "");
  const char* Rows[] = {"Record# NAME QUANTITY", "      1 NUTS        5", "      2 BOLT      120",
                        "Record# QUANTITY NAME", "      3 "};
  for (int I = 0; I < 4; ++I) EXPECT_EQ(Script.Script().RowText(I + 2), Pad(Rows[I], 80)) << "row " << I + 1;
}

TEST_F(DataTest, ListToPrintGoesToThePrinterToo) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunMain("SET HEADINGS OFF\nUSE PEOPLE\nLIST OFF NEXT 2 LASTNAME TO PRINT\n");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), Pad("SMITH", 20) + "\n" + Pad("ADAMS", 20) + "\n\f");
}

TEST_F(DataTest, CountLocateAndContinue) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  struct Case {
    const char* Source;
    const char* Expected;
  };
  const Case Cases[] = {
      {"USE PEOPLE\nCOUNT TO K\nR = STR(K, 1)\nDO T", "67E "},
      {"USE PEOPLE\nSET FILTER TO ACTIVE\nCOUNT FOR AMOUNT > 9 TO K\nR = STR(K, 1)", "3"},
      {"USE PEOPLE\nGO 3\nCOUNT NEXT 3 TO K\nR = STR(K, 1)\nDO T", "35 "},
      {"USE PEOPLE\nLOCATE FOR AMOUNT > 12\nDO T\nCONTINUE\nDO T\nCONTINUE\nDO T\nCONTINUE\nDO T\nCONTINUE\nDO T",
       "2F 4F 5F 6F 7E "},
      {"USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nLOCATE FOR \"SMITH\" $ LASTNAME\nDO T\nCONTINUE\nDO T\nSKIP\nDO T",
       "1F 5F 6 "},
      {"USE PEOPLE\nLOCATE FOR AMOUNT > 100\nDO T", "7E "},
      // SET DELETED ON: a deleted record is neither counted nor found.
      {"USE PEOPLE\nGO 2\nDELETE\nSET DELETED ON\nCOUNT TO K\nR = STR(K, 1)", "5"},
      {"USE PEOPLE\nGO 4\nDELETE\nSET DELETED ON\nLOCATE FOR AMOUNT > 25\nDO T", "7E "},
      {"USE PEOPLE\nGO 4\nDELETE\nLOCATE FOR AMOUNT > 25\nDO T", "4F "},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    EXPECT_EQ(RunMain(Each.Source), Each.Expected);
    EXPECT_EQ(Error, "");
  }
  RunCancelled("USE PEOPLE\nCONTINUE");
  EXPECT_NE(Error.find("CONTINUE without LOCATE"), std::string::npos) << Error;
}

// FILE() and ERASE find files by the lookup rule; ERASE removes the file
// under its own name; DISKSPACE() is a number of bytes.
TEST_F(DataTest, FilesByTheLookupRule) {
  Dir.WriteFile("tempind.ndx", "x");
  EXPECT_EQ(RunMain("R = IIF(FILE(\"TEMPIND.NDX\"), \"y\", \"n\")\nERASE TEMPIND.NDX\n"
                    "R = R + IIF(FILE(\"TEMPIND.NDX\"), \"y\", \"n\") + IIF(DISKSPACE() > 0, \"d\", \"-\")"),
            "ynd");
  EXPECT_FALSE(Dir.Exists("tempind.ndx"));
}

}  // namespace

namespace {

using data_fixture::DataTest;

// MANY: 50 records, NAME "R01" to "R50".
void MakeMany() {
  std::vector<std::vector<values::Value>> Rows;
  for (int I = 1; I <= 50; ++I)
    Rows.push_back(
        {data_fixture::C(std::string("R") + static_cast<char>('0' + I / 10) + static_cast<char>('0' + I % 10))});
  data_fixture::MakeTable("MANY.DBF", {{"NAME", tables::FieldType::Character, 3, 0}}, Rows);
}

struct PauseCase {
  const char* Name;
  const char* Source;  // run with MANY open after CLEAR, headings off, no key typed
  bool Pauses;         // whether it stops for a key
};

class Pauses : public DataTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pauses, ComeWhenTheWindowIsFull) {
  MakeMany();
  RunMain(std::string("SET HEADINGS OFF\nUSE MANY\nCLEAR\n") + GetParam().Source);
  if (GetParam().Pauses)
    EXPECT_EQ(Error.rfind("waiting for a key: ", 0), 0u) << Error;
  else
    EXPECT_EQ(Error, "");
  bool Prompted = false;
  for (int Row = 1; Row <= 25; ++Row)
    Prompted = Prompted || Script.Script().RowText(Row).find("Press any key to continue...") != std::string::npos;
  EXPECT_EQ(Prompted, GetParam().Pauses);
}

INSTANTIATE_TEST_SUITE_P(
    , Pauses,
    ::testing::Values(
        // 24 lines fill the screen with the prompt's row; the 25th waits.
        PauseCase{"Next24Fits", "DISPLAY NEXT 24 OFF NAME", false},
        PauseCase{"Next25Waits", "DISPLAY NEXT 25 OFF NAME", true}, PauseCase{"DisplayAllWaits", "DISPLAY ALL", true},
        PauseCase{"ForPast20Waits", "DISPLAY OFF NAME FOR RECNO() > 20", true},
        PauseCase{"ForPast26Fits", "DISPLAY OFF NAME FOR RECNO() > 26", false},
        PauseCase{"RestFrom30Fits", "GO 30\nDISPLAY REST OFF NAME", false},
        PauseCase{"RestFrom26Waits", "GO 26\nDISPLAY REST OFF NAME", true},
        // The heading is a line of the screen too.
        PauseCase{"HeadingNext23Fits", "SET HEADINGS ON\nDISPLAY NEXT 23 OFF NAME", false},
        PauseCase{"HeadingNext24Waits", "SET HEADINGS ON\nDISPLAY NEXT 24 OFF NAME", true},
        // A line that wraps takes its rows.
        PauseCase{"Wrapped12Fit", "DISPLAY NEXT 12 OFF NAME + SPACE(97)", false},
        PauseCase{"Wrapped13Wait", "DISPLAY NEXT 13 OFF NAME + SPACE(97)", true},
        // A window's height counts.
        PauseCase{"Window9Fit", "WSET WINDOW W TO 5,5,14,70\nWSELECT 1\nWUSE W\nDISPLAY NEXT 9 OFF NAME", false},
        PauseCase{"Window10Wait", "WSET WINDOW W TO 5,5,14,70\nWSELECT 1\nWUSE W\nDISPLAY NEXT 10 OFF NAME", true},
        // LIST runs on; nothing shown, nothing to read.
        PauseCase{"ListRunsOn", "LIST", false}, PauseCase{"DisplayOneRecord", "DISPLAY", false},
        PauseCase{"ConsoleOffRunsOn", "SET CONSOLE OFF\nDISPLAY ALL\nSET CONSOLE ON", false}),
    testing_support::NameOfCase());

// Each pause takes one key and the listing goes on below the prompt; the
// pointer ends where the scope leaves it.
TEST_F(DataTest, EachPauseTakesOneKey) {
  MakeMany();
  Script.Script().Type("x").Type("y");
  EXPECT_EQ(RunMain("SET HEADINGS OFF\nUSE MANY\nCLEAR\nDISPLAY ALL OFF NAME\nDO T"), "51E ");
  EXPECT_EQ(Error, "");
  // After the second pause R49 and R50 came below its prompt.
  EXPECT_EQ(Script.Script().RowText(23), Pad("Press any key to continue...", 80));
  EXPECT_EQ(Script.Script().RowText(24), Pad("R49", 80));
  EXPECT_EQ(Script.Script().RowText(25), Pad("R50", 80));
  EXPECT_EQ(Script.Script().RowText(22), Pad("R48", 80));
}

}  // namespace
