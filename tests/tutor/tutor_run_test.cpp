// The tutor as a whole on the script backend: the order of the pages, where
// each answer leads, and what the screen shows after going back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/tutor/tutor_test_support.h"
#include "ui/cp437_literal.h"

namespace {

using namespace tutor_test;
using ui::operator""_cp437;

struct Marker {
  int Page;
  int Row;
  int Column;
  std::string_view Text;
};

// A text that only the given page leaves at that place when its prompt shows.
const std::vector<Marker> PageMarkers = {
    {1, 2, 10, "Welcome to G E N  F O R M   T U T O R."},
    {2, 2, 1, "│                           R E E L   M O N I T O R"_cp437},
    {3, 2, 1, "│                                  LaneLedger"_cp437},
    {4, 4, 7, "The line drawing characters can be used to perk up your entry screen."},
    {5, 16, 10, "Or you may choose not to use the line drawing characters."},
    {6, 4, 10, "You have probably noticed that in all of the previous"},
    {7, 4, 10, "So that G E N  F O R M will know where you want your input to"},
    {8, 4, 10, "G E N  F O R M  V1.0   will only allow 10 data entry fields"},
    {9, 3, 10, "After you have created your DBF, FRM, LBL files, and painted"},
    {10, 6, 10, "When G E N  F O R M starts you will be greeted with the"},
    {11, 6, 10, "After the opening screens you will see the work screen."},
    {12, 10, 1, "The name entered here will be used for the copyright notice for the"},
    {13, 5, 1, "Your Name Sample Maker"},
    {14, 11, 1, "Next you will enter the name of your screen file with extension. This"},
    {15, 11, 1, "The data entry screen that you painted with your wordprocessor must"},
    {16, 11, 1, "Enter the name of the database that you want to use with the system."},
    {17, 9, 1, "Database to use - without extension CLIENTS"},
    {18, 13, 1, "Enter the name of the report form that you want to use with the system."},
    {19, 11, 1, "Report Form - with extension  CLIENTS.FRM"},
    {20, 15, 1, "Enter the name of the label form that you want to use with the system."},
    {21, 13, 1, "Label Form - with extension   CLIENTS.LBL"},
    {22, 17, 1, "Enter the name of the field that you want to index the database on."},
    {23, 15, 1, "Index on LASTNAME"},
    {24, 19, 1, "We have elected to index on the lastname field.  If we were looking"},
    {25, 17, 1, "Prompt for search ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"},
    {26, 21, 1, "Let's give our system a name, up to 60 characters long."},
    {27, 19, 1, "System Title C L I E N T   N A M E S"},
    {28, 2, 9, "CONGRATULATIONS ... You have just covered the hardest part of"},
    {29, 3, 9, "After you have answered the questions on the work screen and"},
    {30, 16, 10, "At the bottom of the screen, you will see the prompt for the field"},
    {31, 16, 10, "You must enter a valid field name here.  It must follow the naming"},
    {32, 22, 1, "Field name 1: FIRSTNAME"},
    {33, 16, 10, "As you can see the indicator now faces to the right, this lets you"},
    {34, 16, 10, "We use the ! so that the first letter of this field, FIRSTNAME is"},
    {35, 16, 10, "If the picture clause that you want to use for a field is longer"},
    {36, 16, 10, "Continue to do this for each field in your database.  Fieldname"},
    {37, 1, 9, "After you have entered you field names and picture clauses,"},
    {38, 17, 10, "Copy these files to your DBXL or Quicksilver Directory and you"},
};

// The page whose marker the screen shows, or 0 when the screen shows none;
// typed pages also show their question page's older texts, so the check
// goes from the highest page down.
int PageShown(const Screen& S) {
  for (auto It = PageMarkers.rbegin(); It != PageMarkers.rend(); ++It)
    if (TextOf(S, It->Row, It->Column, static_cast<int>(It->Text.size())) == It->Text) return It->Page;
  return 0;
}

void ExpectClearedScreen(const platform::ScriptBackend& Backend) {
  for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Backend.RowText(Row), Blanks(80)) << "row " << Row;
}

