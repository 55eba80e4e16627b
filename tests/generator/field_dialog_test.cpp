/*
 * Drives the scan of a screen file, which asks for a name and a picture for each slot, and checks
 * the prompts, the colours, the run's state and the work files. A test writes the screen file,
 * queues keys or steps that look at the screen while a question is open, and then calls the scan,
 * which uses them up in that order. The state grows during a scan, so loops that scan more than
 * once set it back first. The table that shows the fields for approval is tested last and needs a
 * finished scan.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <deque>

#include "console/console.h"
#include "generator/work_files.h"
#include "platform/key_decoder.h"
#include "tests/generator/scan_fixture.h"

namespace generator_test {
namespace {

namespace keys = platform::keys;

// A text attribute is foreground plus 16 times background, and 128 makes it blink: 130 is green 2
// with blinking, and 30 is yellow 14 on blue 1.
constexpr int BlinkingGreen = 130;  // 18 on 0
constexpr int Green = 2;
constexpr int YellowOnBlue = 30;

// Line 5 of the screen file holds two slots: column 13, 15 long, and column 41, 20 long.
const std::string ExampleLine = "First Name: _______________  Last Name: ____________________";
// Four empty lines come first, so the example's slots stand in row 5 of the screen.
std::string ExampleFile() { return CrLfLines({"", "", "", "", ExampleLine}); }

TEST_F(ScanTest, PromptsIndicatorsColoursWhileASlotIsDefined) {
  UseScreenFile(ExampleFile());
  Script.Then([&] {
    SCOPED_TRACE("asking the first name");
    EXPECT_EQ(Text(24, 1, 13), "Field Name 1 ");
    EXPECT_EQ(Attributes(24, 1, 13), Repeat(13, YellowOnBlue));
    // The slot being asked about is marked at its first column: character 17 while its name is
    // asked, 16 while its picture is. The other 14 columns keep their underscores.
    EXPECT_EQ(Script.CharAt(5, 13), 17);
    EXPECT_EQ(Script.AttrAt(5, 13), BlinkingGreen);
    EXPECT_EQ(Text(5, 14, 14), std::string(14, '_'));
    // The entry for a name is 10 columns wide, 14 to 23; the eleventh attribute belongs to the
    // column behind it.
    EXPECT_EQ(Attributes(24, 14, 11), Repeat(10, YellowOnBlue) + "\x07");
    EXPECT_EQ(Script.CursorRow(), 24);
    EXPECT_EQ(Script.CursorColumn(), 14);
    Enter("firstname");
  });
  Script.Then([&] {
    SCOPED_TRACE("asking the first picture");
    EXPECT_EQ(Script.CharAt(5, 13), 16);
    EXPECT_EQ(Script.AttrAt(5, 13), BlinkingGreen);
    EXPECT_EQ(Text(24, 1, 23), "Field Name 1 firstname ");  // shown as typed, stored in capitals
    EXPECT_EQ(Text(24, 30, 8), "Picture ");
    EXPECT_EQ(Attributes(24, 30, 8), Repeat(8, YellowOnBlue));
    // The entry for the picture is as wide as the slot, 15 columns from 38 on.
    EXPECT_EQ(Attributes(24, 38, 16), Repeat(15, YellowOnBlue) + "\x07");
    Enter("!XXXXXXXXXXXXXX");
  });
  Script.Then([&] {
    SCOPED_TRACE("asking the second name");
    // Once the slot is done, its marker gives way to the underscore that was there, in steady
    // green.
    EXPECT_EQ(Script.CharAt(5, 13), '_');
    EXPECT_EQ(Script.AttrAt(5, 13), Green);
    // All 40 columns that the widest picture entry can take are cleared, not just the 15 used
    // here.
    EXPECT_EQ(Text(24, 38, 40), std::string(40, ' '));
    EXPECT_EQ(Attributes(24, 38, 40), Repeat(40, Green));
    EXPECT_EQ(Text(24, 1, 13), "Field Name 2 ");
    EXPECT_EQ(Text(24, 30, 8), "Picture ");
    EXPECT_EQ(Script.CharAt(5, 41), 17);
    Enter("LASTNAME");
    Enter("");
  });
  ASSERT_TRUE(Scan());
  // The number of the next field, so it is one more than the count after the scan.
  EXPECT_EQ(State.FieldNumber, 3);
  EXPECT_EQ(State.FieldCount, 2);
  // The two slot lengths together, 15 and 20.
  EXPECT_EQ(State.ListWidth, 35);
  EXPECT_EQ(State.FieldList, "FIRSTNAME,LASTNAME,");
  EXPECT_EQ(console::TextAttribute(), Green);
}

// The lines of the example of the work files, byte for byte.
TEST_F(ScanTest, WorkFileLinesOfTheExample) {
  UseScreenFile(ExampleFile());
  TypeFields({{"FIRSTNAME", "!XXXXXXXXXXXXXX"}, {"LASTNAME", ""}});
  ASSERT_TRUE(Scan());
  // An empty picture leaves out the whole PICTURE clause and does not write an empty string.
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"),
            "@  5, 13 GET M->FIRSTNAME PICTURE \"!XXXXXXXXXXXXXX\"\r\n@  5, 41 GET M->LASTNAME\r\n");
  EXPECT_EQ(Dir.ReadFile("SAYS.DAT"), "@  5, 13 SAY M->FIRSTNAME\r\n@  5, 41 SAY M->LASTNAME\r\n");
  EXPECT_EQ(Dir.ReadFile("SAYS2.DAT"), "@  5, 13 SAY FIRSTNAME\r\n@  5, 41 SAY LASTNAME\r\n");
  // Slots become as many blanks, so the text behind them keeps its column: 12, 15, 13 and 20 make
  // 60.
  const std::string Background = "First Name: " + std::string(15, ' ') + "  Last Name: " + std::string(20, ' ');
  ASSERT_EQ(Background.size(), 60u);
  EXPECT_EQ(Dir.ReadFile("NS1.DAT"), "\r\n\r\n\r\n\r\n" + Background + "\r\n");

  // A separate step after the scan, which turns each background line into a SAY, the empty ones
  // too.
  generator::WriteBackgroundLines(State);
  EXPECT_EQ(State.BackgroundLines.size(), 5u);
  EXPECT_EQ(Dir.ReadFile("NS2.DAT"),
            "@  1,1 SAY \"\"\r\n@  2,1 SAY \"\"\r\n@  3,1 SAY \"\"\r\n@  4,1 SAY \"\"\r\n"
            "@  5,1 SAY \"" +
                Background + "\"\r\n");
}

TEST_F(ScanTest, NamesAreUpperCasedPicturesKeptAsTyped) {
  UseScreenFile(CrLfLines({"___ _____ _"}));
  TypeFields({{"na\x84me", "   "}, {"x", "!xx9\x84"}, {"abcdefghijk", ""}});  // a name takes at most 10
  ASSERT_TRUE(Scan());
  // Capitals are made beyond ASCII as well: byte 84 becomes 8E in the name, while the same byte in
  // a picture stays as it is.
  EXPECT_EQ(State.FieldTable[0].FieldName, "NA\x8EME");
  EXPECT_EQ(State.FieldTable[2].FieldName, "ABCDEFGHIJ");
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"),
            "@  1, 1 GET M->NA\x8EME PICTURE \"   \"\r\n"  // blanks are a picture
            "@  1, 5 GET M->X PICTURE \"!xx9\x84\"\r\n"
            "@  1, 11 GET M->ABCDEFGHIJ\r\n");
  EXPECT_EQ(Dir.ReadFile("SAYS2.DAT"), "@  1, 1 SAY NA\x8EME\r\n@  1, 5 SAY X\r\n@  1, 11 SAY ABCDEFGHIJ\r\n");
}

// The house character (code 127) as a UTF-8 terminal sends it, through the
// key decoder, the key queue and the field editor into the work files; the
// DEL byte next to it stays Backspace.
TEST_F(ScanTest, HouseTypedReachesTheWorkFilesAsCode127) {
  UseScreenFile(CrLfLines({"__________"}));
  platform::KeyDecoder Decoder;
  std::deque<std::string> Keys;
  const std::string House = "\xe2\x8c\x82";
  // Two entries, each ended by a carriage return. In the second, the DEL byte erases the z before
  // it, so the picture ends with the house.
  Decoder.Feed("a" + House + "b\r" + "x" + House + "!" + House + "z\x7f\r", Keys);
  for (const std::string& Key : Keys) Script.Press(Key);
  ASSERT_TRUE(Scan());
  // The literal is split because B is a hexadecimal digit and would be read as part of the escape.
  EXPECT_EQ(State.FieldTable[0].FieldName,
            "A\x7f"
            "B");
  EXPECT_EQ(Dir.ReadFile("POS1.DAT"),
            "@  1, 1 GET M->A\x7f"
            "B PICTURE \"x\x7f!\x7f\"\r\n");
  EXPECT_EQ(Dir.ReadFile("SAYS.DAT"),
            "@  1, 1 SAY M->A\x7f"
            "B\r\n");
  EXPECT_EQ(Dir.ReadFile("SAYS2.DAT"),
            "@  1, 1 SAY A\x7f"
            "B\r\n");
}

TEST_F(ScanTest, AnEmptyNameOrANameAlreadyGivenIsAskedAgain) {
  UseScreenFile(CrLfLines({"_ _"}));
  Enter("SAME");
  Enter("");
  Enter("");  // no name: asked again, no notice
  // Names are compared in capitals, so this one counts as SAME given again.
  Enter("same");
  Script.Then([&] {
    SCOPED_TRACE("after the notice");
    EXPECT_EQ(Text(24, 1, 13), "Field Name 2 ");
    // The notice is wiped, but its cells keep the blinking colour.
    EXPECT_EQ(Text(24, 40, 15), std::string(15, ' '));
    EXPECT_EQ(Attributes(24, 40, 15), Repeat(15, BlinkingGreen));
    EXPECT_EQ(Script.CharAt(1, 3), 17);
    Enter("OTHER");
    Enter("");
  });
  ASSERT_TRUE(Scan());
  // One pause for two refused entries: the empty name brought no notice.
  ASSERT_EQ(Script.Pauses().size(), 1u);
  const StagedScript::Pause& Notice = Script.Pauses()[0];
  EXPECT_DOUBLE_EQ(Notice.Seconds, 1.0);
  // Index 39 of the row is column 40 of the screen.
  EXPECT_EQ(Notice.Row24.substr(39, 12), "ALREADY USED");
  EXPECT_EQ(Notice.Row24Attributes.substr(39, 12), Repeat(12, BlinkingGreen));
  EXPECT_EQ(Notice.Row24.substr(0, 13), "Field Name 2 ");
  EXPECT_EQ(State.FieldTable[1].FieldName, "OTHER");
  EXPECT_EQ(State.FieldNumber, 3);
}

TEST_F(ScanTest, TheTenthNamePromptIsOneColumnLonger) {
  UseScreenFile(CrLfLines({"_ _ _ _ _ _ _ _ _ _"}));
  NameSlots(9);
  Script.Then([&] {
    EXPECT_EQ(Text(24, 1, 14), "Field Name 10 ");
    // The second digit moves the entry from column 14 to 15; it is still 10 wide.
    EXPECT_EQ(Script.CursorColumn(), 15);
    EXPECT_EQ(Attributes(24, 15, 10), Repeat(10, YellowOnBlue));
    Enter("F10");
    Enter("");
  });
  ASSERT_TRUE(Scan());
  EXPECT_EQ(State.FieldCount, 10);
}

TEST_F(ScanTest, FieldListTakesNamesWhileSlotsFitOneLine) {
  struct Case {
    const char* Name;
    std::vector<int> Lengths;
    std::string FieldList;
  };
  // With one column added for each slot, 25, 25, 25 and 1 come to 80 and no longer fit, nor does a
  // single 79, while 78 comes to 79 and fits. In the last case the slot of 70 is left out, and the
  // 1 after it is left out as well although it would fit beside the 10.
  const Case Cases[] = {
      {"25 25 25 1", {25, 25, 25, 1}, "F1,F2,F3,"},
      {"one of 78", {78}, "F1,"},
      {"one of 79", {79}, ""},
      {"one of 80", {80}, ""},
      {"left out once, left out for good", {10, 70, 1}, "F1,"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Without this the width and the names of the case before would count in this one.
    State = generator::RunState{};
    std::vector<std::string> Lines;
    for (int Length : C.Lengths) Lines.push_back(std::string(static_cast<size_t>(Length), '_'));
    UseScreenFile(CrLfLines(Lines));
    NameSlots(static_cast<int>(C.Lengths.size()));
    ASSERT_TRUE(Scan());
    EXPECT_EQ(State.FieldList, C.FieldList);
  }
}

TEST_F(ScanTest, LongSlotGetsAFortyColumnScrollingPicture) {
  UseScreenFile(CrLfLines({std::string(50, '_')}));
  Enter("NOTES");
  Script.Then([&] {
    // Only the window is 40 columns wide; the text in it may be as long as the slot, here 50.
    EXPECT_EQ(Attributes(24, 38, 40), Repeat(40, YellowOnBlue));
    Script.Type(std::string(50, 'p') + "q").Press(keys::Enter);  // the 51st is refused
  });
  ASSERT_TRUE(Scan());
  EXPECT_EQ(State.FieldTable[0].Picture, std::string(50, 'p'));
}

TEST_F(ScanTest, PictureEntryIsAsWideAsTheSlotButAtMostForty) {
  // The widths on both sides of the limit of 40, and the narrowest and widest slot a line can
  // have.
  for (const int Length : {1, 39, 40, 41, 80}) {
    SCOPED_TRACE("slot of " + std::to_string(Length));
    State = generator::RunState{};
    UseScreenFile(CrLfLines({std::string(static_cast<size_t>(Length), '_')}));
    Enter("F");
    // The step runs during the scan below, inside the same round of the loop.
    Script.Then([&, Length] {
      const int Width = std::min(Length, 40);
      EXPECT_EQ(Text(24, 30, 8), "Picture ");
      // The 8 columns of the prompt and the entry share one colour, and the next check makes sure
      // that it ends right there.
      EXPECT_EQ(Attributes(24, 30, 8 + Width), Repeat(8 + Width, YellowOnBlue));
      EXPECT_NE(Script.AttrAt(24, 38 + Width), YellowOnBlue);
      EXPECT_EQ(Script.CursorRow(), 24);
      EXPECT_EQ(Script.CursorColumn(), 38);
      Enter("");
    });
    ASSERT_TRUE(Scan());
    EXPECT_EQ(Dir.ReadFile("POS1.DAT"), "@  1, 1 GET M->F\r\n");
  }
}

TEST_F(ScanTest, TheFieldTableListsNameLengthAndPicture) {
  UseScreenFile(CrLfLines({"_______________ __", "__________", std::string(60, '_')}));
  TypeFields({{"FIRSTNAME", "!XXXXXXXXXXXXXX"}, {"ST", ""}, {"ZIP", "99999"}, {"LONG", std::string(53, 'x')}});
  ASSERT_TRUE(Scan());
  // Queued after the scan has used its own keys; the N makes ConfirmFieldTable return false.
  Enter("N");
  EXPECT_FALSE(generator::ConfirmFieldTable(State));
  EXPECT_EQ(Row(1), "FIELD NAME     LN           PICTURE" + std::string(45, ' '));
  EXPECT_EQ(Row(2), std::string(80, ' '));
  EXPECT_EQ(Row(3).substr(0, 44), "FIRSTNAME      15           !XXXXXXXXXXXXXX ");
  EXPECT_EQ(Row(4), "ST             2 " + std::string(63, ' '));
  EXPECT_EQ(Row(5).substr(0, 34), "ZIP            10           99999 ");
  // Pictures start at column 29, which leaves 52 columns. This one has 53, so it goes to the next
  // row as a whole and is not broken.
  EXPECT_EQ(Row(6), "LONG           60 " + std::string(62, ' '));
  EXPECT_EQ(Row(7).substr(0, 54), std::string(53, 'x') + " ");  // too wide for the rest of its row
  EXPECT_EQ(Attributes(3, 1, 43), Repeat(43, Green));
  EXPECT_EQ(Text(24, 1, 16), "CORRECT? (Y/N) N");
  EXPECT_EQ(Attributes(24, 1, 16), Repeat(16, Green));
}

}  // namespace
}  // namespace generator_test
