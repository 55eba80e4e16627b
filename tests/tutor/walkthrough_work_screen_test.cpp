// Pages 12 to 27 build the imitation work screen; going back re-runs the
// back target over what is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "tests/tutor/walkthrough_screen_check.h"
#include "tutor/pages.h"

namespace {

using walkthrough_check::ExpectScreen;
using walkthrough_check::Placed;
using walkthrough_check::PromptRow;
using walkthrough_check::RunTutorUntil;

struct Question {
  int Row;
  std::string Label;  // at column 1
  int AnswerColumn;
  std::string Answer;
};

// The sample application as the work screen shows it when all is answered.
const std::vector<Question> Questions = {
    {5, "Your Name", 11, "Sample Maker"},
    {7, "Screen File Name - with extension", 36, "CLIENTS.ASC"},
    {9, "Database to use - without extension", 37, "CLIENTS"},
    {11, "Report Form - with extension", 31, "CLIENTS.FRM"},
    {13, "Label Form - with extension", 31, "CLIENTS.LBL"},
    {15, "Index on", 10, "LASTNAME"},
    {17, "Prompt for search", 19, "ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"},
    {19, "System Title", 14, "C L I E N T   N A M E S"},
};

// The heading, the questions answered so far and, when Asking, the label of
// the next question.
std::vector<Placed> WorkScreenSoFar(size_t Answered, bool Asking) {
  std::vector<Placed> Texts = {{1, 33, "G E N  F O R M"}, {3, 18, "A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER"}};
  for (size_t I = 0; I < Answered; ++I) {
    Texts.push_back({Questions[I].Row, 1, Questions[I].Label});
    Texts.push_back({Questions[I].Row, Questions[I].AnswerColumn, Questions[I].Answer});
  }
  if (Asking) Texts.push_back({Questions[Answered].Row, 1, Questions[Answered].Label});
  return Texts;
}

const std::vector<Placed> Explanation12 = {
    {10, 1, "The name entered here will be used for the copyright notice for the"},
    {11, 1, "application that you and G E N  F O R M are about to create."},
};
const std::vector<Placed> Explanation14 = {
    {11, 1, "Next you will enter the name of your screen file with extension. This"},
    {12, 1, "is the data entry screen that you \" painted \" with your wordprocessor."},
    {13, 1, "If you enter an invalid file name, G E N  F O R M will return you to"},
    {14, 1, "to the DOS prompt.  Check your file name and restart G E N  F O R M"},
};
const std::vector<Placed> Explanation15 = {
    {11, 1, "The data entry screen that you painted with your wordprocessor must"},
    {12, 1, "be saved as an ASCII file.  It must be saved to the directory where"},
    {13, 1, "you are using G E N F O R M.  If G E N  F O R M  does not find the"},
    {14, 1, "data entry file you will be returned to the DOS prompt."},
};
const std::vector<Placed> Explanation16 = {
    {11, 1, "Enter the name of the database that you want to use with the system."},
    {12, 1, "It is not neccessary for this file to be in the same directory as"},
    {13, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the database name"},
    {14, 1, "without the extension."},
};
const std::vector<Placed> Explanation18 = {
    {13, 1, "Enter the name of the report form that you want to use with the system."},
    {14, 1, "It is not neccessary for this file to be in the same directory as"},
    {15, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the report form name"},
    {16, 1, "with the extension."},
};
const std::vector<Placed> Explanation20 = {
    {15, 1, "Enter the name of the label form that you want to use with the system."},
    {16, 1, "It is not neccessary for this file to be in the same directory as"},
    {17, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the label form name"},
    {18, 1, "with the extension."},
};
const std::vector<Placed> Explanation22 = {
    {17, 1, "Enter the name of the field that you want to index the database on."},
    {18, 1, "In Version 1.0, this must be a character field."},
};
const std::vector<Placed> Explanation24 = {
    {19, 1, "We have elected to index on the lastname field.  If we were looking"},
    {20, 1, "for a record, we need something to point us in the right direction."},
};
const std::vector<Placed> Explanation26 = {
    {21, 1, "Let's give our system a name, up to 60 characters long."},
};

struct Snapshot {
  int Page;
  size_t Answered;
  bool Asking;
  std::vector<Placed> Explanation;
  double TypingSeconds;  // 0.2 s for each character of the sample answer
};

// The whole screen right after each page when going straight through.
const std::vector<Snapshot> Snapshots = {
    {12, 0, true, Explanation12, 0},   {13, 1, false, {}, 2.4},          {14, 1, true, Explanation14, 0},
    {15, 2, false, Explanation15, 2.4}, {16, 2, true, Explanation16, 0},  {17, 3, false, {}, 1.4},
    {18, 3, true, Explanation18, 0},    {19, 4, false, {}, 2.2},          {20, 4, true, Explanation20, 0},
    {21, 5, false, {}, 2.2},            {22, 5, true, Explanation22, 0},  {23, 6, false, {}, 1.6},
    {24, 6, true, Explanation24, 0},    {25, 7, false, {}, 10.6},         {26, 7, true, Explanation26, 0},
    {27, 8, false, {}, 4.6},
};

std::vector<Placed> ScreenAfter(int Page) {
  for (const Snapshot& S : Snapshots)
    if (S.Page == Page) {
      std::vector<Placed> Texts = WorkScreenSoFar(S.Answered, S.Asking);
      Texts.insert(Texts.end(), S.Explanation.begin(), S.Explanation.end());
      return Texts;
    }
  ADD_FAILURE() << "no snapshot for page " << Page;
  return {};
}

void DrawPages(int First, int Last) {
  for (int Page = First; Page <= Last; ++Page) tutor::DrawPage(Page, false);
}

TEST(WalkthroughWorkScreen, EachPageLeavesTheScreenBuiltSoFarAndTypesItsAnswer) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  for (const Snapshot& S : Snapshots) {
    SCOPED_TRACE("page " + std::to_string(S.Page));
    const double Before = Screen.Elapsed();
    tutor::DrawPage(S.Page, false);
    EXPECT_NEAR(Screen.Elapsed() - Before, S.TypingSeconds, 1e-9);
    ExpectScreen(Screen, ScreenAfter(S.Page));
  }
}

TEST(WalkthroughWorkScreen, GoingThroughLeavesAllEightAnswersAndNothingElse) {
  testing_support::ScriptSession Session;
  DrawPages(12, 27);
  ExpectScreen(Session.Script(), WorkScreenSoFar(8, false));
  // 137 typed characters in all.
  EXPECT_NEAR(Session.Script().Elapsed(), 27.4, 1e-9);
}

TEST(WalkthroughWorkScreen, BackFromCongratulationsStartsAgainFromAClearedScreen) {
  testing_support::ScriptSession Session;
  DrawPages(12, 27);
  tutor::DrawPage(30, false);
  tutor::DrawPage(12, false);  // back from page 28
  ExpectScreen(Session.Script(), ScreenAfter(12));
}

// Going back from a page to its back target, where the target redraws
// everything the page changed: the screen is as if the target had just been
// shown going forward, and only page 12 clears it.
TEST(WalkthroughWorkScreen, GoingBackRedrawsTheBackTarget) {
  struct Back {
    int From;
    int To;
  };
  const std::vector<Back> Cases = {{13, 12}, {14, 12}, {17, 16}, {18, 16}, {19, 18}, {20, 18}, {21, 20},
                                   {22, 20}, {23, 22}, {24, 22}, {25, 24}, {26, 24}, {27, 26}};
  for (const Back& Case : Cases) {
    SCOPED_TRACE("back from " + std::to_string(Case.From) + " to " + std::to_string(Case.To));
    testing_support::ScriptSession Session;
    DrawPages(12, Case.From);
    // Row 23 is never written: a mark there shows whether the screen was cleared.
    const Placed Mark{23, 1, "mark"};
    console::MoveTo(Mark.Row, Mark.Column);
    console::PutText(Mark.Text);
    tutor::DrawPage(Case.To, false);
    std::vector<Placed> Expected = ScreenAfter(Case.To);
    if (Case.To != 12) Expected.push_back(Mark);
    ExpectScreen(Session.Script(), Expected);
  }
}

TEST(WalkthroughWorkScreen, BackFromTheDatabaseQuestionKeepsRowsSevenAndNine) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  DrawPages(12, 16);
  tutor::DrawPage(14, true);  // part (b) only
  std::vector<Placed> Expected = WorkScreenSoFar(2, true);
  Expected.insert(Expected.end(), Explanation14.begin(), Explanation14.end());
  ExpectScreen(Screen, Expected);

  // Shown again, page 15 blanks row 9 and types the name once more.
  const double Before = Screen.Elapsed();
  tutor::DrawPage(15, false);
  EXPECT_NEAR(Screen.Elapsed() - Before, 2.4, 1e-9);
  ExpectScreen(Screen, ScreenAfter(15));
}

// The same screens when the tutor runs, at the prompt that ends each page.
TEST(WalkthroughWorkScreen, ThroughTheTutor) {
  struct Case {
    const char* Name;
    int Page;
    std::vector<std::string> Extra;
    std::vector<Placed> Expected;
  };
  std::vector<Placed> BackFromSixteen = WorkScreenSoFar(2, true);
  BackFromSixteen.insert(BackFromSixteen.end(), Explanation14.begin(), Explanation14.end());
  const std::vector<Case> Cases = {
      {"through to page 27", 27, {}, WorkScreenSoFar(8, false)},
      // The typed name is blanked before part (b) of page 14.
      {"back from page 15", 15, {"g\r"}, ScreenAfter(14)},
      {"back from page 16", 16, {"G\r"}, BackFromSixteen},
      {"back from page 16, then on", 16, {"g\r", "\r"}, ScreenAfter(15)},
      {"back from page 28", 28, {"g\r"}, ScreenAfter(12)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    testing_support::ScriptSession Session;
    RunTutorUntil(Session.Script(), C.Page, C.Extra);
    ExpectScreen(Session.Script(), C.Expected, PromptRow::Skipped);
  }
}

}  // namespace
