// The navigation prompt on row 24 and the typewriter of the sample answers.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "tests/tutor/tutor_test_support.h"
#include "tutor/navigation.h"
#include "ui/cp437_literal.h"

namespace {

using namespace tutor_test;
using ui::operator""_cp437;

// Fixture that starts each test with the script backend installed and the display detected. Tests
// that install a local backend of their own put the fixture's one back before they end, because
// the local one goes out of scope first.
class Navigation : public ::testing::Test {
 protected:
  Navigation() {
    platform::Install(Backend);
    console::DetectDisplay();
  }
  // Members are built in this order, so the session exists before the backend and outlives it; the
  // constructor body installs the backend only after both are ready.
  testing_support::ScriptSession Session;
  WaitRecorder Backend;
};

// The blank that ends each text counts towards its length, and the answer field begins right after
// it.
TEST_F(Navigation, ThePromptTexts) {
  EXPECT_EQ(tutor::NavigationPromptText(tutor::NavigationPrompt::FirstPage),
            std::string("◄─┘ = Continue        Q◄─┘ = Quit "_cp437));
  EXPECT_EQ(tutor::NavigationPromptText(tutor::NavigationPrompt::Middle),
            std::string("◄─┘ = Continue       G◄─┘ = GO BACK       Q◄─┘ = Quit "_cp437));
  EXPECT_EQ(tutor::NavigationPromptText(tutor::NavigationPrompt::LastPage), std::string("◄─┘ = Continue "_cp437));
}

// Yellow on blue from column 11, the one-cell field right after it with the
// cursor in it; afterwards row 24 blank again in the plain colour.
TEST_F(Navigation, PromptAndFieldOnRow24ThenCleared) {
  struct Case {
    tutor::NavigationPrompt Which;
    int Length;
    int FieldColumn;
  };
  // The field column is 11 plus the length: 11 + 34 = 45, 11 + 54 = 65 and 11 + 15 = 26.
  for (const Case& C : {Case{tutor::NavigationPrompt::FirstPage, 34, 45}, Case{tutor::NavigationPrompt::Middle, 54, 65},
                        Case{tutor::NavigationPrompt::LastPage, 15, 26}}) {
    WaitRecorder Fresh;
    platform::Install(Fresh);
    console::MoveTo(24, 1);
    console::PutText(std::string(80, '#'));  // so the clearing shows
    // The keys are due only at 10 virtual seconds, so the prompt has to wait and the recorder
    // keeps a picture of it. Both come at the same moment, hence a single wait.
    Fresh.At(10).Type("x").Press(platform::keys::Enter);
    const std::string Prompt = tutor::NavigationPromptText(C.Which);
    ASSERT_EQ(static_cast<int>(Prompt.size()), C.Length);
    EXPECT_EQ(tutor::AskNavigation(Prompt), "x");

    ASSERT_EQ(Fresh.Waits.size(), 1u);
    const Waiting& W = Fresh.Waits[0];
    EXPECT_EQ(TextOf(W.Shown, 24, 11, C.Length), Prompt);
    // The range includes the field's own cell, which shares the prompt's colour; the cells on
    // either side stay at 7.
    for (int Column = 11; Column <= C.FieldColumn; ++Column) EXPECT_EQ(AttrOf(W.Shown, 24, Column), 30) << Column;
    EXPECT_EQ(CharOf(W.Shown, 24, C.FieldColumn), ' ');
    EXPECT_EQ(AttrOf(W.Shown, 24, C.FieldColumn + 1), 7);
    EXPECT_EQ(AttrOf(W.Shown, 24, 10), 7);
    EXPECT_EQ(W.CursorRow, 24);
    EXPECT_EQ(W.CursorColumn, C.FieldColumn);
    EXPECT_TRUE(W.CursorVisible);

    // From here the live screen is read, as it stands after the answer, not the picture taken
    // during the wait.
    EXPECT_EQ(Fresh.Text(24, 1, 79), Blanks(79));
    for (int Column = 1; Column <= 79; ++Column) EXPECT_EQ(Fresh.AttrAt(24, Column), 7) << Column;
    EXPECT_EQ(Fresh.CharAt(24, 80), '#');  // 79 blanks, not 80
  }
  platform::Install(Backend);
}

TEST_F(Navigation, TheAnswerIsWhatTheFieldHolds) {
  struct Case {
    const char* Keys;
    const char* Answer;
  };
  // Esc ends the field like Enter and keeps what was typed, a second letter does not replace the
  // first, and upper or lower case comes back as typed.
  for (const Case& C :
       {Case{"\r", ""}, Case{"\x1b", ""}, Case{"g\r", "g"}, Case{"q\x1b", "q"}, Case{"ab\r", "a"}, Case{"Q\r", "Q"}}) {
    WaitRecorder Fresh;
    platform::Install(Fresh);
    Fresh.Type(C.Keys);
    EXPECT_EQ(tutor::AskNavigation(tutor::NavigationPromptText(tutor::NavigationPrompt::Middle)), C.Answer) << C.Keys;
    EXPECT_TRUE(Fresh.ScriptUsedUp()) << C.Keys;
  }
  platform::Install(Backend);
}

TEST_F(Navigation, TypeTextShowsOneCharEveryFifthOfASecond) {
  tutor::TypeText(17, 19, "ENTER THE LAST NAME");
  // The last character is followed by a wait too: 19 characters take 3.8 seconds, not 3.6.
  EXPECT_NEAR(Backend.Elapsed(), 19 * 0.2, 1e-9);
  EXPECT_EQ(Backend.Text(17, 19, 19), "ENTER THE LAST NAME");
  EXPECT_EQ(Backend.Text(17, 1, 18), Blanks(18));
  EXPECT_EQ(Backend.CharAt(17, 38), ' ');
  EXPECT_EQ(Backend.AttrAt(17, 19), 7);
  EXPECT_EQ(console::TextRow(), 17);
}

// Each character is on the screen before the wait that follows it.
class TypingRecorder : public WaitRecorder {
 public:
  std::vector<std::string> RowDuringWait;
  void Sleep(double Seconds) override {
    // The row is read before the base class handles the wait, at the fixed place where the test
    // below types.
    RowDuringWait.push_back(Text(7, 36, 12));
    WaitRecorder::Sleep(Seconds);
  }
};

TEST_F(Navigation, TypeTextWritesBeforeEachWait) {
  TypingRecorder Typing;
  platform::Install(Typing);
  tutor::TypeText(7, 36, "CLIENTS.ASC ");
  // The closing blank of the text is typed and waited for like any other character, which makes
  // 12.
  ASSERT_EQ(Typing.RowDuringWait.size(), 12u);
  EXPECT_EQ(Typing.RowDuringWait[0], "C" + Blanks(11));
  EXPECT_EQ(Typing.RowDuringWait[4], "CLIEN" + Blanks(7));
  EXPECT_EQ(Typing.RowDuringWait[11], "CLIENTS.ASC ");
  platform::Install(Backend);
}

TEST_F(Navigation, KeysTypedDuringTypingWaitForTheNextPrompt) {
  // Both keys fall due within the 7 * 0.2 = 1.4 seconds of typing, so they are already there when
  // the prompt asks.
  Backend.At(0.5).Type("g").At(1.0).Press(platform::keys::Enter);
  tutor::TypeText(24, 12, "GENFORM");
  EXPECT_NEAR(Backend.Elapsed(), 1.4, 1e-9);
  EXPECT_EQ(Backend.Text(24, 12, 7), "GENFORM");
  EXPECT_EQ(tutor::AskNavigation(tutor::NavigationPromptText(tutor::NavigationPrompt::Middle)), "g");
  EXPECT_TRUE(Backend.Waits.empty());  // the prompt never had to wait
}

}  // namespace
