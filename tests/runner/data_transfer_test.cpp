// COPY TO, COPY STRUCTURE, APPEND FROM and LIST STRUCTURE: the bytes each
// text type writes, each type read back into an empty copy of the table,
// the CSV header's matching, and the bad inputs that append nothing.
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

// One COPY command with the file it must leave. Bytes is the whole content, so line ends count:
// the CSV cases end their lines with LF, the SDF and DELIMITED ones with CR LF.
struct CopyCase {
  const char* Name;
  const char* Command;  // run with PEOPLE open
  const char* File;
  std::string Bytes;
};

class Copies : public DataTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(Copies, WriteTheFile) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  // What the program leaves in R does not matter here; the test looks at the error text and then
  // at the file on disk.
  RunMain(std::string("USE PEOPLE\n") + GetParam().Command + "\n");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Dir.ReadFile(GetParam().File), GetParam().Bytes);
}

// In Sdf the fields stand at their full widths: SMITH is padded to 20, 10.00 is right-aligned in
// 9, then comes T. In DelimitedWith, WHILE stops at record 4 (30.00), so record 5 is not written
// although its 15.00 is below 25 again. DelimitedBlank starts at record 3 because REST begins at
// the current record.
INSTANTIATE_TEST_SUITE_P(
    , Copies,
    ::testing::Values(
        CopyCase{"Csv", "COPY TO OUT FIELDS LASTNAME, AMOUNT, JOINED, ACTIVE NEXT 2 CSV", "OUT.CSV",
                 "LASTNAME,AMOUNT,JOINED,ACTIVE\nSMITH,10.00,1990-01-05,T\nADAMS,20.00,1985-03-01,F\n"},
        CopyCase{"Sdf", "COPY TO OUT FIELDS LASTNAME, AMOUNT, ACTIVE NEXT 1 TYPE SDF", "OUT.TXT",
                 "SMITH                   10.00T\r\n"},
        CopyCase{"Delimited", "COPY TO OUT DELIMITED FOR AMOUNT > 20", "OUT.TXT",
                 "\"BROWN\",\"CAROL\",30.00,19791130,T\r\n\"adams\",\"zed\",25.00,19880229,T\r\n"},
        CopyCase{"DelimitedWith", "COPY TO OUT.ASC FIELDS FIRSTNAME, AMOUNT DELIMITED WITH | WHILE AMOUNT < 25",
                 "OUT.ASC", "|JOHN|,10.00\r\n|MARY|,20.00\r\n|ALAN|,5.00\r\n"},
        CopyCase{"DelimitedBlank", "GO 3\nCOPY TO OUT FIELDS LASTNAME, JOINED DELIMITED WITH BLANK REST", "OUT.TXT",
                 "JONES 20010704\r\nBROWN 19791130\r\nSMITHERS 19950615\r\nadams 19880229\r\n"},
        CopyCase{"SetFilter", "SET FILTER TO .NOT. ACTIVE\nCOPY TO OUT FIELDS FIRSTNAME CSV", "OUT.CSV",
                 "FIRSTNAME\nMARY\nBOB\n"}),
    testing_support::NameOfCase());

// Each type read back into an empty copy of the table gives its records.
class RoundTrips : public DataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTrips, GiveTheRecords) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  const std::string Type = GetParam();
  // COPY STRUCTURE has to run while PEOPLE is still the open table; USE AGAIN then puts the empty
  // copy in its place, and the append fills that. With an empty Type both commands take their
  // default, a table file.
  RunMain("USE PEOPLE\nCOPY TO OUT " + Type + "\nCOPY STRUCTURE TO AGAIN\nUSE AGAIN\nAPPEND FROM OUT " + Type +
          "\nR = LTRIM(STR(RECCOUNT()))\n");
  EXPECT_EQ(Error, "");
  auto Old = OpenTable("PEOPLE.DBF"), New = OpenTable("AGAIN.DBF");
  // The loop below reads both tables by the same record number, so a differing count has to stop
  // the test here.
  ASSERT_EQ(New->RecordCount(), Old->RecordCount());
  // Whole records are compared as bytes, so the padding of names and the layout of numbers and
  // dates must come back too, not just the values.
  for (std::uint32_t I = 1; I <= Old->RecordCount(); ++I)
    EXPECT_EQ(New->ReadRecord(I).Bytes, Old->ReadRecord(I).Bytes) << Type << " record " << I;
}

// DELIMITED WITH BLANK puts no quotes round text and only a blank between fields, so its round
// trip relies on names in the table that have no blank inside.
INSTANTIATE_TEST_SUITE_P(, RoundTrips, ::testing::Values("", "SDF", "DELIMITED", "CSV", "DELIMITED WITH BLANK"),
                         [](const auto& Info) {
                           // GoogleTest refuses an empty test name or one with spaces, so
                           // "DELIMITED WITH BLANK" becomes DELIMITED_WITH_BLANK and the empty
                           // type becomes Dbf.
                           std::string Name = Info.param;
                           for (char& Ch : Name)
                             if (Ch == ' ') Ch = '_';
                           return Name.empty() ? std::string("Dbf") : Name;
                         });

