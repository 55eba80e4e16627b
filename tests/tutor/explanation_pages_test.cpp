// The explanation pages and sample screens: each whole against its expected
// screen, and cell by cell where it matters: the frames of the sample
// screens, the quotes of page 1, the free paragraph of page 8, and the two
// pages that show something moving.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/tutor/tutor_screens.h"
#include "tests/tutor/tutor_test_support.h"
#include "ui/cp437_literal.h"
#include "ui/opening_texts.h"

namespace {

using namespace tutor_test;
using ui::operator""_cp437;

// The screen at the prompt of the given page, reached with Enter.
Screen ScreenOfPage(int Page) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(Page));
  EXPECT_EQ(Run.Prompts.size(), static_cast<size_t>(Page));
  return Run.Prompts.back().Shown;
}

// Every explanation page, whole, at its prompt: pages 10 and 11 stand at their
// part (b) when the prompt asks. (Page 8's further paragraph, rows 7 to 9 and
// 11 to 13, is checked for its shape below.)
TEST(ExplanationPages, EveryPageIsItsExpectedScreen) {
  for (int Page : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 28, 29})
    ExpectScreen(PictureOf(ScreenOfPage(Page)), LoadScreen(PageScreen(Page)), PageScreen(Page));
}

// The frame characters at both ends of each framed row.
TEST(ExplanationPages, FrameEndsOfTheOtherSampleScreens) {
  struct Ends {
    int Row;
    int Left;
    std::string_view LeftChar;
    int Right;
    std::string_view RightChar;
  };
  const Screen Page3 = ScreenOfPage(3);
  // clang-format off
  for (const Ends& E : std::vector<Ends>{
           {1, 1, "┌"_cp437, 79, "┐"_cp437},  {2, 1, "│"_cp437, 79, "│"_cp437},  {3, 1, "└"_cp437, 79, "┘"_cp437},
           {4, 7, "╔"_cp437, 74, "╗"_cp437},  {5, 7, "║"_cp437, 74, "║"_cp437},  {8, 7, "╚"_cp437, 74, "╝"_cp437},
           {11, 31, "┌"_cp437, 50, "┐"_cp437}, {12, 31, "│"_cp437, 50, "│"_cp437}, {13, 31, "└"_cp437, 50, "┘"_cp437},
           {15, 1, "┌"_cp437, 79, "┐"_cp437}, {18, 1, "├"_cp437, 79, "┤"_cp437}, {20, 1, "└"_cp437, 79, "┘"_cp437},
       }) {
    EXPECT_EQ(TextOf(Page3, E.Row, E.Left, 1), E.LeftChar) << "page 3 row " << E.Row;
    EXPECT_EQ(TextOf(Page3, E.Row, E.Right, 1), E.RightChar) << "page 3 row " << E.Row;
    EXPECT_EQ(TextOf(Page3, E.Row, E.Right + 1, 80 - E.Right), Blanks(80 - E.Right)) << "page 3 row " << E.Row;
  }
  EXPECT_EQ(TextOf(Page3, 18, 1, 79),
            "├────────┼───────────────┼────────┼────────┼────────┼──────────┼─────┬────────┤"_cp437);
  EXPECT_EQ(TextOf(Page3, 19, 1, 79),
            "│________│       _       │  ___   │  ___   │  ___   │   ___    │____ │ ______ │"_cp437);

  const Screen Page4 = ScreenOfPage(4);
  for (const Ends& E : std::vector<Ends>{
           {1, 1, "┌"_cp437, 79, "┐"_cp437},  {5, 8, "╔"_cp437, 73, "╗"_cp437},  {6, 8, "║"_cp437, 73, "║"_cp437},
           {7, 8, "╟"_cp437, 73, "╢"_cp437},  {13, 8, "╟"_cp437, 73, "╢"_cp437}, {15, 8, "╚"_cp437, 73, "╝"_cp437},
           {17, 20, "┌"_cp437, 60, "┐"_cp437}, {19, 20, "│"_cp437, 60, "│"_cp437}, {21, 20, "└"_cp437, 60, "┘"_cp437},
       }) {
    // clang-format on
    EXPECT_EQ(TextOf(Page4, E.Row, E.Left, 1), E.LeftChar) << "page 4 row " << E.Row;
    EXPECT_EQ(TextOf(Page4, E.Row, E.Right, 1), E.RightChar) << "page 4 row " << E.Row;
  }
  EXPECT_EQ(TextOf(Page4, 4, 1, 80),
            "      The line drawing characters can be used to perk up your entry screen.     ");
  EXPECT_EQ(TextOf(Page4, 19, 20, 41), "│F3 = 35MM B&W NEG.  │F6 = 120 B&W NEG. │"_cp437);
}

