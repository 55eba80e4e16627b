/*
 * Takes one table and its index through a whole life in a single test. The index is built over
 * 5000 records, kept up through 3000 appends, then checked, searched, walked backwards and
 * reopened. The table must be closed before the second open, which would otherwise be refused.
 */
#include <gtest/gtest.h>

#include "tables/field_values.h"
#include "tests/tables/table_fixture.h"

using namespace tables;
using namespace tables_test;

TEST(Smoke, CreateAppendIndexSeek) {
  ScratchFolder Folder;
  auto T = Table::Create(Folder.Path("PEOPLE.DBF"), PeopleFields());
  for (int I = 0; I < 5000; ++I) {
    char Last[16];
    // 7919 and 5000 share no factor, so N00000 to N04999 each come once, out of order.
    std::snprintf(Last, sizeof Last, "N%05d", (I * 7919) % 5000);
    T->AppendRecord(PersonRecord(*T, Last, "X", I, I % 2, JulianDay(2020, 1, 1) + I));
  }
  auto Key = [&T](const Record& R, std::uint32_t) { return NameKey(*T, R); };
  Index& Ix = T->BuildIndex(Folder.Path("PEOPLE.NDX"), NameSpec(), Key);
  EXPECT_EQ(Ix.Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
  for (int I = 0; I < 3000; ++I) {
    char Last[16];
    std::snprintf(Last, sizeof Last, "M%05d", (I * 31) % 3000);
    T->AppendRecord(PersonRecord(*T, Last, "Y", I, true, 0));
  }
  EXPECT_EQ(Ix.Verify([&](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
  // Stored keys are padded and end with the first name, so this seek has to match on a prefix.
  auto S = Ix.Seek(IndexKey::Character("N01234"));
  ASSERT_TRUE(S.Found);
  EXPECT_EQ(T->FieldValue(T->ReadRecord(S.At->RecordNumber), 0).Text.substr(0, 6), "N01234");
  int Walked = 0;
  for (auto E = Ix.Last(); E; E = Ix.Previous(*E)) ++Walked;
  EXPECT_EQ(Walked, 8000);
  T->Close();
  auto U = Table::Open(Folder.Path("PEOPLE.DBF"));
  auto O = U->OpenIndex(Folder.Path("PEOPLE.NDX"), NameSpec(),
                        [&U](const Record& R, std::uint32_t) { return NameKey(*U, R); });
  EXPECT_EQ(O.RebuiltBecause, "");
}
