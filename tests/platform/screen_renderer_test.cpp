#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using platform::AttributeSgr;
using platform::Machine;
using platform::MonochromeSgr;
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
      {0x07, "\x1b[0;37;40m"},    // light grey on black
      {0x1E, "\x1b[0;93;44m"},    // yellow on blue: PC 6 is brown, ANSI 3
      {0x4F, "\x1b[0;97;41m"},    // white on red
      {0x31, "\x1b[0;34;46m"},    // blue on cyan
      {0x25, "\x1b[0;35;42m"},    // magenta on green
      {0x08, "\x1b[0;90;40m"},    // dark grey, the bright black
      {0x0C, "\x1b[0;91;40m"},    // light red
      {0x82, "\x1b[0;32;40;5m"},  // blinking green on black
      {0x70, "\x1b[0;30;47m"},    // black on light grey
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

// What a monochrome adapter makes of attributes, the colour ones the programs
// use among them.
TEST(MonochromeSgr, AttributesAsAMonoAdapterShowsThem) {
  struct {
    int Attr;
    const char* Sgr;
    const char* Look;
  } const Cases[] = {
      {0x07, "\x1b[0m", "normal"},
      {0x02, "\x1b[0m", "green on black: normal"},
      {0x0F, "\x1b[0;1m", "intense"},
      {0x1E, "\x1b[0;1m", "yellow on blue, the prompts: intense"},
      {0x4F, "\x1b[0;1m", "white on red: intense"},
      {0x01, "\x1b[0;4m", "underline"},
      {0x09, "\x1b[0;1;4m", "intense underline"},
      {0x11, "\x1b[0m", "foreground 1 on another background: normal"},
      {0x70, "\x1b[0;7m", "reverse"},
      {0x78, "\x1b[0;1;7m", "intense reverse"},
      {0x71, "\x1b[0m", "foreground 1 on background 7: normal"},
      {0x30, "\x1b[0m", "black on cyan: normal"},
      {0x82, "\x1b[0;5m", "blinking green"},
      {0xF0, "\x1b[0;7;5m", "blinking reverse"},
      {0x8F, "\x1b[0;1;5m", "blinking intense"},
      {0x00, "\x1b[0;8m", "black on black: not shown"},
      {0x08, "\x1b[0;1;8m", "intense black on black: not shown"},
  };
  for (const auto& C : Cases) EXPECT_EQ(MonochromeSgr(-1, C.Attr), C.Sgr) << C.Look;
}