const std::string FirstPrompt{"◄─┘ = Continue        Q◄─┘ = Quit "_cp437};
const std::string MiddlePrompt{"◄─┘ = Continue       G◄─┘ = GO BACK       Q◄─┘ = Quit "_cp437};
const std::string LastPrompt{"◄─┘ = Continue "_cp437};

TEST(TutorRun, EnterOnEveryPageShowsThe38PagesInOrderThenEnds) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(39));
  ASSERT_TRUE(Run.Ended);
  EXPECT_EQ(Run.Status, 0);
  ASSERT_EQ(Run.Prompts.size(), 38u);
  for (int Page = 1; Page <= 38; ++Page) {
    const Waiting& W = Run.Prompts[static_cast<size_t>(Page - 1)];
    EXPECT_EQ(PageShown(W.Shown), Page) << "prompt " << Page;
    const std::string& Prompt = Page == 1 ? FirstPrompt : Page == 38 ? LastPrompt : MiddlePrompt;
    EXPECT_EQ(TextOf(W.Shown, 24, 11, static_cast<int>(Prompt.size())), Prompt) << "page " << Page;
  }
  ExpectClearedScreen(Backend);
}

TEST(TutorRun, PagesTwelveToTwentySevenBuildTheWholeWorkScreen) {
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

// G on every page from 2 to 37 leads to the page of the back target.
TEST(TutorRun, GoingBackFromEveryPage) {
  const int BackTarget[39] = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 12, 14, 14, 16, 16, 18,
                              18, 20, 20, 22, 22, 24, 24, 26, 12, 28, 29, 30, 31, 31, 33, 33, 35, 29, 0};
  for (int Page = 2; Page <= 37; ++Page) {
    WaitRecorder Backend;
    const TutorRun Run = RunTutor(Backend, EnterUntil(Page, {"g\r"}));
    ASSERT_EQ(Run.Prompts.size(), static_cast<size_t>(Page + 1)) << "from page " << Page;
    EXPECT_EQ(PageShown(Run.Prompts[static_cast<size_t>(Page - 1)].Shown), Page);
    EXPECT_EQ(PageShown(Run.Prompts.back().Shown), BackTarget[Page]) << "from page " << Page;
  }
}

// How long a page took from the answer before it to its own prompt.
// (An answer typed as a letter costs the beep with which the field editor takes it.)
constexpr double TakingTheLetter = 1 / 18.2;
double DrawingTime(const TutorRun& Run, size_t Prompt) { return Run.Prompts[Prompt - 1].At - ReleaseOfAnswer(Prompt - 1); }

TEST(TutorRun, BackIntoTheTwoPartPagesSkipsTheirFirstPart) {
  WaitRecorder Forward;
  const TutorRun Run = RunTutor(Forward, EnterUntil(12));
  EXPECT_NEAR(DrawingTime(Run, 10), 7 * 0.2 + 0.5, 1e-6);  // "GENFORM" typed, then half a second
  EXPECT_NEAR(DrawingTime(Run, 11), 35, 1e-6);             // the opening screens replayed

  WaitRecorder FromEleven;
  const TutorRun Back11 = RunTutor(FromEleven, EnterUntil(11, {"G\r"}));
  EXPECT_EQ(PageShown(Back11.Prompts.back().Shown), 10);
  EXPECT_NEAR(DrawingTime(Back11, 12), TakingTheLetter, 1e-6);
  EXPECT_EQ(TextOf(Back11.Prompts.back().Shown, 23, 1, 80), Blanks(80));

  WaitRecorder FromTwelve;
  const TutorRun Back12 = RunTutor(FromTwelve, EnterUntil(12, {"g\r"}));
  EXPECT_EQ(PageShown(Back12.Prompts.back().Shown), 11);
  EXPECT_NEAR(DrawingTime(Back12, 13), TakingTheLetter, 1e-6);
}

TEST(TutorRun, BackFromFifteenBlanksTheTypedNameFirst) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(15, {"g\r"}));
  const Screen& S = Run.Prompts.back().Shown;
  EXPECT_EQ(TextOf(S, 7, 1, 80), "Screen File Name - with extension " + Blanks(46));
  EXPECT_EQ(TextOf(S, 11, 1, 69), "Next you will enter the name of your screen file with extension. This");
}

