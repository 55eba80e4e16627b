/*
 * Checks writing, reading back and scrolling rectangles of screen cells against the simulated
 * screen of the script backend. Each test works on a fresh fixture whose SetUp detects the display
 * kind, then calls the block functions and looks at the result in two ways: through the backend,
 * by row and column counted from 1, and through the raw cell array, counted from 0. The raw view
 * lets a test sweep the whole screen for stray writes around a block. The scrolling tests first
 * fill the screen so that each row can be told from its neighbours by both character and
 * attribute.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/pc.h"
#include "tests/support/script_session.h"
#include "ui/screen_blocks.h"

namespace {

struct ScreenBlocksTest : ::testing::Test {
  testing_support::ScriptSession Session;
  // Bound from Session, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  platform::ScriptBackend& Script = Session.Script();
  // The block functions take the segment and the snow check from the kind found here, so detection
  // has to come before the first block call of a test.
  void SetUp() override { console::DetectDisplay(); }

  // N runs along the rows from 0: row R, column C, both counted from 1, is cell (R - 1) * 80 + C -
  // 1. Row 24, column 11 gives 23 * 80 + 10 = 1850.
  static const platform::Cell& CellNumber(int N) { return platform::Pc().Screen[static_cast<size_t>(N)]; }
  // Every cell outside [First, Last] still holds the power-on blank.
  static void ExpectUntouchedOutside(int First, int Last) {
    // First and Last are both inside the range left unchecked. A range with Last below First
    // leaves nothing out, so the sweep then covers all 2000 cells.
    for (int N = 0; N < platform::ScreenRows * platform::ScreenColumns; ++N) {
      if (N < First || N > Last) {
        // A failed ASSERT returns from this helper and not from the calling test, so one bad cell
        // is reported instead of up to 2000, and the test goes on.
        ASSERT_EQ(CellNumber(N), platform::Cell{}) << "cell " << N;
      }
    }
  }
};

TEST_F(ScreenBlocksTest, PutBlockCoversTheCellsOfItsPlace) {
  const std::string Chars = "ABCDEFGHIJKLMNOPQRST";
  std::string Attrs;
  // Attributes 16 to 35 differ from each other and from the blank's 7, so a cell that is shifted,
  // skipped or given its neighbour's colour shows up.
  for (int I = 0; I < 20; ++I) Attrs += static_cast<char>(16 + I);
  ui::PutBlock(24, 11, 1, 20, Chars, Attrs);
  for (int I = 0; I < 20; ++I) {
    EXPECT_EQ(CellNumber(1850 + I).Char, Chars[I]) << I;
    EXPECT_EQ(CellNumber(1850 + I).Attr, 16 + I) << I;
  }
  // Twenty cells from 1850 end at 1869; one cell too many on either side would fail here.
  ExpectUntouchedOutside(1850, 1869);
}

TEST_F(ScreenBlocksTest, EachLineTakesTheNextWidthCharacters) {
  ui::PutBlock(3, 5, 2, 3, "abcdef", "\x01\x02\x03\x04\x05\x06");
  EXPECT_EQ(Script.Text(3, 4, 5), " abc ");
  EXPECT_EQ(Script.Text(4, 4, 5), " def ");
  EXPECT_EQ(Script.AttrAt(3, 5), 1);
  EXPECT_EQ(Script.AttrAt(3, 7), 3);
  EXPECT_EQ(Script.AttrAt(4, 5), 4);
  EXPECT_EQ(Script.AttrAt(4, 7), 6);
}

TEST_F(ScreenBlocksTest, LongerStringsUseOnlyTheirStart) {
  // One line of two cells needs two characters and gets three; the 'z' must not spill into column
  // 3.
  ui::PutBlock(1, 1, 1, 2, "xyz", "\x1e\x1e\x1e");
  EXPECT_EQ(Script.Text(1, 1, 3), "xy ");
  ExpectUntouchedOutside(0, 1);
}

TEST_F(ScreenBlocksTest, BottomRightCornerIsWritable) {
  // Cells 1998 and 1999 are the last two of the screen, so a block may end exactly at the array's
  // end.
  ui::PutBlock(25, 79, 1, 2, "<>", "pp");
  EXPECT_EQ(Script.Text(25, 79, 2), "<>");
  ExpectUntouchedOutside(1998, 1999);
}

TEST_F(ScreenBlocksTest, ZeroSizeWritesNothing) {
  // The strings are filled on purpose: a size of zero in either direction has to win over ten
  // available characters.
  ui::PutBlock(5, 5, 0, 10, std::string(10, 'x'), std::string(10, 'x'));
  ui::PutBlock(5, 5, 3, 0, std::string(10, 'x'), std::string(10, 'x'));
  // The empty range 0 to -1 makes the sweep check the whole screen.
  ExpectUntouchedOutside(0, -1);
}

TEST_F(ScreenBlocksTest, BlocksLeaveTheCursorAlone) {
  // The cursor is put on the block's own first cell, so a write that went through the cursor would
  // move it away.
  console::MoveTo(7, 9);
  console::SetCursorShape(0, 7);
  ui::PutBlock(7, 9, 2, 4, "12345678", "AAAAAAAA");
  std::string C, A;
  ui::GetBlock(7, 9, 2, 4, C, A);
  ui::ScrollWindow(0, 1, 25, 1, 80, 7);
  EXPECT_EQ(Script.CursorRow(), 7);
  EXPECT_EQ(Script.CursorColumn(), 9);
  EXPECT_EQ(Script.CursorStart(), 0);
  EXPECT_EQ(Script.CursorEnd(), 7);
}

TEST_F(ScreenBlocksTest, GetBlockReadsBackWhatPutBlockWrote) {
  const std::string Chars = "\xC9\xCD\xBBq\xBA\xDB\xC8\xCD\xBC";
  // The length is given because the sixth attribute is a zero byte; built from the bare literal,
  // the string would end after five of the nine attributes.
  const std::string Attrs("\x1e\x1f\x70\x07\x8e\x00\x01\x02\x03", 9);
  ui::PutBlock(10, 40, 3, 3, Chars, Attrs);
  // Old contents must be replaced, not appended to, so C starts out filled.
  std::string C = "junk", A;
  ui::GetBlock(10, 40, 3, 3, C, A);
  EXPECT_EQ(C, Chars);
  EXPECT_EQ(A, Attrs);

  ui::GetBlock(10, 39, 1, 2, C, A);  // one cell before the block, one in it
  EXPECT_EQ(C, std::string(" \xC9"));
  // 7 is the attribute of the untouched blank in column 39, and 1e that of the block's corner in
  // column 40.
  EXPECT_EQ(A, std::string("\x07\x1e"));
}

TEST_F(ScreenBlocksTest, GetBlockOfZeroSizeGivesEmptyStrings) {
  std::string C = "old", A = "old";
  ui::GetBlock(1, 1, 0, 5, C, A);
  EXPECT_EQ(C, "");
  EXPECT_EQ(A, "");
}

// Rows 1 to 25 hold 'a' to 'y' in columns 1 to 80, attribute = row.
void FillRows() {
  // ScreenCell counts from 0 here while the checks count from 1: R = 4 fills row 5 with 'e' and
  // attribute 5.
  for (int R = 0; R < platform::ScreenRows; ++R)
    for (int Col = 0; Col < platform::ScreenColumns; ++Col)
      platform::ScreenCell(R, Col) = {static_cast<unsigned char>('a' + R), static_cast<unsigned char>(R + 1)};
}

TEST_F(ScreenBlocksTest, ScrollWindowUpOpensTheBottomLine) {
  FillRows();
  ui::ScrollWindow(0, 5, 8, 10, 20, 0x4F);
  // Columns 9 to 21 are read, one more than the window on each side. The 11 cells inside now hold
  // row 6's 'f', and the 'e' at both ends proves that the side edges held.
  EXPECT_EQ(Script.Text(5, 9, 13), "e" + std::string(11, 'f') + "e");
  EXPECT_EQ(Script.Text(6, 10, 11), std::string(11, 'g'));
  EXPECT_EQ(Script.Text(7, 10, 11), std::string(11, 'h'));
  EXPECT_EQ(Script.Text(8, 9, 13), "h" + std::string(11, ' ') + "h");
  EXPECT_EQ(Script.AttrAt(8, 10), 0x4F);
  EXPECT_EQ(Script.AttrAt(8, 20), 0x4F);
  EXPECT_EQ(Script.AttrAt(8, 21), 8);
  EXPECT_EQ(Script.AttrAt(5, 10), 6);  // moved cells keep their own colour
  EXPECT_EQ(Script.RowText(4), std::string(80, 'd'));
  EXPECT_EQ(Script.RowText(9), std::string(80, 'i'));
}

TEST_F(ScreenBlocksTest, ScrollWindowDownOpensTheTopLine) {
  FillRows();
  ui::ScrollWindow(1, 1, 25, 1, 80, 0x17);
  EXPECT_EQ(Script.RowText(1), std::string(80, ' '));
  EXPECT_EQ(Script.AttrAt(1, 1), 0x17);
  EXPECT_EQ(Script.AttrAt(1, 80), 0x17);
  // Row R now holds what stood in row R - 1: row 2 shows 'a' with attribute 1, and row 25 shows
  // 'x' with 24, the old 'y' row having dropped off.
  for (int R = 2; R <= 25; ++R) {
    EXPECT_EQ(Script.RowText(R), std::string(80, static_cast<char>('a' + R - 2))) << "row " << R;
    EXPECT_EQ(Script.AttrAt(R, 40), R - 1) << "row " << R;
  }
}

TEST_F(ScreenBlocksTest, ScrollWindowOfOneLineBlanksIt) {
  FillRows();
  // With top and bottom equal there is no line to move in, so the single line is just blanked in
  // the new attribute; column 6 keeps its 'c'.
  ui::ScrollWindow(0, 3, 3, 1, 5, 0x20);
  EXPECT_EQ(Script.Text(3, 1, 6), "     c");
  EXPECT_EQ(Script.AttrAt(3, 5), 0x20);
}

TEST_F(ScreenBlocksTest, SegmentFollowsTheDisplayKind) {
  EXPECT_EQ(ui::VideoSegment(), 0xB800);
  EXPECT_TRUE(ui::SnowCheck());

  // Changing the mode is not enough by itself: the new segment is seen after DetectDisplay has run
  // again.
  platform::SetVideoMode(7);
  console::DetectDisplay();
  EXPECT_EQ(ui::VideoSegment(), 0xB000);
  EXPECT_FALSE(ui::SnowCheck());
  ui::PutBlock(24, 11, 1, 3, "MON", "ppp");  // written all the same, without a wait
  EXPECT_EQ(Script.Text(24, 11, 3), "MON");

  // A later mode change does not move the blocks: the kind was fixed at start-up.
  platform::SetVideoMode(3);
  EXPECT_EQ(ui::VideoSegment(), 0xB000);
}

}  // namespace
