#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/pc.h"
#include "tests/support/expected_screen.h"
#include "tests/support/script_session.h"
#include "ui/opening_screens.h"
#include "ui/opening_texts.h"

namespace {

using Screen = std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>;

// The script backend, but every pause keeps a picture of the screen as it
// stood while the pause ran, so each of the timed screens can be looked at.
class RecordingBackend : public platform::ScriptBackend {
 public:
  struct Pause {
    double Seconds;
    Screen Shown;
  };
  std::vector<Pause> Pauses;
  std::vector<Screen> Presented;  // every screen brought to the user, in order

  void Sleep(double Seconds) override {
    Pauses.push_back({Seconds, platform::Pc().Screen});
    ScriptBackend::Sleep(Seconds);
  }
  void Present() override {
    Presented.push_back(platform::Pc().Screen);
    ScriptBackend::Present();
  }
};

unsigned char CharOf(const Screen& S, int Row, int Column) {
  return S[static_cast<size_t>((Row - 1) * platform::ScreenColumns + Column - 1)].Char;
}

std::string TextOf(const Screen& S, int Row, int Column, int Length) {
  std::string Text;
  for (int C = Column; C < Column + Length; ++C) Text += static_cast<char>(CharOf(S, Row, C));
  return Text;
}

bool RowBlank(const Screen& S, int Row) { return TextOf(S, Row, 1, 80) == std::string(80, ' '); }

// Where the text of a row starts and ends (0, 0 for a blank row).
std::pair<int, int> Extent(const Screen& S, int Row) {
  int First = 0, Last = 0;
  for (int C = 1; C <= 80; ++C)
    if (CharOf(S, Row, C) != ' ') {
      if (!First) First = C;
      Last = C;
    }
  return {First, Last};
}

constexpr unsigned char Shade = 176, Block = 219;

// Each timed screen of each variant, whole, as <variant>_screen_<N>.txt.
const screen_test::ScreenFolder ExpectedScreens{"tests/ui/screens"};

class OpeningScreens : public ::testing::Test {
 protected:
  OpeningScreens() { platform::Install(Backend); }
  void Show(ui::OpeningVariant Variant) {
    ui::ShowOpeningScreens(Variant);
    ASSERT_EQ(Backend.Pauses.size(), 6u);
  }
  const Screen& ScreenOf(int Number) const { return Backend.Pauses[static_cast<size_t>(Number - 1)].Shown; }
  // The screens of a run of their own, each as it stood while its pause ran.
  std::vector<Screen> ScreensOf(ui::OpeningVariant Variant) {
    RecordingBackend Fresh;
    platform::Install(Fresh);
    ui::ShowOpeningScreens(Variant);
    platform::Install(Backend);
    std::vector<Screen> Shown;
    for (const auto& P : Fresh.Pauses) Shown.push_back(P.Shown);
    return Shown;
  }