TEST(ExplanationPages, WelcomeQuotesAndLastLinesOfPageFive) {
  const Screen Page1 = ScreenOfPage(1);
  EXPECT_EQ(TextOf(Page1, 14, 1, 80), Blanks(9) + "\"paint\" you data input screen." + Blanks(41));
  EXPECT_EQ(TextOf(Page1, 16, 10, 56), "Let's look at some typical \"painted\" data entry screens.");
  EXPECT_EQ(TextOf(Page1, 8, 11, 40), "The Datebase (DBF file) you want to use.");

  const Screen Page5 = ScreenOfPage(5);
  EXPECT_EQ(TextOf(Page5, 12, 1, 80), "  Telephone:  Home: ____________  Work: ____________" + Blanks(28));
  for (int Row : {13, 14, 15, 18, 20, 21, 22, 23}) EXPECT_EQ(TextOf(Page5, Row, 1, 80), Blanks(80)) << Row;
  EXPECT_EQ(TextOf(Page5, 16, 10, 57), "Or you may choose not to use the line drawing characters.");
  EXPECT_EQ(TextOf(Page5, 17, 10, 50), "The design of your data entry screen is up to you!");
  EXPECT_EQ(TextOf(Page5, 19, 10, 48), "G E N  F O R M  dosen't worry about such things.");
}

TEST(ExplanationPages, PageEightHasItsFurtherParagraph) {
  const Screen Page8 = ScreenOfPage(8);
  EXPECT_EQ(TextOf(Page8, 4, 10, 59), "G E N  F O R M  V1.0   will only allow 10 data entry fields");
  for (int Row : {7, 8, 9, 11, 12, 13}) {
    EXPECT_EQ(TextOf(Page8, Row, 1, 9), Blanks(9)) << Row;
    EXPECT_NE(CharOf(Page8, Row, 10), ' ') << Row;
    EXPECT_EQ(TextOf(Page8, Row, 73, 8), Blanks(8)) << Row;  // as wide as the rest of the page
  }
  for (int Row : {6, 10, 14, 15}) EXPECT_EQ(TextOf(Page8, Row, 1, 80), Blanks(80)) << Row;
  EXPECT_EQ(TextOf(Page8, 18, 10, 47), "made to accept memo fields in a future release.");
}

// A picture of the screen at every timed wait.
class PauseRecorder : public WaitRecorder {
 public:
  struct Pause {
    double Seconds;
    Screen Shown;
  };
  std::vector<Pause> Pauses;
  void Sleep(double Seconds) override {
    Pauses.push_back({Seconds, platform::Pc().Screen});
    WaitRecorder::Sleep(Seconds);
  }
};

TEST(ExplanationPages, PageTenTypesTheCommandAtDosPrompt) {
  PauseRecorder Backend;
  RunTutor(Backend, EnterUntil(10));
  // The field editor's beeps are not pauses; only Delay is.
  ASSERT_EQ(Backend.Pauses.size(), 8u);
  for (size_t K = 0; K < 7; ++K) {
    EXPECT_DOUBLE_EQ(Backend.Pauses[K].Seconds, 0.2);
    EXPECT_EQ(TextOf(Backend.Pauses[K].Shown, 24, 1, 19),
              "C:\\GENFORM>" + std::string("GENFORM").substr(0, K + 1) + Blanks(static_cast<int>(7 - K)));
  }
  EXPECT_DOUBLE_EQ(Backend.Pauses[7].Seconds, 0.5);
  const Screen& Done = Backend.Pauses[7].Shown;
  for (int Row = 1; Row <= 25; ++Row)
    EXPECT_EQ(TextOf(Done, Row, 1, 80), Row == 24 ? "C:\\GENFORM>GENFORM" + Blanks(62) : Blanks(80)) << Row;
}

TEST(ExplanationPages, PageElevenReplaysTheOpeningScreens) {
  PauseRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(11));
  ASSERT_EQ(Backend.Pauses.size(), 8u + 6u);
  std::vector<double> Replay;
  for (size_t K = 8; K < Backend.Pauses.size(); ++K) Replay.push_back(Backend.Pauses[K].Seconds);
  EXPECT_EQ(Replay, (std::vector<double>{1, 4, 2, 10, 10, 8}));
  EXPECT_EQ(TextOf(Backend.Pauses[12].Shown, 12, 7, 65), std::string(ui::WhatIsTutorLine10));
  EXPECT_EQ(TextOf(Run.Prompts.back().Shown, 6, 10, 55), "After the opening screens you will see the work screen.");
}

}  // namespace
