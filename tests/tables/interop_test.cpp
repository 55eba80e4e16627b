// Tables shared with other tools: python3-dbf writes one that we read, and
// what we write (append, replace, delete, pack) reads back in dbfread and
// dbview. The tools run from /usr/bin, as Debian installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tables/field_values.h"
#include "tables/table_errors.h"
#include "tests/tables/interop.h"
#include "tests/tables/table_fixture.h"
#include "values/calendar.h"

using namespace tables;
using namespace tables_test;
using values::Value;

TEST(OtherTools, TableByPythonDbfOpensWithEveryValueRight) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  std::string Output;
  ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "write", Name}, Output), 0);
  auto T = Table::Open(Name);
  ASSERT_EQ(T->RecordCount(), 5u);
  ASSERT_EQ(T->Fields().size(), 5u);
  EXPECT_EQ(T->Fields()[2].Decimals, 2);
  struct Row {
    bool Deleted;
    const char* Last;
    const char* First;
    double Amount;
    bool Active;
    int Joined;
  };
  const Row Rows[] = {
      {false, "Smith", "Anna", 12.5, true, values::JulianDay(2020, 1, 2)},
      {false, "", "", 0, false, 0},  // blank: N 0, L .F., D blank
      {true, "Jones", "Bo", -3.25, false, values::JulianDay(1999, 12, 31)},
      {false, "Zed", "", 123456.78, true, 0},
      {false, "O'Neil", "Cy", 0, false, values::JulianDay(2000, 2, 29)},
  };
  for (std::uint32_t N = 1; N <= 5; ++N) {
    SCOPED_TRACE("record " + std::to_string(N));
    const Row& Expected = Rows[N - 1];
    const Record R = T->ReadRecord(N);
    EXPECT_EQ(R.Deleted(), Expected.Deleted);
    EXPECT_EQ(T->FieldValue(R, 0).Text, (std::string(Expected.Last) + std::string(12, ' ')).substr(0, 12));
    EXPECT_EQ(T->FieldValue(R, 1).Text, (std::string(Expected.First) + std::string(10, ' ')).substr(0, 10));
    EXPECT_DOUBLE_EQ(T->FieldValue(R, 2).Number, Expected.Amount);
    EXPECT_EQ(T->FieldValue(R, 2).Decimals, 2);
    EXPECT_EQ(T->FieldValue(R, 3).Logical, Expected.Active);
    EXPECT_EQ(T->FieldValue(R, 4).Day, Expected.Joined);
  }
  // And it takes our saves: python's table, changed by us, still reads in dbfread.
  T->AppendRecord(PersonRecord(*T, "Added", "Us", 7, true, values::JulianDay(2026, 12, 25)));
  T->SetDeleted(1, true);
  T->Close();
  ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "read", Name}, Output), 0);
  EXPECT_EQ(Output,
            "R|||||\nR|Zed||123456.78|T|\nR|O'Neil|Cy|0.00|F|20000229\nR|Added|Us|7.00|T|20261225\n"
            "D|Smith|Anna|12.50|T|20200102\nD|Jones|Bo|-3.25|F|19991231\n");
}

TEST(OtherTools, TablesWeWriteReadBackInDbfreadAndDbview) {
  ScratchFolder Folder;
  const std::string Name = Folder.Path("PEOPLE.DBF");
  {
    auto T = Table::Create(Name, PeopleFields());
    T->AppendRecord(PersonRecord(*T, "Smith", "Anna", 12.5, true, values::JulianDay(2020, 1, 2)));
    T->AppendRecord(PersonRecord(*T, "Gone", "Soon", 1, false, 0));
    T->AppendRecord(PersonRecord(*T, "Jones", "Bo", -3.25, false, values::JulianDay(1999, 12, 31)));
    T->AppendRecord(PersonRecord(*T, "Marked", "Only", 99999.99, true, 0));
    Record R = T->ReadRecord(3);
    T->SetFieldValue(R, 1, Value::Character("Bob"));
    T->SetFieldValue(R, 2, Value::Numeric(-4));
    T->WriteRecord(3, R);
    T->SetDeleted(2, true);
    T->Pack();
    T->SetDeleted(3, true);  // deleted after the pack: stays, marked
  }
  std::string Output;
  ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "read", Name}, Output), 0);
  EXPECT_EQ(Output, "R|Smith|Anna|12.50|T|20200102\nR|Jones|Bob|-4.00|F|19991231\nD|Marked|Only|99999.99|T|\n");
  ASSERT_EQ(RunProgram({"/usr/bin/dbview", "-b", "-t", "-D", "-d", "|", Name}, Output), 0);
  EXPECT_EQ(Output, " |Smith|Anna|12.50|T|20200102|\n |Jones|Bob|-4.00|F|19991231|\n*|Marked|Only|99999.99|T||\n");
  ASSERT_EQ(RunProgram({"/usr/bin/dbview", "-i", Name}, Output), 0);
  EXPECT_NE(Output.find("Number of recs: 3"), std::string::npos) << Output;
}