  testing_support::ScriptSession Session;  // program start for every layer
  RecordingBackend Backend;
};

TEST_F(OpeningScreens, PausesOfBothVariants) {
  struct Case {
    ui::OpeningVariant Variant;
    std::vector<double> Pauses;
    double Total;
  };
  for (const Case& C : {Case{ui::OpeningVariant::Generator, {1, 4, 2, 20, 30, 15}, 72},
                        Case{ui::OpeningVariant::Tutor, {1, 4, 2, 10, 10, 8}, 35}}) {
    RecordingBackend Fresh;
    platform::Install(Fresh);
    ui::ShowOpeningScreens(C.Variant);
    std::vector<double> Seen;
    for (const auto& P : Fresh.Pauses) Seen.push_back(P.Seconds);
    EXPECT_EQ(Seen, C.Pauses);
    EXPECT_DOUBLE_EQ(Fresh.Elapsed(), C.Total);
    platform::Install(Backend);
  }
}

// A quick start: no time passes, yet every one of the six screens is still
// brought to the user, in the order of the timed run.
TEST_F(OpeningScreens, InstantScreensAllShownWithoutPausing) {
  for (ui::OpeningVariant Variant : {ui::OpeningVariant::Generator, ui::OpeningVariant::Tutor}) {
    RecordingBackend Timed, Instant;
    platform::Install(Timed);
    ui::ShowOpeningScreens(Variant);
    platform::Install(Instant);
    ui::Opening().Instant = true;
    ui::ShowOpeningScreens(Variant);
    ui::ResetOpening();

    EXPECT_TRUE(Instant.Pauses.empty());
    EXPECT_DOUBLE_EQ(Instant.Elapsed(), 0);
    std::vector<Screen> TimedScreens;
    for (const auto& P : Timed.Pauses) TimedScreens.push_back(P.Shown);
    ASSERT_EQ(TimedScreens.size(), 6u);
    std::vector<Screen> InstantScreens = Instant.Presented;
    InstantScreens.erase(std::unique(InstantScreens.begin(), InstantScreens.end()), InstantScreens.end());
    EXPECT_TRUE(InstantScreens == TimedScreens);
    for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Instant.RowText(Row), std::string(80, ' '));
  }
  platform::Install(Backend);
}

TEST_F(OpeningScreens, EveryTimedScreenIsItsExpectedScreen) {
  struct Case {
    ui::OpeningVariant Variant;
    std::string Name;
  };
  for (const Case& C : {Case{ui::OpeningVariant::Generator, "generator"}, Case{ui::OpeningVariant::Tutor, "tutor"}}) {
    const std::vector<Screen> Shown = ScreensOf(C.Variant);
    ASSERT_EQ(Shown.size(), 6u) << C.Name;
    for (size_t Number = 1; Number <= Shown.size(); ++Number)
      ExpectedScreens.Expect(screen_test::PictureOf(Shown[Number - 1]), C.Name + "_screen_" + std::to_string(Number));
  }
}

// The tutor shows the generator's screens but for line 10 of the WHAT IS
// page, which it spaces differently inside the same frame.
TEST_F(OpeningScreens, TutorDiffersOnlyInLineTenOfWhatIsPage) {
  const std::vector<Screen> Generator = ScreensOf(ui::OpeningVariant::Generator);
  const std::vector<Screen> Tutor = ScreensOf(ui::OpeningVariant::Tutor);
  ASSERT_EQ(Generator.size(), 6u);
  ASSERT_EQ(Tutor.size(), 6u);
  for (int Number = 1; Number <= 6; ++Number)
    for (int Row = 1; Row <= 25; ++Row) {
      const Screen &G = Generator[static_cast<size_t>(Number - 1)], &T = Tutor[static_cast<size_t>(Number - 1)];
      bool Same = true;
      for (int C = 1; C <= 80; ++C) {
        const size_t At = static_cast<size_t>((Row - 1) * 80 + C - 1);
        Same &= G[At].Char == T[At].Char && G[At].Attr == T[At].Attr;
      }
      EXPECT_EQ(Same, !(Number == 5 && Row == 12)) << "screen " << Number << ", row " << Row;
    }
  for (const std::vector<Screen>* Shown : {&Generator, &Tutor}) {
    const Screen& S = (*Shown)[4];
    for (int Row = 3; Row <= 21; ++Row) EXPECT_EQ(Extent(S, Row), std::make_pair(7, 71)) << Row;
    EXPECT_EQ(CharOf(S, 12, 7), 186);
    EXPECT_EQ(CharOf(S, 12, 71), 186);
  }
}

TEST_F(OpeningScreens, KeysTypedMeanwhileWaitForTheNextRead) {
  Backend.At(3).Type("q").At(40).Press(platform::keys::Enter);
  Show(ui::OpeningVariant::Generator);
  EXPECT_DOUBLE_EQ(Backend.Elapsed(), 72);
  EXPECT_EQ(console::PollKey(), "q");
  EXPECT_EQ(console::PollKey(), "\r");
}