TEST(MonochromeSgr, SendsOnlyWhatChangesAndNeverAColour) {
  const struct {
    int From, To;
    const char* Sgr;
  } Cases[] = {
      {0x07, 0x02, ""},  // both normal
      {0x1E, 0x0F, ""},  // both intense
      {0x07, 0x1E, "\x1b[1m"},    {0x1E, 0x07, "\x1b[22m"}, {0x07, 0x01, "\x1b[4m"},
      {0x01, 0x70, "\x1b[24;7m"}, {0x70, 0x07, "\x1b[27m"}, {0x07, 0x87, "\x1b[5m"},
      {0x87, 0x07, "\x1b[25m"},   {0x07, 0x00, "\x1b[8m"},  {0x00, 0x0F, "\x1b[1;28m"},
  };
  for (const auto& C : Cases) EXPECT_EQ(MonochromeSgr(C.From, C.To), C.Sgr) << C.From << " to " << C.To;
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
  Drawn D;                    // cursor at row 1, column 1; colour 7 on 0 in force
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

TEST(ScreenRenderer, ParkedCursorIsHiddenOnceShownWhenBack) {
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

// ---- the frames as a terminal takes them

// A small model of an xterm-like terminal with autowrap off (80 x 25 unless
// told otherwise), for the sequences the renderer sends. Anything else is a
// failure: the renderer must not count on a sequence the model does not know.
class TerminalModel {
 public:
  struct Shown {
    char32_t Character = U' ';
    int Attr = -1;     // the PC attribute the cell was written in; -1 for the terminal's default
    std::string Look;  // bold, underline, reverse, blink, hidden as far as set: "b", "u", "r", "k", "h"
  };
  explicit TerminalModel(int Columns, int Rows = platform::ScreenRows)
      : Width(Columns), Height(Rows), Cells(static_cast<size_t>(Rows * Columns)) {}
  const int Width, Height;
  std::vector<Shown> Cells;
  int Row = 0, Column = 0;
  bool CursorShown = true;
  int Shape = 0;
  std::string Failure;

  void Feed(const std::string& Bytes) {
    size_t I = 0;
    while (I < Bytes.size() && Failure.empty()) {
      const auto B = static_cast<unsigned char>(Bytes[I]);
      if (B == 0x1b) {
        I = Escape(Bytes, I);
      } else if (B == '\r') {
        Column = 0, ++I;
      } else if (B == '\n') {
        if (Row == Height - 1) Failure = "line feed on the last row scrolls";
        ++Row, ++I;
      } else if (B == '\b') {
        if (Column > 0) --Column;
        ++I;
      } else if (B < 0x20) {
        Failure = "control byte " + std::to_string(B);
      } else {
        I = Print(Bytes, I);
      }
    }
  }

 private:
  int Fg = -1, Bg = -1;
  bool Blink = false;
  bool Bold = false, Underline = false, Reverse = false, Hidden = false;

  std::string Look() const {
    return std::string(Bold ? "b" : "") + (Underline ? "u" : "") + (Reverse ? "r" : "") + (Blink ? "k" : "") +
           (Hidden ? "h" : "");
  }

  size_t Print(const std::string& Bytes, size_t I) {
    const auto Lead = static_cast<unsigned char>(Bytes[I]);
    const size_t Length = Lead < 0x80 ? 1 : Lead < 0xe0 ? 2 : Lead < 0xf0 ? 3 : 4;
    char32_t C = Length == 1 ? Lead : Length == 2 ? Lead & 0x1f : Length == 3 ? Lead & 0x0f : Lead & 0x07;
    for (size_t K = 1; K < Length; ++K) C = C << 6 | (static_cast<unsigned char>(Bytes[I + K]) & 0x3f);
    Shown& Cell = Cells[static_cast<size_t>(Row * Width + Column)];
    Cell.Character = C;
    Cell.Attr = Fg < 0 || Bg < 0 ? -1 : (Bg << 4 | Fg | (Blink ? 128 : 0));
    Cell.Look = Look();
    if (Column < Width - 1) ++Column;  // autowrap off: the last column holds the cursor
    return I + Length;
  }

  static int PcColour(int Ansi) { return (Ansi & 2) | (Ansi & 1) << 2 | (Ansi & 4) >> 2; }

  size_t Escape(const std::string& Bytes, size_t I) {
    if (I + 1 >= Bytes.size() || Bytes[I + 1] != '[') {
      Failure = "not a CSI sequence";
      return Bytes.size();
    }
    size_t J = I + 2;
    std::string Parameters, Intermediates;
    while (J < Bytes.size() && Bytes[J] >= 0x30 && Bytes[J] <= 0x3f) Parameters += Bytes[J++];
    while (J < Bytes.size() && Bytes[J] >= 0x20 && Bytes[J] <= 0x2f) Intermediates += Bytes[J++];
    if (J >= Bytes.size()) {
      Failure = "sequence cut short";
      return J;
    }
    const char Final = Bytes[J];
    std::vector<int> N;
    if (Parameters.empty() || Parameters[0] != '?') {
      std::string Number;
      for (char C : Parameters + ";") {
        if (C == ';') {
          N.push_back(Number.empty() ? -1 : std::stoi(Number));
          Number.clear();
        } else {
          Number += C;
        }
      }
    }
    const auto At = [&N](size_t K, int Default) { return K < N.size() && N[K] >= 0 ? N[K] : Default; };
    const auto ClampRow = [this](int R) { return std::clamp(R, 0, Height - 1); };
    const auto ClampColumn = [this](int C) { return std::clamp(C, 0, Width - 1); };
    if (Parameters == "?25" && Final == 'l') {
      CursorShown = false;
    } else if (Parameters == "?25" && Final == 'h') {
      CursorShown = true;
    } else if (Intermediates == " " && Final == 'q') {
      Shape = At(0, 0);
    } else if (!Intermediates.empty()) {
      Failure = "unknown intermediate";
    } else if (Final == 'H') {
      Row = ClampRow(At(0, 1) - 1), Column = ClampColumn(At(1, 1) - 1);
    } else if (Final == 'G') {
      Column = ClampColumn(At(0, 1) - 1);
    } else if (Final == 'C') {
      Column = ClampColumn(Column + At(0, 1));
    } else if (Final == 'D') {
      Column = ClampColumn(Column - At(0, 1));
    } else if (Final == 'J' && At(0, 0) == 2) {
      std::fill(Cells.begin(), Cells.end(), Shown{});  // erased in the default colours
    } else if (Final == 'm') {
      for (size_t K = 0; K < N.size(); ++K) {
        const int P = At(K, 0);
        if (P == 0)
          Fg = Bg = -1, Blink = Bold = Underline = Reverse = Hidden = false;
        else if (P >= 30 && P <= 37)
          Fg = PcColour(P - 30);
        else if (P >= 90 && P <= 97)
          Fg = 8 + PcColour(P - 90);
        else if (P >= 40 && P <= 47)
          Bg = PcColour(P - 40);
        else if (P == 1 || P == 22)
          Bold = P == 1;
        else if (P == 4 || P == 24)
          Underline = P == 4;
        else if (P == 5 || P == 25)
          Blink = P == 5;
        else if (P == 7 || P == 27)
          Reverse = P == 7;
        else if (P == 8 || P == 28)
          Hidden = P == 8;
        else
          Failure = "unknown SGR " + std::to_string(P);
      }
    } else {
      Failure = std::string("unknown sequence ending in ") + Final;
    }
    return J + 1;
  }
};

// The terminal must show exactly what the machine holds, as far as it reaches:
// every cell in its character and colour, the cursor where it is, hidden when
// parked or beyond the terminal's edge.
// A monochrome adapter's way with an attribute, in the model's letters.
std::string MonochromeLook(int Attr) {
  const int F = Attr & 7, B = Attr >> 4 & 7;
  std::string Look;
  if (Attr & 8) Look += "b";
  if (F == 1 && B == 0) Look += "u";
  if (F == 0 && B == 7) Look += "r";
  if (Attr & 128) Look += "k";
  if (F == 0 && B == 0) Look += "h";
  return Look;
}

void ExpectTerminalShows(const TerminalModel& T, const Machine& M, const std::string& When) {
  ASSERT_EQ(T.Failure, "") << When;
  const bool Monochrome = M.VideoMode >= 7;
  for (int N = 0; N < platform::ScreenRows * platform::ScreenColumns; ++N) {
    const platform::Cell& Wanted = M.Screen[static_cast<size_t>(N)];
    const int Row = N / platform::ScreenColumns, Column = N % platform::ScreenColumns;
    if (Row >= T.Height || Column >= T.Width) continue;
    const TerminalModel::Shown& Got = T.Cells[static_cast<size_t>(Row * T.Width + Column)];
    // In colour the attribute is sent whole; in monochrome no colour at all, only the look.
    const int WantedAttr = Monochrome ? -1 : Wanted.Attr;
    const std::string WantedLook = Monochrome ? MonochromeLook(Wanted.Attr) : (Wanted.Attr & 128 ? "k" : "");
    if (Got.Character == platform::Cp437ToUnicode(Wanted.Char) && Got.Attr == WantedAttr && Got.Look == WantedLook)
      continue;
    ASSERT_EQ(Got.Character, platform::Cp437ToUnicode(Wanted.Char)) << When << ", cell " << N;
    ASSERT_EQ(Got.Attr, WantedAttr) << When << ", cell " << N;
    ASSERT_EQ(Got.Look, WantedLook) << When << ", cell " << N << ", attribute " << int{Wanted.Attr};
  }
  const bool OnScreen = M.CursorRow < std::min(T.Height, platform::ScreenRows) &&
                        M.CursorColumn < std::min(T.Width, platform::ScreenColumns);
  ASSERT_EQ(T.CursorShown, OnScreen) << When;
  if (OnScreen) {
    ASSERT_EQ(T.Row, M.CursorRow) << When;
    ASSERT_EQ(T.Column, M.CursorColumn) << When;
  }
  ASSERT_EQ(T.Shape, M.CursorStart == 0 ? 2 : 4) << When;
}

// Random frames, on a terminal of exactly 80 x 25, on a wider one (where the
// cursor moves on past column 80), and on windows made smaller than the
// screen while the program runs, which must show their part and never scroll.
// The same in the monochrome video mode, with every attribute a monochrome
// adapter tells apart, and a switch of video mode midway.
TEST(ScreenRenderer, ATerminalFedEveryFrameShowsTheMachine) {
  const struct {
    int Columns, Rows, VideoMode;
  } Sizes[] = {{80, 25, 3}, {100, 25, 3}, {80, 24, 3}, {60, 20, 3}, {100, 10, 3}, {80, 25, 7}, {100, 25, 7}};
  for (const auto& Size : Sizes) {
    const int Columns = Size.Columns;
    SCOPED_TRACE(std::to_string(Size.Columns) + " x " + std::to_string(Size.Rows) + ", mode " +
                 std::to_string(Size.VideoMode));
    std::mt19937 Random(1988);
    const auto Pick = [&Random](int Least, int Most) {
      return std::uniform_int_distribution<int>(Least, Most)(Random);
    };
    // Few colours and characters, so that cells often match their neighbours
    // and the renderer's short cuts (rewriting a gap, no colour change) are used.
    const unsigned char ColourAttrs[] = {0x07, 0x1E, 0x1F, 0x9E, 0x70, 0x4F};
    const unsigned char MonochromeAttrs[] = {0x07, 0x1E, 0x01, 0x89, 0x70, 0x00};
    const unsigned char* Attrs = Size.VideoMode >= 7 ? MonochromeAttrs : ColourAttrs;
    const unsigned char Chars[] = {' ', 'a', 'Z', 0xC4, 0xDB, 0x10, 0x00, 0x7F, 0x84};
    Machine M;
    M.VideoMode = Size.VideoMode;
    ScreenRenderer R;
    R.SetTerminalSize(Size.Rows, Columns);
    TerminalModel T(Columns, Size.Rows);
    for (int Frame = 0; Frame < 1000; ++Frame) {
      const int Changes = Pick(0, 2) == 0 ? Pick(0, 400) : Pick(0, 6);
      for (int K = 0; K < Changes; ++K) {
        // Runs of cells on one row, as text and fields are written.
        const int Row = Pick(0, platform::ScreenRows - 1), Column = Pick(0, platform::ScreenColumns - 1);
        const int Length = std::min(Pick(1, 12), platform::ScreenColumns - Column);
        const unsigned char Attr = Attrs[Pick(0, 5)];
        for (int C = Column; C < Column + Length; ++C)
          M.Screen[static_cast<size_t>(Row * platform::ScreenColumns + C)] = {Chars[Pick(0, 8)], Attr};
      }
      switch (Pick(0, 5)) {
        case 0: M.CursorRow = 43; break;  // parked
        case 1: M.CursorRow = Pick(0, 24), M.CursorColumn = Pick(0, 79); break;
        case 2: M.CursorColumn = std::min(M.CursorColumn + 1, 79); break;  // typing moves it on
        case 3: M.CursorStart = Pick(0, 1) ? 0 : 6; break;
        default: break;
      }
      if (M.CursorRow >= platform::ScreenRows && Pick(0, 1)) M.CursorRow = Pick(0, 24);
      if (Pick(0, 200) == 0) R.Invalidate();  // a resize or a continue
      if (Frame == 500 && M.VideoMode >= 7) M.VideoMode = 3;
      std::string Out;
      R.Render(M, Out);
      T.Feed(Out);
      ExpectTerminalShows(T, M, "frame " + std::to_string(Frame));
    }
  }
}

}  // namespace