struct AppendCase {
  const char* Name;
  std::string Csv;      // FROM.CSV
  const char* Command;  // with PEOPLE open, emptied
  const char* Result;   // R after the command
};

class Appends : public DataTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(Appends, FillTheFields) {
  // The table starts with no records, so the walk below sees nothing but what the append added.
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), {});
  Dir.WriteFile("FROM.CSV", GetParam().Csv);
  // Each record becomes LASTNAME/FIRSTNAME/AMOUNT/JOINED/ACTIVE and a blank. A blank date trims to
  // nothing, so a row holding just ADAMS reads "ADAMS//0.00//F ".
  EXPECT_EQ(RunMain(std::string("USE PEOPLE\n") + GetParam().Command +
                    "\nGO TOP\nDO WHILE .NOT. EOF()\n"
                    "R = R + TRIM(LASTNAME) + \"/\" + TRIM(FIRSTNAME) + \"/\" + LTRIM(STR(AMOUNT, 9, 2)) + \"/\" + "
                    "TRIM(DTOS(JOINED)) + \"/\" + IIF(ACTIVE, \"T\", \"F\") + \" \"\nSKIP\nENDDO\n"),
            GetParam().Result);
  EXPECT_EQ(Error, "");
}

// In HeaderNames "last name" turns into LAST_NAME, which is no field of the table, so SMITH is
// dropped and LASTNAME stays blank. FieldsList drops A in the same way, because LASTNAME is not in
// its list. Accented goes from UTF-8 to code page 437, where the two bytes C3 BC become the single
// byte 81.
INSTANTIATE_TEST_SUITE_P(
    , Appends,
    ::testing::Values(
        // Names upper-cased, other characters to _, cut to 10; a byte-order mark skipped.
        AppendCase{"HeaderNames", "\xEF\xBB\xBFlast name,Amount,FIRSTNAME\r\nSMITH,12.5,Jo\r\n", "APPEND FROM FROM CSV",
                   "/Jo/12.50//F "},
        AppendCase{"Matched", "Lastname,Firstname,amount,joined,active\nSMITH,Jo,12.5,2023-02-28,Y\nADAMS,,,,\n",
                   "APPEND FROM FROM CSV", "SMITH/Jo/12.50/20230228/T ADAMS//0.00//F "},
        AppendCase{"QuotesAndCommas", "LASTNAME,FIRSTNAME\n\"O\"\"Hara, Jr\",\"a\nb\"\n", "APPEND FROM FROM CSV",
                   "O\"Hara, Jr/a\nb/0.00//F "},
        AppendCase{"ForOnIncoming", "LASTNAME,AMOUNT\nA,1\nB,2\nC,3\n", "APPEND FROM FROM CSV FOR AMOUNT >= 2",
                   "B//2.00//F C//3.00//F "},
        AppendCase{"FieldsList", "LASTNAME,AMOUNT\nA,1\n", "APPEND FROM FROM FIELDS AMOUNT CSV", "//1.00//F "},
        AppendCase{"Accented", "LASTNAME\nM\xC3\xBCller\n", "APPEND FROM FROM CSV", "M\x81ller//0.00//F "}),
    testing_support::NameOfCase());

// An input that must be refused, with the place and reason the message has to give.
struct BadCase {
  const char* Name;
  std::string Csv;
  const char* Message;  // after "APPEND FROM BAD.CSV, "
};

class BadInputs : public DataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInputs, AppendNothing) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunMain("USE PEOPLE\nINDEX ON LASTNAME TO PEOPLE\n");
  // Both files are read after the run that builds the index and before the failing one, so they
  // are the state that the refused append must leave byte for byte.
  const std::string Table = Dir.ReadFile("PEOPLE.DBF"), Index = Dir.ReadFile("PEOPLE.NDX");
  Dir.WriteFile("BAD.CSV", GetParam().Csv);
  RunCancelled("USE PEOPLE INDEX PEOPLE\nAPPEND FROM BAD CSV\n");
  // The message is searched for inside Error, since the text there also says where in the program
  // the error arose.
  EXPECT_NE(Error.find(std::string("APPEND FROM BAD.CSV, ") + GetParam().Message), std::string::npos) << Error;
  EXPECT_EQ(Dir.ReadFile("PEOPLE.DBF"), Table);
  EXPECT_EQ(Dir.ReadFile("PEOPLE.NDX"), Index);
}