TEST_F(OpeningScreens, BannerIsTwoLinesOfBlockLettersOnShade) {
  Show(ui::OpeningVariant::Generator);
  const Screen& S = ScreenOf(1);
  for (int Row = 1; Row <= 19; ++Row) {
    int Blocks = 0;
    for (int C = 13; C <= 65; ++C) {
      const unsigned char Ch = CharOf(S, Row, C);
      ASSERT_TRUE(Ch == Shade || Ch == Block) << Row << "," << C;
      Blocks += Ch == Block;
    }
    if (Row == 1 || Row == 10 || Row == 19)
      EXPECT_EQ(Blocks, 0) << Row;
    else
      EXPECT_GT(Blocks, 0) << Row;
    EXPECT_EQ(TextOf(S, Row, 1, 12), std::string(12, ' '));
    EXPECT_EQ(TextOf(S, Row, 66, 15), std::string(15, ' '));
  }
  for (int Row = 20; Row <= 25; ++Row) EXPECT_TRUE(RowBlank(S, Row)) << Row;
  // A column of shade between letters: every letter stands apart, and each
  // reaches from the top row of its line to the bottom one, eight rows.
  for (int Line : {2, 11}) {
    int Letters = 0;
    bool InLetter = false, Top = false, Bottom = false;
    for (int C = 13; C <= 66; ++C) {
      bool Stroke = false;
      for (int Row = Line; C <= 65 && Row < Line + 8; ++Row) Stroke |= CharOf(S, Row, C) == Block;
      if (Stroke && !InLetter) {
        ++Letters;
        Top = Bottom = false;
      }
      if (Stroke) {
        Top |= CharOf(S, Line, C) == Block;
        Bottom |= CharOf(S, Line + 7, C) == Block;
      }
      if (!Stroke && InLetter) {
        EXPECT_TRUE(Top && Bottom) << "letter " << Letters << " of the line at row " << Line;
      }
      InLetter = Stroke;
    }
    EXPECT_GE(Letters, 2) << Line;
  }
}

TEST_F(OpeningScreens, TitleBoxKeepsTheBannerAndGoesAgain) {
  Show(ui::OpeningVariant::Generator);
  const Screen &Plain = ScreenOf(1), &Titled = ScreenOf(2), &Again = ScreenOf(3);
  EXPECT_EQ(CharOf(Titled, 5, 24), 201);
  EXPECT_EQ(CharOf(Titled, 5, 54), 187);
  EXPECT_EQ(CharOf(Titled, 15, 24), 200);
  EXPECT_EQ(CharOf(Titled, 15, 54), 188);
  for (int C = 25; C <= 53; ++C) {
    EXPECT_EQ(CharOf(Titled, 5, C), 205);
    EXPECT_EQ(CharOf(Titled, 15, C), 205);
  }
  for (int Row = 6; Row <= 14; ++Row) {
    EXPECT_EQ(CharOf(Titled, Row, 24), 186) << Row;
    EXPECT_EQ(CharOf(Titled, Row, 54), 186) << Row;
  }
  EXPECT_EQ(TextOf(Titled, 9, 25, 29), std::string(29, ' '));
  // The publisher's notice: five lines centred in the 29 cells of the box.
  for (int Row = 10; Row <= 14; ++Row) {
    const std::string Inner = TextOf(Titled, Row, 25, 29);
    const size_t First = Inner.find_first_not_of(' '), Last = Inner.find_last_not_of(' ');
    ASSERT_NE(First, std::string::npos) << Row;
    const size_t Right = 28 - Last;
    EXPECT_TRUE(Right == First || Right == First + 1) << Row << ": " << Inner;
  }
  // Beside the box, and above and below it, the banner is untouched.
  int StrokesBeside = 0;
  for (int Row = 1; Row <= 19; ++Row)
    for (int C = 13; C <= 65; ++C) {
      const bool InBox = Row >= 5 && Row <= 15 && C >= 24 && C <= 54;
      if (InBox) continue;
      ASSERT_EQ(CharOf(Titled, Row, C), CharOf(Plain, Row, C)) << Row << "," << C;
      StrokesBeside += Row >= 5 && Row <= 15 && CharOf(Titled, Row, C) == Block;
    }
  EXPECT_GT(StrokesBeside, 0);  // so the check above saw letters, not just shade
  EXPECT_EQ(Again, Plain);      // screen 3: the box is gone completely
}

