// Tables other programs write: wide numbers and F fields, the dBASE IV and
// FoxPro versions, their memo files, code pages by byte 29 and by a .CPG
// file. Each opens, changes and reads back in dbfread, or is refused saying
// why, its bytes untouched.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tables/code_page.h"
#include "tables/table_errors.h"
#include "tests/support/raw_table.h"
#include "tests/tables/interop.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;
using testing_support::RawField;
using testing_support::RawTable;
using testing_support::RawTableBytes;
using values::Value;

namespace {

// dbfread's reading of a table, one line a record (interop.py dump).
std::string DbfreadLines(const std::string& Name, const std::string& Encoding) {
  std::string Output;
  EXPECT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "dump", Name, Encoding}, Output), 0);
  return Output;
}

// Record Number's bytes but for one field's.
std::string BytesBesides(const Table& T, const Record& R, int Field) {
  const FieldDescriptor& F = T.Fields()[static_cast<std::size_t>(Field)];
  std::string Bytes = R.Bytes;
  Bytes.erase(static_cast<std::size_t>(F.Offset), static_cast<std::size_t>(F.Length));
  return Bytes;
}

const char* const Length1 = "   1.2345678901234567890";
const char* const Area1 = "       -12345678.1234567890000000";
const char* const Rate1 = " 1.5000000000000e+03";

RawTable RoadsTable() {
  RawTable Roads;
  Roads.Fields = {{"NAME", 'C', 8}, {"LENGTH", 'N', 24, 15}, {"AREA", 'N', 33, 16}, {"RATE", 'F', 20, 5}};
  Roads.Records = {
      std::string(" Road A  ") + Length1 + Area1 + Rate1,
      std::string(" Road B  ") + "                       7" + std::string(33, ' ') + "                 .25"};
  return Roads;
}

}  // namespace

TEST(ForeignTables, WideNumbersAndFFieldsKeepTheirDigits) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("ROADS.DBF");
  WriteWholeFile(Name, RawTableBytes(RoadsTable()));
  {
    auto T = Table::Open(Name);
    ASSERT_EQ(T->Fields().size(), 4u);
    EXPECT_EQ(T->Fields()[3].Type, FieldType::Numeric);
    Record R = T->ReadRecord(1);
    EXPECT_DOUBLE_EQ(T->FieldValue(R, 1).Number, 1.2345678901234567);
    EXPECT_EQ(T->FieldValue(R, 1).Decimals, 15);
    EXPECT_DOUBLE_EQ(T->FieldValue(R, 2).Number, -12345678.123456789);
    EXPECT_DOUBLE_EQ(T->FieldValue(R, 3).Number, 1500);
    // Another field changed, and every number written back as it was read:
    // the numbers keep every digit and the F field its exponent.
    const std::string Before = BytesBesides(*T, R, 0);
    T->SetFieldValue(R, 0, Value::Character("Road C"));
    for (int Field = 1; Field <= 3; ++Field) T->SetFieldValue(R, Field, T->FieldValue(R, Field));
    T->WriteRecord(1, R);
    EXPECT_EQ(BytesBesides(*T, T->ReadRecord(1), 0), Before);
    Record Second = T->ReadRecord(2);
    T->SetFieldValue(Second, 1, Value::Numeric(-2.5));
    T->SetFieldValue(Second, 2, Value::Numeric(123456.25));
    T->WriteRecord(2, Second);
  }
  // A number too wide for its field is refused naming it, and nothing is written.
  const std::string Saved = ReadWholeFile(Name);
  {
    auto T = Table::Open(Name);
    Record R = T->ReadRecord(1);
    try {
      T->SetFieldValue(R, 1, Value::Numeric(123456789012.5));
      ADD_FAILURE() << "stored";
    } catch (const ValueDoesNotFit& Refused) {
      EXPECT_NE(Refused.Problem.find("the field LENGTH (N 24,15)"), std::string::npos) << Refused.Problem;
    }
    T->WriteRecord(1, R);
  }
  EXPECT_EQ(ReadWholeFile(Name).substr(32), Saved.substr(32));
  EXPECT_EQ(DbfreadLines(Name, "cp437"),
            "R|Road C|1.2345678901234567|-12345678.12345679|1500.0\n"
            "R|Road B|-2.5|123456.25|0.25\n");
}