TEST(TutorRun, BackFromSixteenKeepsTheTypedNameAndTheDatabaseLabel) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(16, {"g\r", "\r"}));
  ASSERT_EQ(Run.Prompts.size(), 18u);
  const Screen& Back = Run.Prompts[16].Shown;
  EXPECT_EQ(PageShown(Back), 14);
  EXPECT_EQ(TextOf(Back, 7, 1, 47), "Screen File Name - with extension  CLIENTS.ASC ");
  EXPECT_EQ(TextOf(Back, 9, 1, 35), "Database to use - without extension");
  // Page 15 again: row 9 blanked, the name typed once more.
  const Screen& Again = Run.Prompts[17].Shown;
  EXPECT_EQ(PageShown(Again), 15);
  EXPECT_EQ(TextOf(Again, 9, 1, 80), Blanks(80));
  EXPECT_NEAR(DrawingTime(Run, 18), 12 * 0.2, 1e-6);
}

TEST(TutorRun, BackFromTwentyEightStartsTheWorkScreenAfresh) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(28, {"g\r"}));
  const Screen& S = Run.Prompts.back().Shown;
  EXPECT_EQ(PageShown(S), 12);
  for (int Row : {2, 4, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25})
    EXPECT_EQ(TextOf(S, Row, 1, 80), Blanks(80)) << "row " << Row;
  EXPECT_EQ(TextOf(S, 5, 1, 80), "Your Name" + Blanks(71));
}

TEST(TutorRun, BackFromThirtyOneAndThirtyThreeOnTheFieldScreen) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(31, {"g\r", "\r", "\r", "\r", "g\r"}));
  ASSERT_EQ(Run.Prompts.size(), 36u);
  const Screen& Back31 = Run.Prompts[31].Shown;  // part (b) of page 30 over page 31's screen
  EXPECT_EQ(PageShown(Back31), 30);
  EXPECT_EQ(TextOf(Back31, 2, 1, 1), "│"_cp437);
  EXPECT_EQ(TextOf(Back31, 5, 2, 14), "First Name: ◄_"_cp437);
  EXPECT_EQ(TextOf(Back31, 22, 1, 13), "Field name 1:");

  const Screen& Page33 = Run.Prompts[34].Shown;
  EXPECT_EQ(PageShown(Page33), 33);
  EXPECT_EQ(CharOf(Page33, 5, 14), 16);  // ►
  EXPECT_EQ(TextOf(Page33, 22, 27, 7), "Picture");
  const Screen& Back33 = Run.Prompts[35].Shown;
  EXPECT_EQ(PageShown(Back33), 31);
  EXPECT_EQ(CharOf(Back33, 5, 14), 17);  // ◄ again
  EXPECT_EQ(TextOf(Back33, 22, 15, 20), Blanks(20));
}

TEST(TutorRun, ATypedAnswerIsTypedAgainWhenItsPageIsShownAgain) {
  WaitRecorder Backend;
  const TutorRun Run = RunTutor(Backend, EnterUntil(14, {"g\r", "\r"}));
  ASSERT_EQ(Run.Prompts.size(), 16u);
  EXPECT_EQ(PageShown(Run.Prompts[14].Shown), 12);
  EXPECT_EQ(TextOf(Run.Prompts[14].Shown, 5, 11, 12), Blanks(12));
  EXPECT_EQ(PageShown(Run.Prompts[15].Shown), 13);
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
    EXPECT_EQ(PageShown(Run.Prompts[1].Shown), 2) << Answer;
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
  Backend.At(9000.5).Press("\r");   // while "GENFORM" is typed on page 10
  Backend.At(9012).Press("\r");     // during the replay of the opening screens on page 11
  EXPECT_THROW(tutor::RunTutor(), platform::ScriptExhausted);
  ASSERT_EQ(Backend.Waits.size(), 10u);  // pages 10 and 11 never waited
  EXPECT_EQ(PageShown(Backend.Waits.back().Shown), 12);
  EXPECT_NEAR(Backend.Waits.back().At, 9000 + 1.9 + 35, 1e-6);
}

}  // namespace