// The published layout, read by a walker of its own (interop.py ndx), gives
// our index's entries in our order, after a build and after splits.
TEST(OtherTools, OurIndexesFollowThePublishedLayout) {
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  // 7919 and 700 share no factor, so the names N0 to N699 each come up once, in scattered order: I
  // = 1 gives 7919 % 700 = 219.
  for (int I = 0; I < 700; ++I)
    T->AppendRecord(PersonRecord(*T, "N" + std::to_string((I * 7919) % 700), "F", I % 37, true, 2450000 + I % 91));
  Table& Tab = *T;
  const KeyDefinition Definitions[] = {{"LAST", KeyType::Character, 12}, {"AMOUNT", KeyType::Numeric, 8}};
  for (const KeyDefinition& Definition : Definitions) {
    SCOPED_TRACE(Definition.Expression);
    // The expression is a plain field name here, so the key can be read by its position.
    const int Field = T->FieldIndex(Definition.Expression);
    const std::string Name = Folder.Path(Definition.Expression + ".NDX");
    Index& Ix = T->BuildIndex(Name, Definition, [&Tab, Field](const Record& R, std::uint32_t) {
      return KeyOfValue(Tab.FieldValue(R, Field), "X");
    });
    // 31 and 500 share no factor either, so one pass adds M0 to M499 once each. The second pass
    // adds the same names again, to a table that has already grown to 1200 records.
    for (int I = 0; I < 500; ++I)  // splits after the bottom-up build
      T->AppendRecord(PersonRecord(*T, "M" + std::to_string((I * 31) % 500), "G", I % 53, false, 0));
    std::string Expected = "expression|" + Definition.Expression + "\n";
    for (auto E = Ix.First(); E; E = Ix.Next(*E)) {
      char Number[64];
      // The number is formatted for both definitions, but the line built below uses it only for
      // the numeric one.
      std::snprintf(Number, sizeof Number, "%.4f", E->Key.Number);
      Expected +=
          std::to_string(E->RecordNumber) + "|" + (Definition.Type == KeyType::Character ? E->Key.Text : Number) + "\n";
    }
    // The table stays open, so the index must be flushed before another program can read all of
    // it.
    T->Flush();
    std::string Output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "ndx", Name}, Output), 0);
    EXPECT_EQ(Output, Expected);
    // Closed here, so the appends of the next pass go to that pass's index alone.
    T->CloseIndexes();
  }
}

// A power cut in an append kept the header's new count and lost the record
// (or kept a part of it): the table opens with the records there are and says
// so, the next save mends the header, and the other tools read it whole. A
// count that is more than the last record beyond the file is still damage.
TEST(OtherTools, ATornAppendOpensAndIsMendedByTheNextSave) {
  struct Case {
    const char* Name;
    std::uint32_t Count;      // the header's count
    std::size_t CutTo;        // bytes of the file kept after 200 records (0: none, not even the end marker)
    std::size_t PartOfNext;   // bytes of a 201st record that reached the disk
  };
  for (const Case& Each : {Case{"end marker kept", 201, 1, 0}, Case{"nothing after", 201, 0, 0},
                           Case{"half a record", 201, 0, 20}, Case{"two records missing", 202, 1, 0}}) {
    SCOPED_TRACE(Each.Name);
    ScratchFolder Folder;
    const std::string Name = Folder.Path("PEOPLE.DBF");
    std::size_t Length = 0, Start = 0;
    {
      auto T = Table::Create(Name, PeopleFields());
      for (int I = 0; I < 200; ++I) T->AppendRecord(PersonRecord(*T, "P" + std::to_string(I), "F", I, true, 0));
      Length = static_cast<std::size_t>(T->RecordLength());
      Start = 32 + 5 * 32 + 1;
    }
    std::string Bytes = ReadWholeFile(Name);
    Bytes.resize(Start + 200 * Length + Each.CutTo);
    Bytes += std::string(Each.PartOfNext, 'Z');
    for (int I = 0; I < 4; ++I) Bytes[4 + static_cast<std::size_t>(I)] = static_cast<char>(Each.Count >> (8 * I));
    WriteWholeFile(Name, Bytes);
    if (Each.Count == 202) {
      EXPECT_THROW(Table::Open(Name), TableDamaged);
      EXPECT_EQ(ReadWholeFile(Name), Bytes);
      continue;
    }
    {
      auto T = Table::Open(Name);
      EXPECT_EQ(T->RecordCount(), 200u);
      EXPECT_NE(T->OpenNotice().find("its last record (201) was cut off by a crash; 200 records read"),
                std::string::npos)
          << T->OpenNotice();
      T->WriteRecord(5, PersonRecord(*T, "MENDED", "M", 5, true, 0));
    }
    const std::string After = ReadWholeFile(Name);
    EXPECT_EQ(static_cast<unsigned char>(After[4]) | static_cast<unsigned char>(After[5]) << 8, 200);
    EXPECT_EQ(After[Start + 200 * Length], '\x1a') << "the end marker after the last record";
    std::string Output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", InteropScript(), "read", Name}, Output), 0);
    EXPECT_EQ(std::count(Output.begin(), Output.end(), '\n'), 200);
    EXPECT_NE(Output.find("R|MENDED|M|5.00|T|"), std::string::npos);
    auto Again = Table::Open(Name);
    EXPECT_EQ(Again->RecordCount(), 200u);
    EXPECT_EQ(Again->OpenNotice(), "");
  }
}