namespace {

struct MappingCase {
  const char* Name;
  RawTable Table;
  const char* Problem;  // empty: the table opens
  const char* Cpg = nullptr;
};

RawTable OneField(unsigned char Version, char Type = 'C', int Length = 4, unsigned char CodePage = 0,
                  std::size_t After = 0) {
  RawTable Table;
  Table.Version = Version;
  Table.CodePage = CodePage;
  Table.Fields = {{"NAME", Type, Length}};
  Table.Records = {" " + std::string(static_cast<std::size_t>(Length), ' ')};
  Table.AfterFields = After;
  return Table;
}

RawTable Encrypted() {
  RawTable Table = OneField(0x03);
  Table.Encryption = 1;
  return Table;
}

RawTable Binary() {
  RawTable Table = OneField(0x30, 'C', 4, 3, 263);
  Table.Fields[0].Flags = 0x04;
  return Table;
}

}  // namespace

TEST(ForeignTables, OpenOrAreRefusedSayingWhy) {
  const MappingCase Cases[] = {
      {"DbaseIii", OneField(0x03), ""},
      {"DbaseIiiMemo", OneField(0x83), ""},
      {"DbaseIvMemo", OneField(0x8B), ""},
      {"FoxPro2", OneField(0xF5, 'C', 4, 0, 263), ""},
      {"VisualFoxPro", OneField(0x30, 'C', 4, 3, 263), ""},
      {"VfpAutoinc", OneField(0x31, 'C', 4, 3, 263), ""},
      {"VfpMemoOfFour", OneField(0x30, 'M', 4, 3, 263), ""},
      {"FField", OneField(0x03, 'F', 20), ""},
      {"Number254", OneField(0x03, 'N', 254), ""},
      {"Cp850", OneField(0x03, 'C', 4, 0x02), ""},
      {"Ansi57", OneField(0x03, 'C', 4, 0x57), ""},
      {"CpgWinsOverByte", OneField(0x03, 'C', 4, 0xC9), "", " utf-8\r\n"},
      {"FoxBase", OneField(0x02), "FoxBASE or dBASE II table"},
      {"Dbase7", OneField(0x04), "dBASE 7 table"},
      {"Version05", OneField(0x05), "version byte 05"},
      {"DbaseIvSql", OneField(0xCB), "dBASE IV SQL database"},
      {"Integer", OneField(0x30, 'I', 4, 3, 263), "field 1 (NAME) has the type I (integer)"},
      {"DateTime", OneField(0x30, 'T', 8, 3, 263), "the type T (date and time)"},
      {"NullFlags", OneField(0x30, '0', 1, 3, 263), "the type 0 (null flags)"},
      {"Cp1251", OneField(0x03, 'C', 4, 0xC9), "code page 1251 (byte 29 is C9)"},
      {"UnknownDriver", OneField(0x03, 'C', 4, 0x7F), "byte 29 (7F) names no code page"},
      {"CpgOfAnother", OneField(0x03, 'C', 4, 0x57), "names the code page \"ISO-8859-5\"", "ISO-8859-5\n"},
      {"Encrypted", Encrypted(), "encrypted"},
      {"Binary", Binary(), "holds binary data"}};
  for (const MappingCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ScratchFolder Folder;
    const std::string Name = Folder.Path("T.DBF");
    const std::string Bytes = RawTableBytes(Case.Table);
    WriteWholeFile(Name, Bytes);
    if (Case.Cpg) WriteWholeFile(Folder.Path("t.Cpg"), Case.Cpg);
    if (!*Case.Problem) {
      EXPECT_NO_THROW(Table::Open(Name));
    } else {
      try {
        Table::Open(Name);
        ADD_FAILURE() << "opened";
      } catch (const TableUnsupported& Refused) {
        EXPECT_EQ(Refused.Name, Name);
        EXPECT_NE(Refused.Problem.find(Case.Problem), std::string::npos) << Refused.Problem;
      }
    }
    EXPECT_EQ(ReadWholeFile(Name), Bytes);
  }
}

