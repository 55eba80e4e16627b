// Pages 30 to 37: the field definition dialog on the sample screen, the
// indicator in its first field, and the table of defined fields.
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
    case 32: return 1.8;  // "FIRSTNAME"
    case 34: return 3.0;  // "!XXXXXXXXXXXXXX"
    default: return 0;
  }
}

TEST(WalkthroughFields, EachPageLeavesTheDialogSoFar) {
  testing_support::ScriptSession Session;
  // What pages 12 to 27 left must go: page 30 starts from a cleared screen.
  DrawPages(12, 27);
  ExpectEachPageDrawn(Session.Script(), 30, 36, TypingSeconds);
}

TEST(WalkthroughFields, MarkerLeftForNameRightForPicture) {
  struct Case {
    int LastPage;
    unsigned char Indicator;
  };
  const std::vector<Case> Cases = {{30, 17}, {31, 17}, {32, 17}, {33, 16}, {34, 16}, {35, 16}, {36, 16}};
  for (const Case& C : Cases) {
    testing_support::ScriptSession Session;
    DrawPages(30, C.LastPage);
    EXPECT_EQ(Session.Script().CharAt(5, 14), C.Indicator) << "after page " << C.LastPage;
  }
}

// Going back from a page re-runs its back target over the screen the page
// left: the screen is the one that G on that page shows in the tutor, and it
// is never cleared (part (b) of page 30 does not clear it).
TEST(WalkthroughFields, GoingBackRedrawsTheBackTarget) {
  for (int From = 31; From <= 36; ++From) {
    SCOPED_TRACE("back from " + std::to_string(From));
    testing_support::ScriptSession Session;
    auto& Screen = Session.Script();
    DrawPages(30, From);
    // Row 23 is never written: a mark there shows that the screen was not cleared.
    console::MoveTo(23, 1);
    console::PutText("mark");
    const tutor::PageEntry Back = tutor::FindBackTarget(From);
    const double Before = Screen.Elapsed();
    tutor::ShowPage(Back);
    EXPECT_NEAR(Screen.Elapsed() - Before, TypingSeconds(Back.Page), 1e-9);
    ScreenPicture Expected = WithoutPrompt(LoadScreen(BackScreen(From)));
    Expected.Put(23, 1, "mark");
    ExpectScreen(PictureOf(Screen), Expected, BackScreen(From));
  }
}

TEST(WalkthroughFields, BackFromPictureTurnsMarkerBlanksIt) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  DrawPages(30, 33);
  ASSERT_EQ(Screen.CharAt(5, 14), 16);
  tutor::DrawPage(31, false);
  EXPECT_EQ(Screen.CharAt(5, 14), 17);
  EXPECT_EQ(Screen.Text(22, 1, 34), "Field name 1:" + std::string(21, ' '));
}

TEST(WalkthroughFields, FieldTableShowsNineDefinedFields) {
  testing_support::ScriptSession Session;
  DrawPages(30, 36);
  tutor::DrawPage(37, false);
  ExpectScreen(PictureOf(Session.Script()), ScreenAfter(37), PageScreen(37));
}

// The same screens when the tutor runs, at the prompt that ends each page.
TEST(WalkthroughFields, ThroughTheTutor) {
  struct Case {
    const char* Name;
    int Page;
    std::vector<std::string> Extra;
    int Shown;  // the page whose expected screen stands at the last prompt
  };
  const std::vector<Case> Cases = {
      {"page 30", 30, {}, 30},
      {"page 36", 36, {}, 36},
      {"back from page 31", 31, {"g\r"}, 30},
      {"back from page 33", 33, {"g\r"}, 31},
      {"back from page 33, then on to 33", 33, {"g\r", "\r", "\r"}, 33},
      {"page 37", 37, {}, 37},
      {"back from page 37, then on", 37, {"g\r", "\r"}, 30},
  };
  for (const Case& C : Cases) {
    testing_support::ScriptSession Session;
    RunTutorUntil(Session.Script(), C.Page, C.Extra);
    ExpectScreen(PictureOf(Session.Script()), LoadScreen(PageScreen(C.Shown)), C.Name);
  }
}

}  // namespace
