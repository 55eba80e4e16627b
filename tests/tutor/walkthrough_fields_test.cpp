// Pages 30 to 37: the field definition dialog on the sample screen, the
// indicator in its first field, and the table of defined fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "tests/tutor/walkthrough_screen_check.h"
#include "tutor/pages.h"
#include "ui/cp437_literal.h"

namespace {

using walkthrough_check::ExpectScreen;
using walkthrough_check::Placed;
using walkthrough_check::PromptRow;
using walkthrough_check::RunTutorUntil;
using ui::operator""_cp437;

// The sample data-entry screen with the indicator in the first name field.
std::vector<Placed> SampleScreen(const std::string& Indicator) {
  return {
      {1, 1, std::string{"┌─────────────────────────────────────────────────────────────────────────────┐"_cp437}},
      {2, 1, std::string{"│            C L I E N T -- N A M E S -- AND -- A D D E R E S S E S           │"_cp437}},
      {3, 1, std::string{"└─────────────────────────────────────────────────────────────────────────────┘"_cp437}},
      {5, 2, "First Name: " + Indicator + "______________  Last Name: ____________________"},
      {7, 5, "Company: ______________________________"},
      {9, 6, "Street: _________________________  _________________________"},
      {11, 8, "City: _________________________  State: __  Zip Code: __________"},
      {13, 3, "Telephone:  Home: ____________  Work: ____________"},
  };
}

struct Snapshot {
  int Page;
  std::string Indicator;
  std::vector<Placed> Row22;
  std::vector<Placed> Explanation;  // rows 16 to 19
  double TypingSeconds;
};

const std::vector<Placed> NamePrompt = {{22, 1, "Field name 1:"}};
const std::vector<Placed> NameTyped = {{22, 1, "Field name 1:"}, {22, 15, "FIRSTNAME"}};
const std::vector<Placed> PicturePrompt = {{22, 1, "Field name 1:"}, {22, 15, "FIRSTNAME"}, {22, 27, "Picture"}};
const std::vector<Placed> PictureTyped = {
    {22, 1, "Field name 1:"}, {22, 15, "FIRSTNAME"}, {22, 27, "Picture"}, {22, 35, "!XXXXXXXXXXXXXX"}};

const std::vector<Snapshot> Snapshots = {
    {30, std::string{"◄"_cp437}, NamePrompt,
     {{16, 10, "At the bottom of the screen, you will see the prompt for the field"},
      {17, 10, "name.  There will be a indicator in the field you are to name.  The"},
      {18, 10, "indicator will be pointing to left. Enter the name of the field in"},
      {19, 10, "in your database that you want to GET here."}},
     0},
    {31, std::string{"◄"_cp437}, NamePrompt,
     {{16, 10, "You must enter a valid field name here.  It must follow the naming"},
      {17, 10, "conventions of the Dbase language. It must exist in your database"},
      {18, 10, "The only checking done is to prevent you from using the same field"},
      {19, 10, "name twice."}},
     0},
    {32, std::string{"◄"_cp437}, NameTyped, {}, 1.8},
    {33, std::string{"►"_cp437}, PicturePrompt,
     {{16, 10, "As you can see the indicator now faces to the right, this lets you"},
      {17, 10, "know G E N  F O R M is ready for your picture clause. You may enter"},
      {18, 10, "a valid picture clause here.  It must follow the conventions of the"},
      {19, 10, "Dbase language."}},
     0},
    {34, std::string{"►"_cp437}, PictureTyped,
     {{16, 10, "We use the ! so that the first letter of this field, FIRSTNAME is"},
      {17, 10, "always capitalized.  The X is used to accept any other character"},
      {18, 10, "for input.  The picture clause must be as long as your field length."},
      {19, 10, "G E N  F O R M will not allow it to be any longer."}},
     3.0},
    {35, std::string{"►"_cp437}, PictureTyped,
     {{16, 10, "If the picture clause that you want to use for a field is longer"},
      {17, 10, "than the picture clause window,  the window will scroll. Remember"},
      {18, 10, "if you enter a picture clause shorter than your field length, you"},
      {19, 10, "will only be able to enter that many characters."}},
     0},
    {36, std::string{"►"_cp437}, PictureTyped,
     {{16, 10, "Continue to do this for each field in your database.  Fieldname"},
      {17, 10, "then the Picture clause.  You do not have to use a picture clause."},
      {18, 10, "You may use the @D for date type fields."}},
     0},
};

const std::vector<Placed> FieldTable = {
    {1, 9, "After you have entered you field names and picture clauses,"},
    {2, 9, "you will see them displayed on the screen."},
    {4, 9, "FIELD NAME   LN  PICTURE"},
    {5, 9, "FIRSTNAME    15  !XXXXXXXXXXXXXX"},
    {6, 9, "LASTNAME     20  !XXXXXXXXXXXXXXXXXXX"},
    {7, 9, "STREET1      25"},
    {8, 9, "STREET2      25"},
    {9, 9, "CITY         25  !XXXXXXXXXXXXXXXXXXXXXXXX"},
    {10, 9, "STATE         2  !!"},
    {11, 9, "ZIPCODE      10  99999XXXXX"},
    {12, 9, "HOME         12  999-XX9-9999"},
    {13, 9, "WORK         12  999-XX9-9999"},
    {15, 9, "Notice that we did not use a picture clause for each field."},
    {17, 9, "After you validate that they are correct. G E N  F O R M will"},
    {18, 9, "go to work and you will see..."},
};

const Snapshot& SnapshotOf(int Page) {
  for (const Snapshot& S : Snapshots)
    if (S.Page == Page) return S;
  throw std::invalid_argument("no snapshot");
}

std::vector<Placed> ScreenAfter(int Page) {
  const Snapshot& S = SnapshotOf(Page);
  std::vector<Placed> Texts = SampleScreen(S.Indicator);
  Texts.insert(Texts.end(), S.Row22.begin(), S.Row22.end());
  Texts.insert(Texts.end(), S.Explanation.begin(), S.Explanation.end());
  return Texts;
}

void DrawPages(int First, int Last) {
  for (int Page = First; Page <= Last; ++Page) tutor::DrawPage(Page, false);
}

TEST(WalkthroughFields, EachPageLeavesTheDialogSoFar) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  // What pages 12 to 27 left must go: page 30 starts from a cleared screen.
  DrawPages(12, 27);
  for (const Snapshot& S : Snapshots) {
    SCOPED_TRACE("page " + std::to_string(S.Page));
    const double Before = Screen.Elapsed();
    tutor::DrawPage(S.Page, false);
    EXPECT_NEAR(Screen.Elapsed() - Before, S.TypingSeconds, 1e-9);
    ExpectScreen(Screen, ScreenAfter(S.Page));
  }
}

