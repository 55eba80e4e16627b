// The explanation pages and sample screens, checked cell by cell where it
// matters: the frames of the sample screens, the quotes of page 1, the free
// paragraph of page 8, and the two pages that show something moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

struct Placed {
  int Row;
  int Column;
  std::string_view Text;
};

// Rows 1 to 23 and 25 hold exactly these texts on blanks, light grey on black;
// the Unchecked rows are left to a test of their own.
void ExpectPage(const Screen& S, const std::vector<Placed>& Texts, const std::vector<int>& Unchecked = {}) {
  std::vector<std::string> Rows(26, Blanks(80));
  for (const Placed& P : Texts) Rows[static_cast<size_t>(P.Row)].replace(P.Column - 1, P.Text.size(), P.Text);
  for (int Row = 1; Row <= 25; ++Row) {
    if (Row == 24) continue;  // the prompt
    if (std::find(Unchecked.begin(), Unchecked.end(), Row) != Unchecked.end()) continue;
    EXPECT_EQ(TextOf(S, Row, 1, 80), Rows[static_cast<size_t>(Row)]) << "row " << Row;
    for (int Column = 1; Column <= 80; ++Column) ASSERT_EQ(AttrOf(S, Row, Column), 7) << Row << "," << Column;
  }
}

TEST(ExplanationPages, SampleScreenWithSingleFrameAndGrid) {
  ExpectPage(ScreenOfPage(2),
             {
                 {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
                 {2, 1, "│                           R E E L   M O N I T O R                           │"_cp437},
                 {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
                 {7, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
                 {8, 1, "│SEQUENCE NUM: ________ DATE OR: ________ DATE SHP: ________ DATE RET:________│"_cp437},
                 {9, 1, "├─────────────────────────────────────┬───────────────────────────────────────┤"_cp437},
                 {10, 1, "│CLIENT: _________________________    │ CARRIER: ____________________         │"_cp437},
                 {11, 1, "│ADDRESS:_________________________    │   TAG #: __________                   │"_cp437},
                 {12, 1, "│        _________________________    │ SHP CST: ______                       │"_cp437},
                 {13, 1, "│ C-S-Z:__________________  __  _____ ├───────────────────────────────────────┤"_cp437},
                 {14, 1, "│ PHONE: ____________                 │ FEE FOR USE: _______                  │"_cp437},
                 {15, 1, "└─────────────────────────────────────┴───────────────────────────────────────┘"_cp437},
             });
}

// Every other explanation page, whole, as the page tables give it; pages 10
// and 11 stand at their part (b) when the prompt asks. Page 8's further
// paragraph (rows 7 to 9 and 11 to 13) is ours and checked for its shape below.
struct PageTable {
  int Page;
  std::vector<Placed> Texts;
};

const std::vector<PageTable> PageTables = {
    {1,
     {
         {2, 10, "Welcome to G E N  F O R M   T U T O R.  This program will"},
         {3, 10, "walk you through the steps neccessary to use G E N  F O R M."},
         {5, 10, "Before you run G E N  F O R M, you must first use DBXL to"},
         {6, 10, "create the following:"},
         {8, 11, "The Datebase (DBF file) you want to use."},
         {10, 11, "The  Report Form (FRM file) and the Label Form (LBL file)"},
         {11, 11, "that you will use with the Database."},
         {13, 10, "After you have completed this, use your wordprocessor to"},
         {14, 10, "\"paint\" you data input screen."},
         {16, 10, "Let's look at some typical \"painted\" data entry screens."},
     }},
    {3,
     {
         {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
         {2, 1, "│                                  LaneLedger                                 │"_cp437},
         {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
         {4, 7, "╔══════════════════════════════════════════════════════════════════╗"_cp437},
         {5, 7, "║First Name: _______________  Last Name: _________________________ ║"_cp437},
         {6, 7, "║                                                                  ║"_cp437},
         {7, 7, "║Team Name: ________________  Telephone: __________________________║"_cp437},
         {8, 7, "╚══════════════════════════════════════════════════════════════════╝"_cp437},
         {11, 31, "┌──────────────────┐"_cp437},
         {12, 31, "│Member Number: ___│"_cp437},
         {13, 31, "└──────────────────┘"_cp437},
         {15, 1, "┌────────┬───────────────┬────────┬────────┬────────┬──────────┬──────────────┐"_cp437},
         {16, 1, "│        │               │        │        │        │          │  Total Pins  │"_cp437},
         {17, 1, "│Date:   │ Num. of Games │ Game 1 │ Game 2 │ Game 3 │ Wk. Avg. │ Wk.  To Date │"_cp437},
         {18, 1, "├────────┼───────────────┼────────┼────────┼────────┼──────────┼─────┬────────┤"_cp437},
         {19, 1, "│________│       _       │  ___   │  ___   │  ___   │   ___    │____ │ ______ │"_cp437},
         {20, 1, "└────────┴───────────────┴────────┴────────┴────────┴──────────┴─────┴────────┘"_cp437},
     }},
    {4,
     {
         {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
         {2, 1, "│ P H O T O / N E G   A R C H I V E   C A T A L O G I N G   M O D U L E  V2.1 │"_cp437},
         {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
         {4, 7, "The line drawing characters can be used to perk up your entry screen."},
         {5, 8, "╔════════════════════════════════════════════════════════════════╗"_cp437},
         {6, 8, "║SEQUENCE NUMBER: ________                         DATE: ________║"_cp437},
         {7, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
         {8, 8, "║FORMAT: ______________           PAGE: _____           FRAME: __║"_cp437},
         {9, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
         {10, 8, "║KEY 1: ____________    KEY 2: ____________   KEY 3: ____________║"_cp437},
         {11, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
         {12, 8, "║TITLE: ____________________________    FILM TYPE: ______________║"_cp437},
         {13, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
         {14, 8, "║DESCRIPTION: __________________________________________________ ║"_cp437},
         {15, 8, "╚════════════════════════════════════════════════════════════════╝"_cp437},
         {17, 20, "┌────────────────────┬──────────────────┐"_cp437},
         {18, 20, "│F2 = 35MM SLIDE     │F5 = 120 SLIDE    │"_cp437},
         {19, 20, "│F3 = 35MM B&W NEG.  │F6 = 120 B&W NEG. │"_cp437},
         {20, 20, "│F4 = 35MM COL. NEG. │F7 = 120 COL. NEG.│"_cp437},
         {21, 20, "└────────────────────┴──────────────────┘"_cp437},
     }},
    {5,
     {
         {2, 12, "C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S"},
         {4, 2, "First Name: _______________  Last Name: ____________________"},
         {6, 5, "Company: ______________________________"},
         {8, 6, "Street: _________________________  _________________________"},
         {10, 8, "City: _________________________  State: __  Zip Code: __________"},
         {12, 3, "Telephone:  Home: ____________  Work: ____________"},
         {16, 10, "Or you may choose not to use the line drawing characters."},
         {17, 10, "The design of your data entry screen is up to you!"},
         {19, 10, "G E N  F O R M  dosen't worry about such things."},
     }},
    {6,
     {
         {4, 10, "You have probably noticed that in all of the previous"},
         {5, 10, "examples of data entry screens, each field prompt was"},
         {6, 10, "followed by a series of underscore characters."},
         {8, 22, "EXAMPLE - FIRST NAME : _______________"},
         {10, 40, "OR"},
         {12, 35, "FIRST NAME:"},
         {13, 35, "___________"},
         {15, 10, "When you are painting your data entry screen you may use"},
         {16, 10, "almost any character for the background text. THE UNDERSCORE"},
         {17, 10, "CHARACTER MAY ONLY BE USED TO PAINT YOUR FIELD LOCATIONS."},
         {19, 10, "Then UNDERSCORE is the only character that can be used for"},
         {20, 10, "FIELD PAINTING. The UNDERSCORE CANNOT be used for background"},
         {21, 10, "text."},
     }},
    {7,
     {
         {4, 10, "So that G E N  F O R M will know where you want your input to"},
         {5, 10, "be, you must represent your input with the UNDERSCORE"},
         {6, 10, "character."},
         {8, 10, "If you have a field that is 10 characters long it would be"},
         {9, 10, "represented as: __________"},
         {11, 10, "If you had a field that was 20 characters long it would be"},
         {12, 10, "represented as: ____________________"},
         {14, 10, "It makes no difference as to whether the field is a numeric"},
         {15, 10, "field, character field, date field or logical field.  The"},
         {16, 10, "UNDERSCORE is used for all."},
     }},
    {8,
     {
         {4, 10, "G E N  F O R M  V1.0   will only allow 10 data entry fields"},
         {5, 10, "and the index file to be on one character type field."},
         {16, 10, "At present G E N  F O R M will not work with MEMO fields.  If"},
         {17, 10, "the response to G E N  F O R M is good, every effort will be"},
         {18, 10, "made to accept memo fields in a future release."},
     }},
    {9,
     {
         {3, 10, "After you have created your DBF, FRM, LBL files, and painted"},
         {4, 10, "your data entry screen -"},
         {8, 27, "RUN G E N  F O R M."},
         {10, 13, "G E N  F O R M should be placed in its own directory."},
         {12, 11, "Start G E N  F O R M by entering GENFORM at the dos prompt."},
     }},
    {10,
     {
         {6, 10, "When G E N  F O R M starts you will be greeted with the"},
         {7, 10, "opening screens.  These screens are time delayed.  Do not"},
         {8, 10, "press any keys until you are presented with the input screen."},
         {10, 10, "Let's look at the opening screens now."},
     }},
    {11,
     {
         {6, 10, "After the opening screens you will see the work screen."},
         {8, 10, "This is where you will answer the questions that are"},
         {9, 10, "neccessary for G E N  F O R M to do its job."},
         {11, 10, "Let's look at the work screen now."},
     }},
    {28,
     {
         {2, 9, "CONGRATULATIONS ... You have just covered the hardest part of"},
         {3, 9, "G E N  F O R M."},
         {5, 9, "The most important part of completing the work screen is"},
         {6, 9, "accuracy.  G E N  F O R M only knows what you tell it."},
         {8, 9, "If you give it a bad database name, report form name, label"},
         {9, 9, "form name or index field name, the application it generates"},
         {10, 9, "will not work properly."},
         {12, 9, "When you complete the work screen, you will be asked to"},
         {13, 9, "verify that the information is correct.  If you asnwer no(N)"},
         {14, 9, "you will be able to correct your mistakes."},
         {16, 9, "When you are creating your files with DBXL, write down the"},
         {17, 9, "names that you use.  Print the screen that contains the"},
         {18, 9, "structure of your data file.  These will serve as a reference"},
         {19, 9, "when you are using G E N  F O R M."},
         {21, 9, "It's Time to move on..."},
     }},
    {29,
     {
         {3, 9, "After you have answered the questions on the work screen and"},
         {4, 9, "validated that they are correct, the screen will clear and"},
         {5, 9, "you will see your data entry screen."},
         {7, 9, "This is where you tell G E N  F O R M what field that you"},
         {8, 9, "want to use and where you want to input the information."},
         {10, 9, "You actualy only have to tell G E N  F O R M what the field"},
         {11, 9, "names are and if you want to use a picture statement.  G E N"},
         {12, 9, "F O R M will locate the field placement character, the"},
         {13, 9, "underscore, and ask you for the field name and the picture"},
         {14, 9, "clause."},
         {16, 9, "Let's take a look."},
     }},
};

TEST(ExplanationPages, EveryPageIsItsTableOnBlanks) {
  for (const PageTable& P : PageTables) {
    SCOPED_TRACE("page " + std::to_string(P.Page));
    ExpectPage(ScreenOfPage(P.Page), P.Texts, P.Page == 8 ? std::vector<int>{7, 8, 9, 11, 12, 13} : std::vector<int>{});
  }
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
    EXPECT_EQ(TextOf(Page4, E.Row, E.Left, 1), E.LeftChar) << "page 4 row " << E.Row;
    EXPECT_EQ(TextOf(Page4, E.Row, E.Right, 1), E.RightChar) << "page 4 row " << E.Row;
  }
  EXPECT_EQ(TextOf(Page4, 4, 1, 80),
            "      The line drawing characters can be used to perk up your entry screen.     ");
  EXPECT_EQ(TextOf(Page4, 19, 20, 41), "│F3 = 35MM B&W NEG.  │F6 = 120 B&W NEG. │"_cp437);
}

TEST(ExplanationPages, WelcomePageQuotesAndTheLastLinesOfPageFive) {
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

TEST(ExplanationPages, PageTenTypesTheCommandAtTheDosPrompt) {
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

TEST(ExplanationPages, PageElevenReplaysTheTutorsOpeningScreens) {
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
