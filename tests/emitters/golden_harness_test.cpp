// The golden harness must load every case and must catch the faults it is
// there for; a harness that passes everything would hide broken emitters.
#include "tests/emitters/golden_harness.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

// Each instance carries one case folder name, and the test body builds its own GoldenCase from it,
// so no case sees the work files or answers of another.
class EveryCase : public testing::TestWithParam<std::string> {};

TEST_P(EveryCase, LoadsAnswersAndWorkFiles) {
  golden::GoldenCase Case(GetParam());
  const auto& In = Case.Inputs();
  EXPECT_EQ(In.SystemPrefix, In.ScreenFileName.substr(0, 4));
  EXPECT_GE(In.ScreenFileName.size(), 9u);
  EXPECT_GT(Case.BackgroundLineCount(), 0);
  for (const char* WorkFile : {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"})
    EXPECT_TRUE(Case.Dir().Exists(WorkFile));
  // One field line per slot in each field file.
  for (const char* FieldFile : {"POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) {
    // Lines are counted by their CR LF pairs, stepping two bytes past each match, so a last line
    // without its line end would not count. The count is held against InitialFieldCount, not
    // FieldLineCount: the twelve case must keep 12 lines in each field file although only 10 are
    // ever copied.
    const std::string Bytes = Case.Dir().ReadFile(FieldFile);
    size_t Lines = 0;
    for (size_t At = Bytes.find("\r\n"); At != std::string::npos; At = Bytes.find("\r\n", At + 2)) ++Lines;
    EXPECT_EQ(Lines, static_cast<size_t>(Case.InitialFieldCount())) << FieldFile;
  }
}

// The empty first argument leaves the suite without an instantiation prefix.
INSTANTIATE_TEST_SUITE_P(, EveryCase, testing::ValuesIn(golden::AllCaseNames()), testing_support::NameOfText());

TEST(GoldenHarness, ReadsValuesVerbatim) {
  golden::GoldenCase Quote("quote");
  EXPECT_EQ(Quote.Inputs().SystemTitle, "THE \"BEST\" QUOTES");
  EXPECT_EQ(Quote.Inputs().AuthorName, "Quinn \"Q\" Quoter");
  golden::GoldenCase Empty("emptytitle");
  EXPECT_EQ(Empty.Inputs().SystemTitle, "");
  golden::GoldenCase Twelve("twelve");
  EXPECT_EQ(Twelve.Inputs().FieldCount, 12);
  // FieldLineCount is the smaller of the starting FieldCount and 10, so 12 slots give 10.
  EXPECT_EQ(Twelve.FieldLineCount(), 10);
  golden::GoldenCase Clients("clients");
  EXPECT_EQ(Clients.Inputs().SystemTitle, "C L I E N T   N A M E S");
  EXPECT_EQ(Clients.BackgroundLineCount(), 12);
}

TEST(GoldenHarness, LineCountsOfThePrograms) {
  // Menu, view and print copy no work file; the 12 background and 10 field lines matter to the
  // add, edit and delete counts.
  EXPECT_EQ(golden::ExpectedLineCount("MENU.PRG", 12, 10), 69);
  EXPECT_EQ(golden::ExpectedLineCount("ADD.PRG", 12, 10), 76);
  EXPECT_EQ(golden::ExpectedLineCount("EDIT.PRG", 12, 10), 123);
  EXPECT_EQ(golden::ExpectedLineCount("DELT.PRG", 12, 10), 131);
  EXPECT_EQ(golden::ExpectedLineCount("VIEW.PRG", 12, 10), 100);
  EXPECT_EQ(golden::ExpectedLineCount("PRNT.PRG", 12, 10), 114);
  EXPECT_EQ(golden::ProgressRow("MENU.PRG"), 5);
  // Print is the sixth program: 5 + 2 * 5 = 15.
  EXPECT_EQ(golden::ProgressRow("PRNT.PRG"), 15);
}

// A stand-in menu program of 69 lines, written into the case's scratch
// directory, damaged in one way per row of the table.
std::string GoodMenu(const std::string& Stamp) {
  std::string Bytes = "*  THIS PROGRAM WAS CREATED WITH GENFORM\r\n*  IT IS FOR USE WITH DBXL OR QUICKSILVER\r\n";
  Bytes += "*  THIS IS NOTEMENU.PRG        " + Stamp + "\r\n";
  for (int I = 4; I <= 69; ++I) Bytes += "LINE " + std::to_string(I) + "\r\n";
  return Bytes;
}

TEST(GoldenHarness, ProgramRulesCatchFaults) {
  golden::GoldenCase Case("noslot");
  const std::string Good = GoodMenu("05-14-1988    09:30:00");
  struct Fault {
    const char* What;
    std::string Bytes;
  };
  const Fault Faults[] = {
      {"Ctrl-Z after the last line", Good + "\x1a"},
      {"no line end after the last line", Good.substr(0, Good.size() - 2)},
      {"a lone LF", Good.substr(0, 40) + Good.substr(41)},
      {"an empty line", Good + "\r\n"},
      {"one line too many", Good + "EXTRA\r\n"},
      {"a date without its leading zero", GoodMenu("5-14-1988    09:30:00")},
      {"a letter in the time", GoodMenu("05-14-1988    09:3O:00")},
      {"seven blanks before the date", GoodMenu("05-14-1988    09:30:00").erase(85 + 23, 1)},
  };
  Case.Dir().WriteFile("NOTEMENU.PRG", Good);
  // The undamaged program must pass first, or the failures below would prove nothing about the
  // damage.
  EXPECT_TRUE(Case.FollowsProgramRules("MENU.PRG"));
  for (const Fault& F : Faults) {
    Case.Dir().WriteFile("NOTEMENU.PRG", F.Bytes);
    EXPECT_FALSE(Case.FollowsProgramRules("MENU.PRG")) << F.What;
  }
  Case.Dir().WriteFile("NOTEMENU.PRG", "");
  EXPECT_FALSE(Case.FollowsProgramRules("MENU.PRG")) << "an empty file";
  // This test never writes NOTEADD.PRG, so a missing file has to come back as a failed assertion.
  EXPECT_FALSE(Case.FollowsProgramRules("ADD.PRG")) << "a file not written";
}

// The comparison ignores only the digits of line 3's date and time.
TEST(GoldenHarness, ComparisonIgnoresOnlyTheTimeStamp) {
  golden::GoldenCase Case("clients");
  const std::string Expected = golden::ReadBytes(golden::CaseFolder("clients") + "/expected/CLIEMENU.PRG");
  const size_t Stamp = Expected.find("05-14-1988    09:30:00");
  ASSERT_NE(Stamp, std::string::npos);
  // Works on a copy, so Expected stays whole and the offsets found in it hold for every row.
  auto Changed = [&](size_t At, size_t Length, const std::string& By) {
    return std::string(Expected).replace(At, Length, By);
  };
  // The stamp is 10 + 4 + 8 = 22 characters; the new one has other digits in the same form and
  // must be accepted.
  Case.Dir().WriteFile("CLIEMENU.PRG", Changed(Stamp, 22, "12-31-2024    23:59:58"));
  EXPECT_TRUE(Case.MatchesExpected("MENU.PRG"));
  const size_t Endcase = Expected.find("   ENDCASE");
  // Stamp + 2 is the first dash of the date, so the slash row keeps the length and breaks only the
  // form.
  const struct {
    const char* What;
    std::string Bytes;
  } Faults[] = {
      {"a blank lost", Changed(Endcase, 1, "")},
      {"a letter changed", Changed(Expected.find("say"), 1, "S")},
      {"a stamp without its date", Changed(Stamp, 10, "")},
      {"a stamp with a slash", Changed(Stamp + 2, 1, "/")},
      {"a line missing at the end", Expected.substr(0, Expected.size() - 11)},
      {"Ctrl-Z at the end", Expected + "\x1a"},
  };
  for (const auto& F : Faults) {
    Case.Dir().WriteFile("CLIEMENU.PRG", F.Bytes);
    EXPECT_FALSE(Case.MatchesExpected("MENU.PRG")) << F.What;
  }
}

}  // namespace