// python3-dbf's FoxPro 2 (F5, an .FPT memo file) and Visual FoxPro (30)
// tables: read, changed, appended to; dbfread reads them back with their
// memos, the memo file untouched.
TEST(ForeignTables, FoxProTablesByPythonDbfTakeOurSaves) {
  struct Kind {
    const char* Made;
    unsigned char Version;
    const char* Encoding;
  };
  for (const Kind& Each : {Kind{"fp", 0xF5, "cp437"}, Kind{"vfp", 0x30, "cp1252"}}) {
    SCOPED_TRACE(Each.Made);
    ScratchFolder Folder;
    const std::string Name = Folder.Path("NOTES.DBF");
    std::string Output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "make", Each.Made, Name}, Output), 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadWholeFile(Name)[0]), Each.Version);
    const std::string Memo = ReadWholeFile(Folder.Path("NOTES.FPT"));
    {
      auto T = Table::Open(Name);
      EXPECT_TRUE(T->HasMemo());
      Record R = T->ReadRecord(1);
      EXPECT_EQ(T->FieldValue(R, 0).Text, "Zo\x89       ");
      EXPECT_DOUBLE_EQ(T->FieldValue(R, 1).Number, 1.5);
      EXPECT_EQ(T->FieldValue(R, 2).Text, "memo");
      Record Second = T->ReadRecord(2);
      T->SetFieldValue(Second, 1, Value::Numeric(-7.125));
      T->SetFieldValue(Second, 2, Value::Character("never written"));
      T->WriteRecord(2, Second);
      Record Added = T->BlankRecord();
      T->SetFieldValue(Added, 0, Value::Character("Added"));
      T->AppendRecord(Added);
    }
    EXPECT_EQ(ReadWholeFile(Folder.Path("NOTES.FPT")), Memo);
    EXPECT_EQ(DbfreadLines(Name, Each.Encoding),
              "R|Zo\xC3\xAB|1.5|first note|20200102\nR|Bob|-7.125|second note|\n"
              "R|Caf\xC3\xA9|1000.0||19991231\nR|Added|||\n");
  }
}

namespace {

struct CodePageCase {
  const char* Name;
  unsigned char DriverByte;
  const char* Cpg;           // the .CPG file's text, or none
  std::string Stored;        // the NAME field's 10 bytes
  std::string Shown;         // as code page 437 text
  std::string Written;       // a new value
  std::string WrittenBytes;  // what the field then holds; empty: refused
  const char* Problem;       // part of the refusal
  const char* Encoding;      // dbfread's name of the code page
  const char* ReadBack;      // what it reads then, in UTF-8
};

}  // namespace

