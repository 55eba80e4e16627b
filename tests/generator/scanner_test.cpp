/*
 * Checks the two scanner passes through the work files they leave, the field table in State and
 * the screen. Each test writes a screen file, scripts a name and a picture for each slot it
 * expects, and then calls Scan. The number of scripted names is itself a check: a slot too many
 * leaves the scanner waiting for a key, and Scan returns false.
 */
#include <gtest/gtest.h>

#include "tests/generator/scan_fixture.h"

namespace generator_test {
namespace {

// One line per edge case: a slot in the very first character of the file, two
// runs one blank apart, an empty line, a run that ends its line, a line
// without any underscore.
const std::vector<std::string> EdgeLines = {"_ab", "x__ __", "", "end____", "no fields here"};

TEST_F(ScanTest, SlotsAreFoundInReadingOrderAndBlankedInNs1) {
  UseScreenFile(CrLfLines(EdgeLines));
  TypeFields({{"a", ""}, {"B", ""}, {"C", ""}, {"D", ""}});
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Dir.ReadFile("SCREEN.DAT"), CrLfLines({"_ab<", "x__ __<", "<", "end____<", "no fields here<"}));
  // The name typed as "a" comes out as A. In "x__ __" the runs start at columns 2 and 5, and the
  // empty third line still takes a row, which puts the last slot in row 4.
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"),
            CrLfLines({"@  1, 1 GET M->A", "@  2, 2 GET M->B", "@  2, 5 GET M->C", "@  4, 4 GET M->D"}));
  EXPECT_EQ(Dir.ReadFile("NS1.DAT"), CrLfLines({" ab", "x     ", "", "end    ", "no fields here"}));
  ASSERT_EQ(State.FieldTable.size(), 4u);
  // The table counts from 0, so entry 1 is B, the first run of "x__ __", and entry 3 is D with its
  // four underscores.
  EXPECT_EQ(State.FieldTable[1].FieldLength, 2);
  EXPECT_EQ(State.FieldTable[3].FieldLength, 4);
  EXPECT_EQ(State.FieldCount, 4);
}

TEST_F(ScanTest, LfAndCrFilesScanLikeCrLfOnes) {
  const std::string Ends[] = {"\n", "\r"};
  UseScreenFile(CrLfLines(EdgeLines));
  TypeFields({{"A", "X"}, {"B", ""}, {"C", ""}, {"D", "!!"}});
  ASSERT_TRUE(Scan());
  std::vector<std::string> Expected;
  for (const char* Name : {"SCREEN.DAT", "POS1.DAT", "NS1.DAT", "SAYS.DAT", "SAYS2.DAT"})
    Expected.push_back(Dir.ReadFile(Name));
  for (const std::string& End : Ends) {
    SCOPED_TRACE(End == "\n" ? "LF" : "CR");
    std::string Bytes;
    for (const std::string& Line : EdgeLines) Bytes += Line + End;
    // A fresh state, so that no fields of the scan before are carried over; the names are typed
    // again because that scan used them up.
    State = generator::RunState{};
    UseScreenFile(Bytes);
    TypeFields({{"A", "X"}, {"B", ""}, {"C", ""}, {"D", "!!"}});
    ASSERT_TRUE(Scan());
    size_t I = 0;
    for (const char* Name : {"SCREEN.DAT", "POS1.DAT", "NS1.DAT", "SAYS.DAT", "SAYS2.DAT"})
      EXPECT_EQ(Dir.ReadFile(Name), Expected[I++]) << Name;
  }
}

TEST_F(ScanTest, CtrlZEndsTheScreenFile) {
  UseScreenFile(
      "one _\r\ntwo\x1a"
      "three __\r\n");
  // One name is enough, as the slot after Ctrl-Z must not be asked for; "two" counts as a line
  // though no line end follows it.
  NameSlots(1);
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Dir.ReadFile("SCREEN.DAT"), CrLfLines({"one _<", "two<"}));
  EXPECT_EQ(State.FieldCount, 1);
}

TEST_F(ScanTest, EveryLineHasItsRowAlsoAfterAFullWidthLine) {
  // 78 characters and a slot of two fill all 80 columns, so the slot starts at column 79.
  const std::string Full = std::string(78, '=') + "__";
  UseScreenFile(CrLfLines({Full, "_ second", "third"}));
  Script.Then([&] {
    // Asking for the first slot, at the end of row 1.
    EXPECT_EQ(Row(1), Full.substr(0, 78) + "\x11_");
    EXPECT_EQ(Row(2).substr(0, 8), "_ second");
    EXPECT_EQ(Row(3).substr(0, 5), "third");
    // Answers the first slot alone. The keys then run out at the second slot, and that wait starts
    // the next stage.
    NameSlots(1);
  });
  Script.Then([&] {
    // The second slot is marked where the file has it: row 2, column 1.
    EXPECT_EQ(Script.CharAt(2, 1), 17);
    // The mark is gone from the answered slot, and its underscore is back.
    EXPECT_EQ(Script.CharAt(1, 79), '_');
    Enter("F2");
    Enter("");
  });
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"), CrLfLines({"@  1, 79 GET M->F1", "@  2, 1 GET M->F2"}));
}

TEST_F(ScanTest, NoSlotsGiveEmptyFieldFilesAndNs1EqualToIt) {
  const std::string Bytes = CrLfLines({"Just text", "", "  more text  "});
  UseScreenFile(Bytes);
  // No keys are scripted, so success also shows that nothing was asked.
  ASSERT_TRUE(Scan());
  EXPECT_EQ(Dir.ReadFile("NS1.DAT"), Bytes);
  for (const char* Name : {"POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) {
    EXPECT_TRUE(Dir.Exists(Name)) << Name;
    EXPECT_EQ(Dir.ReadFile(Name), "") << Name;
  }
  EXPECT_EQ(State.FieldCount, 0);
}

TEST_F(ScanTest, ScreenFileShownFromRowOneInCurrentColour) {
  UseScreenFile(ClientScreenFile(), "CLIENTS.ASC");
  // With no keys scripted the scan stops there, leaving the drawn screen to be looked at.
  EXPECT_FALSE(Scan());  // waits at the first name
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(2).substr(0, 67), "           C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S");
  EXPECT_EQ(Row(12).substr(0, 52), "  Telephone:  Home: ____________  Work: ____________");
  EXPECT_EQ(Attributes(2, 12, 10), Repeat(10, 7));
  EXPECT_EQ(Script.CharAt(4, 14), 17);  // the first slot, marked
}

}  // namespace
}  // namespace generator_test