// ShortRow, UnclosedQuote and others have a good row or header before the bad spot, and even that
// row must not stay in the table. A wrong column count is reported at the first missing or surplus
// column, an open quote where it begins. TooWide needs 1234567.50, ten characters for a width of
// 9. In TwoOnOneField the second column becomes LAST_NAME, so only 1 and 3 collide. NotText passes
// its length because a plain literal would end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    , BadInputs,
    ::testing::Values(
        BadCase{"ShortRow", "LASTNAME,AMOUNT\nA,1\nB\n", "line 3, column 2: 1 columns where the header has 2"},
        BadCase{"LongRow", "LASTNAME,AMOUNT\nA,1,2\n", "line 2, column 3: 3 columns where the header has 2"},
        BadCase{"UnclosedQuote", "LASTNAME,AMOUNT\nA,1\n\"B,2\n", "line 3, column 1: a quote that is never closed"},
        BadCase{"TooLong", "LASTNAME\nABCDEFGHIJKLMNOPQRSTU\n",
                "line 2, column 1 (LASTNAME): text longer than the field's 20 characters"},
        BadCase{"TooWide", "AMOUNT\n1234567.5\n", "line 2, column 1 (AMOUNT): a number wider than the field"},
        BadCase{"NotANumber", "LASTNAME,AMOUNT\nA,NA\n", "line 2, column 2 (AMOUNT): not a number: NA"},
        BadCase{"NoSuchDate", "JOINED\n2023-02-30\n", "line 2, column 1 (JOINED): no such date: 2023-02-30"},
        BadCase{"NotInCodePage", "LASTNAME\nA\xE2\x82\xAC\n",
                "line 2, column 1: a character code page 437 cannot hold: U+20AC"},
        BadCase{"NotText", std::string("LASTNAME\n\x89PNG\r\n\x1a\n\0\0", 18), "line 2, column 1: not text"},
        BadCase{"TwoOnOneField", "LastName,LAST-NAME,lastname\nA,B,C\n",
                "line 1, column 3: the columns 1 and 3 both fill the field LASTNAME"}),
    testing_support::NameOfCase());

// SAFETY ON asks before a file is replaced; N keeps it, Y replaces it.
TEST_F(DataTest, CopyAsksBeforeReplacing) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  Dir.WriteFile("OUT.CSV", "old");
  // The answer is queued before the run, because the question comes up while the program is
  // running.
  Script.Script().Type("N");
  RunMain("USE PEOPLE\nCOPY TO OUT CSV\n");
  EXPECT_EQ(Dir.ReadFile("OUT.CSV"), "old");
  Script.Script().Type("Y");
  RunMain("USE PEOPLE\nCOPY TO OUT FIELDS FIRSTNAME NEXT 1 CSV\n");
  EXPECT_EQ(Dir.ReadFile("OUT.CSV"), "FIRSTNAME\nJOHN\n");
  // No key is queued for this run: with SAFETY OFF the file must be replaced without a question.
  RunMain("SET SAFETY OFF\nUSE PEOPLE\nCOPY TO OUT FIELDS LASTNAME NEXT 1 CSV\n");
  EXPECT_EQ(Dir.ReadFile("OUT.CSV"), "LASTNAME\nSMITH\n");
  EXPECT_EQ(Error, "");
}

// The indexes follow an append: SEEK finds the new records.
TEST_F(DataTest, AppendFromKeepsTheIndex) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  Dir.WriteFile("NEW.CSV", "LASTNAME\nAARON\nZORN\n");
  // The table has six records, so AARON becomes 7 and ZORN 8. SEEK gives "8F", GO TOP in index
  // order gives "AARON", and after closing and reopening the files SEEK gives "7", which shows
  // that the index on disk was updated as well.
  EXPECT_EQ(RunMain("USE PEOPLE\nINDEX ON LASTNAME TO PEOPLE\nAPPEND FROM NEW CSV\nSEEK \"ZORN\"\n"
                    "R = LTRIM(STR(RECNO())) + IIF(FOUND(), \"F\", \"\")\nGO TOP\nR = R + TRIM(LASTNAME)\n"
                    "CLOSE DATA\nUSE PEOPLE INDEX PEOPLE\nSEEK \"AARON\"\nR = R + LTRIM(STR(RECNO()))\n"),
            "8FAARON7");
  EXPECT_EQ(Error, "");
}

TEST_F(DataTest, ListStructure) {
  data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  // CLEAR puts the listing at a known place on the screen, which the row numbers below depend on.
  RunMain("USE PEOPLE\nCLEAR\nLIST STRUCTURE\n");
  EXPECT_EQ(Error, "");
  // The field widths add up to 20 + 15 + 9 + 8 + 1 = 53; the total is 54 because each record also
  // has one byte for its deletion mark.
  const std::vector<std::string> Rows = {
      "Structure for database: PEOPLE.DBF",
      "Number of data records:          6",
      "",
      "Field  Field Name  Type       Width    Dec",
      "    1  LASTNAME    Character     20",
      "    2  FIRSTNAME   Character     15",
      "    3  AMOUNT      Numeric        9      2",
      "    4  JOINED      Date           8",
      "    5  ACTIVE      Logical        1",
      "** Total **                      54",
  };
  for (size_t I = 0; I < Rows.size(); ++I) {
    if (Rows[I].empty()) continue;  // the date of last update is today's
    std::string Want = Rows[I];
    // Padding to the full 80 columns makes the comparison also prove that nothing else stands to
    // the right of the text.
    Want.resize(80, ' ');
    // RowText counts rows from 1 and the listing begins one row below the top, so Rows[0] is found
    // at row 2.
    EXPECT_EQ(Script.Script().RowText(static_cast<int>(I) + 2), Want) << "row " << I + 1;
  }
}

}  // namespace