// The text of a field of another code page is shown in code page 437, a
// character it lacks as ■; a field nobody changed keeps its bytes; what is
// written goes in the table's code page, the ■ kept where it stood; a
// character the code page cannot hold, or UTF-8 longer than the field, is
// refused and nothing is written.
TEST(ForeignTables, TextInTheTablesCodePage) {
  const CodePageCase Cases[] = {
      {"Cp437", 0x00, nullptr, "Caf\x82 \xC4\xC4   ", "Caf\x82 \xC4\xC4   ", "\xC4\x82\x9B", "\xC4\x82\x9B       ", "",
       "cp437", "\xE2\x94\x80\xC3\xA9\xC2\xA2"},
      {"Cp850", 0x02, nullptr, "\x82\x9B\xB5       ", "\x82\xFE\xFE       ", "\x82\x9B\xFE", "\x82\xBD\xB5       ", "",
       "cp850", "\xC3\xA9\xC2\xA2\xC3\x81"},
      {"Cp1252", 0x57, nullptr, "Caf\xE9 \x80    ", "Caf\x82 \xFE    ", "CAF\x82 \xFE 12", "CAF\xE9 \x80 12 ", "",
       "cp1252", "CAF\xC3\xA9 \xE2\x82\xAC 12"},
      {"Cp1252Plain", 0x03, nullptr, "Caf\xE9      ", "Caf\x82      ", "\x9B\xE1", "\xA2\xDF        ", "", "cp1252",
       "\xC2\xA2\xC3\x9F"},
      {"Cp1252Moved", 0x57, nullptr, "Caf\xE9 \x80    ", "Caf\x82 \xFE    ", "\xFE Caf\x82", "",
       "Character not in code page 1252: \xFE", "cp1252", ""},
      {"Cp1252Lacks", 0x57, nullptr, "Caf\xE9 \x80    ", "Caf\x82 \xFE    ", "\xC4\xC4", "",
       "Character not in code page 1252: \xC4", "cp1252", ""},
      {"Utf8", 0x57, "UTF-8\n", "Zo\xC3\xAB \xE4\xB8\xAD  ", "Zo\x89 \xFE     ", "Zo\x89 \xFE\x81",
       "Zo\xC3\xAB \xE4\xB8\xAD\xC3\xBC", "", "utf-8", "Zo\xC3\xAB \xE4\xB8\xAD\xC3\xBC"},
      {"Utf8Plain", 0x00, "utf-8", "Zo\xC3\xAB      ", "Zo\x89       ", "M\x81ller", "M\xC3\xBCller   ", "", "utf-8",
       "M\xC3\xBCller"},
      {"Utf8TooLong", 0x00, "UTF-8", "Zo\xC3\xAB \xE4\xB8\xAD  ", "Zo\x89 \xFE     ", "Zo\x89 \xFE \x81", "",
       "holds 10 bytes of UTF-8, the text needs 11", "utf-8", ""},
      {"Cpg1252OverByte", 0x01, "1252", "Caf\xE9      ", "Caf\x82      ", "caf\x82", "caf\xE9      ", "", "cp1252",
       "caf\xC3\xA9"}};
  for (const CodePageCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ScratchFolder Folder;
    const std::string Name = Folder.Path("PLACES.DBF");
    RawTable Places;
    Places.CodePage = Case.DriverByte;
    Places.Fields = {{"NAME", 'C', 10}, {"CODE", 'C', 3}};
    Places.Records = {" " + Case.Stored + "AB "};
    WriteWholeFile(Name, RawTableBytes(Places));
    if (Case.Cpg) WriteWholeFile(Folder.Path("places.cpg"), Case.Cpg);
    auto T = Table::Open(Name);
    Record R = T->ReadRecord(1);
    EXPECT_EQ(T->FieldValue(R, 0).Text, Case.Shown);
    T->SetFieldValue(R, 1, Value::Character("XY"));
    T->SetFieldValue(R, 0, T->FieldValue(R, 0));
    T->WriteRecord(1, R);
    EXPECT_EQ(T->ReadRecord(1).Bytes, " " + Case.Stored + "XY ");
    if (Case.WrittenBytes.empty()) {
      try {
        T->SetFieldValue(R, 0, Value::Character(Case.Written));
        ADD_FAILURE() << "written";
      } catch (const ValueDoesNotFit& Refused) {
        EXPECT_NE(Refused.Problem.find(Case.Problem), std::string::npos) << Refused.Problem;
        EXPECT_NE(Refused.Problem.find("NAME (C 10)"), std::string::npos) << Refused.Problem;
      }
      EXPECT_EQ(R.Bytes, " " + Case.Stored + "XY ");
      continue;
    }
    T->SetFieldValue(R, 0, Value::Character(Case.Written));
    T->WriteRecord(1, R);
    EXPECT_EQ(T->ReadRecord(1).Bytes.substr(1, 10), Case.WrittenBytes);
    T->Close();
    EXPECT_EQ(DbfreadLines(Name, Case.Encoding), std::string("R|") + Case.ReadBack + "|XY\n");
  }
}
