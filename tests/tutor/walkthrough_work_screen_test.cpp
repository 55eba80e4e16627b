// Pages 12 to 27 build the imitation work screen; going back re-runs the
// back target over what is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "tests/tutor/tutor_screens.h"
#include "tests/tutor/tutor_test_support.h"
#include "tests/tutor/walkthrough.h"
#include "tutor/page_sequence.h"
#include "tutor/pages.h"

namespace {

using namespace tutor_test;

// How long each page takes: 0.2 s for each character of its sample answer.
double TypingSeconds(int Page) {
  switch (Page) {
    case 13:
    case 15: return 2.4;  // "Sample Maker", "CLIENTS.ASC "
    case 17: return 1.4;  // "CLIENTS"
    case 19:
    case 21: return 2.2;   // "CLIENTS.FRM", "CLIENTS.LBL"
    case 23: return 1.6;   // "LASTNAME"
    case 25: return 10.6;  // the search prompt
    case 27: return 4.6;   // "C L I E N T   N A M E S"
    default: return 0;
  }
}

TEST(WalkthroughWorkScreen, EachPageKeepsScreenTypesAnswer) {
  testing_support::ScriptSession Session;
  ExpectEachPageDrawn(Session.Script(), 12, 27, TypingSeconds);
}

TEST(WalkthroughWorkScreen, GoingThroughLeavesEightAnswers) {
  testing_support::ScriptSession Session;
  DrawPages(12, 27);
  ExpectScreen(PictureOf(Session.Script()), ScreenAfter(27), PageScreen(27));
  // 137 typed characters in all.
  EXPECT_NEAR(Session.Script().Elapsed(), 27.4, 1e-9);
}

TEST(WalkthroughWorkScreen, BackFromCongratsClearsAll) {
  testing_support::ScriptSession Session;
  DrawPages(12, 27);
  tutor::DrawPage(30, false);
  tutor::DrawPage(12, false);  // back from page 28
  ExpectScreen(PictureOf(Session.Script()), ScreenAfter(12), PageScreen(12));
}

// Going back from a page re-runs its back target over the screen the page
// left: the screen is the one that G on that page shows in the tutor, and
// only page 12 clears it.
TEST(WalkthroughWorkScreen, GoingBackRedrawsTheBackTarget) {
  for (int From = 13; From <= 27; ++From) {
    SCOPED_TRACE("back from " + std::to_string(From));
    testing_support::ScriptSession Session;
    DrawPages(12, From);
    // Row 23 is never written: a mark there shows whether the screen was cleared.
    console::MoveTo(23, 1);
    console::PutText("mark");
    const tutor::PageEntry Back = tutor::FindBackTarget(From);
    tutor::ShowPage(Back);
    ScreenPicture Expected = WithoutPrompt(LoadScreen(BackScreen(From)));
    if (Back.Page != 12) Expected.Put(23, 1, "mark");
    ExpectScreen(PictureOf(Session.Script()), Expected, BackScreen(From));
  }
}

TEST(WalkthroughWorkScreen, BackFromDatabaseKeepsRows7And9) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  DrawPages(12, 16);
  tutor::DrawPage(14, true);  // part (b) only
  // Page 14 again, with the typed name on row 7 and the database label on
  // row 9 as page 16 left them.
  ScreenPicture Expected = ScreenAfter(14);
  Expected.CopyRow(7, ScreenAfter(16));
  Expected.CopyRow(9, ScreenAfter(16));
  ExpectScreen(PictureOf(Screen), Expected, "page 14 (b) over page 16");

  // Shown again, page 15 blanks row 9 and types the name once more.
  const double Before = Screen.Elapsed();
  tutor::DrawPage(15, false);
  EXPECT_NEAR(Screen.Elapsed() - Before, 2.4, 1e-9);
  ExpectScreen(PictureOf(Screen), ScreenAfter(15), PageScreen(15));
}

// The same screens when the tutor runs, at the prompt that ends each page.
TEST(WalkthroughWorkScreen, ThroughTheTutor) {
  ScreenPicture BackFromSixteen = LoadScreen(PageScreen(14));
  BackFromSixteen.CopyRow(7, LoadScreen(PageScreen(16)));
  BackFromSixteen.CopyRow(9, LoadScreen(PageScreen(16)));
  struct Case {
    const char* Name;
    int Page;
    std::vector<std::string> Extra;
    ScreenPicture Expected;
  };
  const std::vector<Case> Cases = {
      {"through to page 27", 27, {}, LoadScreen(PageScreen(27))},
      // The typed name is blanked before part (b) of page 14.
      {"back from page 15", 15, {"g\r"}, LoadScreen(PageScreen(14))},
      {"back from page 16", 16, {"G\r"}, BackFromSixteen},
      {"back from page 16, then on", 16, {"g\r", "\r"}, LoadScreen(PageScreen(15))},
      {"back from page 28", 28, {"g\r"}, LoadScreen(PageScreen(12))},
  };
  for (const Case& C : Cases) {
    testing_support::ScriptSession Session;
    RunTutorUntil(Session.Script(), C.Page, C.Extra);
    ExpectScreen(PictureOf(Session.Script()), C.Expected, C.Name);
  }
}

}  // namespace
