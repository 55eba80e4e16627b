// The tutor as a whole on the script backend: the order of the pages, where
// each answer leads, and what the screen shows after going back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tutor/tutor_screens.h"
#include "tests/tutor/tutor_test_support.h"
#include "ui/cp437_literal.h"

namespace {

using namespace tutor_test;
using ui::operator""_cp437;

void ExpectPageScreen(const Screen& S, int Page) {
  ExpectScreen(PictureOf(S), LoadScreen(PageScreen(Page)), PageScreen(Page));
}

void ExpectClearedScreen(const platform::ScriptBackend& Backend) {
  for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Backend.RowText(Row), Blanks(80)) << "row " << Row;
}

TEST(TutorRun, EnterOnEachPageShows38PagesInOrderThenEnds) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(39));
  ASSERT_TRUE(Run.Ended);
  EXPECT_EQ(Run.Status, 0);
  ASSERT_EQ(Run.Prompts.size(), 38u);
  for (int Page = 1; Page <= 38; ++Page) {
    ExpectScreenFile(PictureOf(Run.Prompts[static_cast<size_t>(Page - 1)].Shown), PageScreen(Page));
  }
  ExpectClearedScreen(Backend);
}

TEST(TutorRun, PagesTwelveToTwentySevenBuildTheWorkScreen) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(27));
  ASSERT_EQ(Run.Prompts.size(), 27u);
  const Screen& S = Run.Prompts.back().Shown;
  EXPECT_EQ(TextOf(S, 5, 1, 22), "Your Name Sample Maker");
  EXPECT_EQ(TextOf(S, 7, 1, 47), "Screen File Name - with extension  CLIENTS.ASC ");
  EXPECT_EQ(TextOf(S, 9, 1, 43), "Database to use - without extension CLIENTS");
  EXPECT_EQ(TextOf(S, 11, 1, 41), "Report Form - with extension  CLIENTS.FRM");
  EXPECT_EQ(TextOf(S, 13, 1, 41), "Label Form - with extension   CLIENTS.LBL");
  EXPECT_EQ(TextOf(S, 15, 1, 17), "Index on LASTNAME");
  EXPECT_EQ(TextOf(S, 19, 1, 36), "System Title C L I E N T   N A M E S");
  EXPECT_EQ(TextOf(S, 21, 1, 80), Blanks(80));
}

// G on every page from 2 to 37 shows the page's back target on the screen
// that page left.
TEST(TutorRun, GoingBackFromEveryPage) {
  for (int Page = 2; Page <= 37; ++Page) {
    WaitRecorder Backend;
    const TutorRun Run = RunTutor(Backend, EnterUntil(Page, {"g\r"}));
    ASSERT_EQ(Run.Prompts.size(), static_cast<size_t>(Page + 1)) << "from page " << Page;
    ExpectPageScreen(Run.Prompts[static_cast<size_t>(Page - 1)].Shown, Page);
    ExpectScreenFile(PictureOf(Run.Prompts.back().Shown), BackScreen(Page));
  }
}

// How long a page took from the answer before it to its own prompt.
// (An answer typed as a letter costs the beep with which the field editor takes it.)
constexpr double TakingTheLetter = 1 / 18.2;
double DrawingTime(const TutorRun& Run, size_t Prompt) {
  return Run.Prompts[Prompt - 1].At - ReleaseOfAnswer(Prompt - 1);
}

TEST(TutorRun, BackIntoTheTwoPartPagesSkipsTheirFirstPart) {
  WaitRecorder Forward;
  const TutorRun Run = RunTutor(Forward, EnterUntil(12));
  EXPECT_NEAR(DrawingTime(Run, 10), 7 * 0.2 + 0.5, 1e-6);  // "GENFORM" typed, then half a second
  EXPECT_NEAR(DrawingTime(Run, 11), 35, 1e-6);             // the opening screens replayed

  WaitRecorder FromEleven;
  const TutorRun Back11 = RunTutor(FromEleven, EnterUntil(11, {"G\r"}));
  ExpectPageScreen(Back11.Prompts.back().Shown, 10);
  EXPECT_NEAR(DrawingTime(Back11, 12), TakingTheLetter, 1e-6);
  EXPECT_EQ(TextOf(Back11.Prompts.back().Shown, 23, 1, 80), Blanks(80));

  WaitRecorder FromTwelve;
  const TutorRun Back12 = RunTutor(FromTwelve, EnterUntil(12, {"g\r"}));
  ExpectPageScreen(Back12.Prompts.back().Shown, 11);
  EXPECT_NEAR(DrawingTime(Back12, 13), TakingTheLetter, 1e-6);
}

TEST(TutorRun, BackFromFifteenBlanksTheTypedNameFirst) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(15, {"g\r"}));
  const Screen& S = Run.Prompts.back().Shown;
  EXPECT_EQ(TextOf(S, 7, 1, 80), "Screen File Name - with extension " + Blanks(46));
  EXPECT_EQ(TextOf(S, 11, 1, 69), "Next you will enter the name of your screen file with extension. This");
}

TEST(TutorRun, BackFromSixteenKeepsTheNameAndDatabaseLabel) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(16, {"g\r", "\r"}));
  ASSERT_EQ(Run.Prompts.size(), 18u);
  const Screen& Back = Run.Prompts[16].Shown;
  ExpectScreen(PictureOf(Back), LoadScreen(BackScreen(16)), BackScreen(16));
  EXPECT_EQ(TextOf(Back, 7, 1, 47), "Screen File Name - with extension  CLIENTS.ASC ");
  EXPECT_EQ(TextOf(Back, 9, 1, 35), "Database to use - without extension");
  // Page 15 again: row 9 blanked, the name typed once more.
  const Screen& Again = Run.Prompts[17].Shown;
  ExpectPageScreen(Again, 15);
  EXPECT_EQ(TextOf(Again, 9, 1, 80), Blanks(80));
  EXPECT_NEAR(DrawingTime(Run, 18), 12 * 0.2, 1e-6);
}