TEST_F(OpeningScreens, DisclaimerLinesAreJustifiedToSixtyTwo) {
  Show(ui::OpeningVariant::Generator);
  const Screen& S = ScreenOf(4);
  for (int Row = 1; Row <= 25; ++Row) {
    const auto [First, Last] = Extent(S, Row);
    if (Row < 4 || Row > 17) {
      EXPECT_EQ(First, 0) << Row;
      continue;
    }
    EXPECT_EQ(First, 10) << Row;
    EXPECT_EQ(Last - First + 1, Row < 17 ? 62 : 17) << Row;
    // Words apart by one blank or two, never more.
    EXPECT_EQ(TextOf(S, Row, 10, 62).substr(0, static_cast<size_t>(Last - First + 1)).find("   "), std::string::npos)
        << Row;
  }
  for (size_t Line = 0; Line < 13; ++Line) EXPECT_EQ(ui::DisclaimerLines[Line].size(), 62u) << Line;
  EXPECT_EQ(ui::DisclaimerLines[13].size(), 17u);
}

TEST_F(OpeningScreens, DistributionNoticeFramedLowestRowIs22) {
  Show(ui::OpeningVariant::Generator);
  const Screen& S = ScreenOf(6);
  EXPECT_TRUE(RowBlank(S, 1) && RowBlank(S, 2));
  EXPECT_EQ(TextOf(S, 3, 8, 65), "\xc9" + std::string(63, '\xcd') + "\xbb");
  for (int Row = 4; Row <= 21; ++Row) {
    EXPECT_EQ(CharOf(S, Row, 8), 186) << Row;
    EXPECT_EQ(CharOf(S, Row, 72), 186) << Row;
    EXPECT_EQ(TextOf(S, Row, 1, 7), std::string(7, ' ')) << Row;
  }
  EXPECT_EQ(TextOf(S, 22, 8, 65), "\xc8" + std::string(63, '\xcd') + "\xbc");
  EXPECT_FALSE(RowBlank(S, 5));  // it says something
  // Nothing on any screen went below row 22, and nothing scrolled: every
  // screen's first text stands where it was put.
  for (int Number = 1; Number <= 6; ++Number)
    for (int Row = 23; Row <= 25; ++Row) EXPECT_TRUE(RowBlank(ScreenOf(Number), Row)) << Number << "," << Row;
  EXPECT_EQ(Extent(ScreenOf(1), 1).first, 13);
  EXPECT_EQ(Extent(ScreenOf(4), 4).first, 10);
  EXPECT_EQ(Extent(ScreenOf(5), 3).first, 7);
  EXPECT_EQ(Extent(ScreenOf(6), 3).first, 8);
}

TEST_F(OpeningScreens, EndsWithAClearedScreenInCurrentColour) {
  console::SetTextColour(14, 1);
  Show(ui::OpeningVariant::Tutor);
  for (int Row = 1; Row <= 25; ++Row) {
    EXPECT_EQ(Backend.RowText(Row), std::string(80, ' '));
  }
  EXPECT_EQ(Backend.AttrAt(1, 1), 30);
  EXPECT_EQ(Backend.AttrAt(25, 80), 30);
  EXPECT_EQ(Backend.AttrAt(3, 8), 30);  // written in the colour in force too
  EXPECT_EQ(ScreenOf(6)[2 * 80 + 7].Attr, 30);
}

}  // namespace
