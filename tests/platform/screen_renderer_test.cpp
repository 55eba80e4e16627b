#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::AttributeSgr;
using platform::Machine;
using platform::ScreenRenderer;

void Put(Machine& M, int Row0, int Column0, const std::string& Text, unsigned char Attr) {
  for (size_t I = 0; I < Text.size(); ++I)
    M.Screen[Row0 * platform::ScreenColumns + Column0 + static_cast<int>(I)] = {static_cast<unsigned char>(Text[I]),
                                                                                  Attr};
}

std::string Render(ScreenRenderer& R, const Machine& M) {
  std::string Out;
  R.Render(M, Out);
  return Out;
}

// A renderer that has drawn M once, so the next frames are diffs.
struct Drawn {
  Machine M;
  ScreenRenderer R;
  Drawn() { Render(R, M); }
  std::string Next() { return Render(R, M); }
};

TEST(AttributeSgr, PcColoursMapToAnsi) {
  struct {
    int Attr;
    const char* Sgr;
  } const Cases[] = {
      {0x07, "\x1b[0;37;40m"},     // light grey on black
      {0x1E, "\x1b[0;93;44m"},     // yellow on blue: PC 6 is brown, ANSI 3
      {0x4F, "\x1b[0;97;41m"},     // white on red
      {0x31, "\x1b[0;34;46m"},     // blue on cyan
      {0x25, "\x1b[0;35;42m"},     // magenta on green
      {0x08, "\x1b[0;90;40m"},     // dark grey, the bright black
      {0x0C, "\x1b[0;91;40m"},     // light red
      {0x82, "\x1b[0;32;40;5m"},   // blinking green on black
      {0x70, "\x1b[0;30;47m"},     // black on light grey
  };
  for (const auto& C : Cases) EXPECT_EQ(AttributeSgr(-1, C.Attr), C.Sgr) << C.Attr;
}

TEST(AttributeSgr, SendsOnlyWhatChanges) {
  EXPECT_EQ(AttributeSgr(0x1E, 0x1E), "");
  EXPECT_EQ(AttributeSgr(0x1E, 0x1F), "\x1b[97m");
  EXPECT_EQ(AttributeSgr(0x1E, 0x4E), "\x1b[41m");
  EXPECT_EQ(AttributeSgr(0x1E, 0x9E), "\x1b[5m");
  EXPECT_EQ(AttributeSgr(0x9E, 0x1E), "\x1b[25m");
  EXPECT_EQ(AttributeSgr(0x07, 0x70), "\x1b[30;47m");
}

TEST(ScreenRenderer, FirstFrameClearsAndDrawsEveryCell) {
  Machine M;
  Put(M, 0, 0, "Hi", 0x1E);
  M.Screen.back() = {0xDB, 0x07};
  ScreenRenderer R;
  const std::string Out = Render(R, M);
  EXPECT_EQ(Out.find("\x1b[?25l"), std::string::npos);
  EXPECT_EQ(Out.substr(0, 21), "\x1b[0m\x1b[H\x1b[2J\x1b[0;93;44m");
  EXPECT_EQ(Out.substr(21, 14), "Hi\x1b[37;40m    ");
  EXPECT_NE(Out.find("\xe2\x96\x88"), std::string::npos);  // the last cell, a full block
  // Rows follow one another with CR LF, never an absolute move.
  EXPECT_NE(Out.find("\r\n"), std::string::npos);
  EXPECT_EQ(Out.find(";1H"), std::string::npos);
  // Cursor at row 1, column 1, shown, with the underline shape of scan lines 6-7.
  EXPECT_EQ(Out.substr(Out.size() - 14), "\x1b[4 q\x1b[H\x1b[?25h");
}

TEST(ScreenRenderer, NothingChangedSendsNothing) {
  Drawn D;
  EXPECT_EQ(D.Next(), "");
  EXPECT_EQ(D.Next(), "");
}