TEST(TutorRun, BackFromTwentyEightStartsWorkScreenAfresh) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(28, {"g\r"}));
  const Screen& S = Run.Prompts.back().Shown;
  ExpectPageScreen(S, 12);
  for (int Row : {2, 4, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25})
    EXPECT_EQ(TextOf(S, Row, 1, 80), Blanks(80)) << "row " << Row;
  EXPECT_EQ(TextOf(S, 5, 1, 80), "Your Name" + Blanks(71));
}

TEST(TutorRun, BackFromThirtyOneAndThirtyThreeOnFields) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(31, {"g\r", "\r", "\r", "\r", "g\r"}));
  ASSERT_EQ(Run.Prompts.size(), 36u);
  const Screen& Back31 = Run.Prompts[31].Shown;  // part (b) of page 30 over page 31's screen
  ExpectPageScreen(Back31, 30);
  EXPECT_EQ(TextOf(Back31, 2, 1, 1), "│"_cp437);
  EXPECT_EQ(TextOf(Back31, 5, 2, 14), "First Name: ◄_"_cp437);
  EXPECT_EQ(TextOf(Back31, 22, 1, 13), "Field name 1:");

  const Screen& Page33 = Run.Prompts[34].Shown;
  ExpectPageScreen(Page33, 33);
  EXPECT_EQ(CharOf(Page33, 5, 14), 16);  // ►
  EXPECT_EQ(TextOf(Page33, 22, 27, 7), "Picture");
  const Screen& Back33 = Run.Prompts[35].Shown;
  ExpectPageScreen(Back33, 31);
  EXPECT_EQ(CharOf(Back33, 5, 14), 17);  // ◄ again
  EXPECT_EQ(TextOf(Back33, 22, 15, 20), Blanks(20));
}

TEST(TutorRun, TypedAnswerIsTypedAgainWhenItsPageIsShown) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(14, {"g\r", "\r"}));
  ASSERT_EQ(Run.Prompts.size(), 16u);
  ExpectPageScreen(Run.Prompts[14].Shown, 12);
  EXPECT_EQ(TextOf(Run.Prompts[14].Shown, 5, 11, 12), Blanks(12));
  ExpectPageScreen(Run.Prompts[15].Shown, 13);
  EXPECT_NEAR(DrawingTime(Run, 16), 12 * 0.2, 1e-6);
}

TEST(TutorRun, AnswersThatEndTheProgram) {
  struct Case {
    const char* Name;
    std::vector<std::string> Answers;
    size_t PromptsShown;
  };
  const std::vector<Case> Cases = {
      {"q and Esc on page 1", {"q\x1b"}, 1},
      {"Q and Enter on page 20", EnterUntil(20, {"Q\r"}), 20},
      {"q and Esc on page 37", EnterUntil(37, {"q\x1b"}), 37},
      {"G on page 38", EnterUntil(38, {"G\r"}), 38},
      {"q on page 38", EnterUntil(38, {"q\r"}), 38},
      {"x and Esc on page 38", EnterUntil(38, {"x\x1b"}), 38},
  };
  for (const Case& C : Cases) {
    WaitRecorder Backend;
    const TutorRun Run = RunTutor(Backend, C.Answers);
    EXPECT_TRUE(Run.Ended) << C.Name;
    EXPECT_EQ(Run.Status, 0) << C.Name;
    EXPECT_EQ(Run.Prompts.size(), C.PromptsShown) << C.Name;
    EXPECT_TRUE(Backend.ScriptUsedUp()) << C.Name;
    ExpectClearedScreen(Backend);
  }
}

TEST(TutorRun, AnswersThatGoOn) {
  // On page 1, G is not offered and goes on; so does any other key, and Esc
  // alone, an empty answer.
  for (const std::string Answer : {"g\r", "G\x1b", "\x1b", "x\r", " \r", "1\r"}) {
    WaitRecorder Backend;
    const TutorRun Run = RunTutor(Backend, {Answer});
    ASSERT_EQ(Run.Prompts.size(), 2u) << Answer;
    EXPECT_FALSE(Run.Ended);
    ExpectPageScreen(Run.Prompts[1].Shown, 2);
  }
}

// Keys typed while a page is still being drawn wait in the queue: an Enter
// typed during the typing on page 10 or during the replay on page 11 goes on
// as soon as the prompt appears.
TEST(TutorRun, KeysTypedWhileAPageDrawsAreTakenByItsPrompt) {
  WaitRecorder Backend;
  testing_support::ScriptSession Session;
  platform::Install(Backend);
  for (int K = 1; K <= 9; ++K) Backend.At(1000.0 * K).Press("\r");
  Backend.At(9000.5).Press("\r");  // while "GENFORM" is typed on page 10
  Backend.At(9012).Press("\r");    // during the replay of the opening screens on page 11
  EXPECT_THROW(tutor::RunTutor(), platform::ScriptExhausted);
  ASSERT_EQ(Backend.Waits.size(), 10u);  // pages 10 and 11 never waited
  ExpectPageScreen(Backend.Waits.back().Shown, 12);
  EXPECT_NEAR(Backend.Waits.back().At, 9000 + 1.9 + 35, 1e-6);
}

}  // namespace