TEST(WalkthroughFields, IndicatorPointsLeftForTheNameAndRightForThePicture) {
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

// Going back from a page to its back target: the target redraws everything
// the page changed, over the screen as it stands (part (b) of page 30 does
// not clear it).
TEST(WalkthroughFields, GoingBackRedrawsTheBackTarget) {
  struct Back {
    int From;
    int To;
    bool SecondPart;
  };
  const std::vector<Back> Cases = {{31, 30, true},  {32, 31, false}, {33, 31, false},
                                   {34, 33, false}, {35, 33, false}, {36, 35, false}};
  for (const Back& Case : Cases) {
    SCOPED_TRACE("back from " + std::to_string(Case.From) + " to " + std::to_string(Case.To));
    testing_support::ScriptSession Session;
    auto& Screen = Session.Script();
    DrawPages(30, Case.From);
    // Row 23 is never written: a mark there shows that the screen was not cleared.
    const Placed Mark{23, 1, "mark"};
    console::MoveTo(Mark.Row, Mark.Column);
    console::PutText(Mark.Text);
    const double Before = Screen.Elapsed();
    tutor::DrawPage(Case.To, Case.SecondPart);
    EXPECT_NEAR(Screen.Elapsed() - Before, SnapshotOf(Case.To).TypingSeconds, 1e-9);
    std::vector<Placed> Expected = ScreenAfter(Case.To);
    Expected.push_back(Mark);
    ExpectScreen(Screen, Expected);
  }
}

TEST(WalkthroughFields, BackFromThePictureQuestionTurnsTheIndicatorAndBlanksPicture) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  DrawPages(30, 33);
  ASSERT_EQ(Screen.CharAt(5, 14), 16);
  tutor::DrawPage(31, false);
  EXPECT_EQ(Screen.CharAt(5, 14), 17);
  EXPECT_EQ(Screen.Text(22, 1, 34), "Field name 1:" + std::string(21, ' '));
}

TEST(WalkthroughFields, FieldTableShowsTheNineDefinedFields) {
  testing_support::ScriptSession Session;
  DrawPages(30, 36);
  tutor::DrawPage(37, false);
  ExpectScreen(Session.Script(), FieldTable);
}

// The same screens when the tutor runs, at the prompt that ends each page.
TEST(WalkthroughFields, ThroughTheTutor) {
  struct Case {
    const char* Name;
    int Page;
    std::vector<std::string> Extra;
    std::vector<Placed> Expected;
  };
  const std::vector<Case> Cases = {
      {"page 30", 30, {}, ScreenAfter(30)},
      {"page 36", 36, {}, ScreenAfter(36)},
      {"back from page 31", 31, {"g\r"}, ScreenAfter(30)},
      {"back from page 33", 33, {"g\r"}, ScreenAfter(31)},
      {"back from page 33, then on to 33", 33, {"g\r", "\r", "\r"}, ScreenAfter(33)},
      {"page 37", 37, {}, FieldTable},
      {"back from page 37, then on", 37, {"g\r", "\r"}, ScreenAfter(30)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    testing_support::ScriptSession Session;
    RunTutorUntil(Session.Script(), C.Page, C.Extra);
    ExpectScreen(Session.Script(), C.Expected, PromptRow::Skipped);
  }
}

}  // namespace