TEST(ScreenRenderer, TypingIntoAFieldCostsTheCharacterOnly) {
  Drawn D;
  Put(D.M, 10, 20, std::string(60, ' '), 0x1E);
  D.M.CursorRow = 10;
  D.M.CursorColumn = 20;
  D.Next();
  // Type "a", then "ä": the cell the cursor stands on changes and the cursor moves on.
  Put(D.M, 10, 20, "a", 0x1E);
  D.M.CursorColumn = 21;
  EXPECT_EQ(D.Next(), "a");
  Put(D.M, 10, 21, "\x84", 0x1E);
  D.M.CursorColumn = 22;
  EXPECT_EQ(D.Next(), "\xc3\xa4");
}

TEST(ScreenRenderer, ColourChangesOnlyWhenNeeded) {
  Drawn D;
  Put(D.M, 2, 0, "ab", 0x1E);
  Put(D.M, 2, 2, "c", 0x1F);
  Put(D.M, 2, 3, "d", 0x1F);
  D.M.CursorRow = 2;
  D.M.CursorColumn = 4;
  EXPECT_EQ(D.Next(), "\x1b[3H\x1b[93;44mab\x1b[97mcd");
  Put(D.M, 2, 4, "e", 0x1F);
  D.M.CursorColumn = 5;
  EXPECT_EQ(D.Next(), "e");
}

TEST(ScreenRenderer, ShortestMoves) {
  Drawn D;  // cursor at row 1, column 1; colour 7 on 0 in force
  Put(D.M, 0, 2, "x", 0x07);  // two blanks away on the same row: rewrite them
  D.M.CursorColumn = 3;
  EXPECT_EQ(D.Next(), "  x");
  Put(D.M, 0, 40, "y", 0x07);  // far on the same row
  D.M.CursorColumn = 41;
  EXPECT_EQ(D.Next(), "\x1b[41Gy");
  Put(D.M, 0, 39, "z", 0x07);  // the cell just left of the written one
  D.M.CursorColumn = 40;
  EXPECT_EQ(D.Next(), "\b\bz");
  Put(D.M, 1, 0, "w", 0x07);  // start of the next row
  D.M.CursorRow = 1;
  D.M.CursorColumn = 1;
  EXPECT_EQ(D.Next(), "\r\nw");
  D.M.CursorRow = 20;  // only the cursor moves
  D.M.CursorColumn = 9;
  EXPECT_EQ(D.Next(), "\x1b[21;10H");
}

TEST(ScreenRenderer, LastColumnLeavesTheColumnUnknown) {
  Drawn D;
  Put(D.M, 5, 79, "x", 0x07);
  Put(D.M, 5, 78, "x", 0x07);
  D.M.CursorRow = 5;
  D.M.CursorColumn = 79;
  // After the last column the cursor may stand on it or past it: go there again.
  EXPECT_EQ(D.Next(), "\x1b[6;79Hxx\x1b[80G");
}

TEST(ScreenRenderer, ParkedCursorIsHiddenOnceAndShownWhenBack) {
  Drawn D;
  D.M.CursorRow = 43;
  EXPECT_EQ(D.Next(), "\x1b[?25l");
  EXPECT_EQ(D.Next(), "");
  Put(D.M, 3, 3, "q", 0x07);
  EXPECT_EQ(D.Next(), "\x1b[4;4Hq");
  D.M.CursorRow = 3;
  D.M.CursorColumn = 4;
  EXPECT_EQ(D.Next(), "\x1b[?25h");
}

TEST(ScreenRenderer, CursorShapeSentOnlyOnChange) {
  Drawn D;
  D.M.CursorStart = 0;  // overwrite mode: a full block
  D.M.CursorEnd = 7;
  EXPECT_EQ(D.Next(), "\x1b[2 q");
  EXPECT_EQ(D.Next(), "");
  D.M.CursorStart = 12;  // monochrome underline
  D.M.CursorEnd = 13;
  EXPECT_EQ(D.Next(), "\x1b[4 q");
  D.M.CursorStart = 6;  // still an underline
  EXPECT_EQ(D.Next(), "");
}

TEST(ScreenRenderer, InvalidateRepaintsEverything) {
  Drawn D;
  D.R.Invalidate();
  const std::string Out = D.Next();
  EXPECT_EQ(Out.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_GE(Out.size(), 2000u);
}

}  // namespace
