// Where every answer leads from every page.
#include <gtest/gtest.h>

#include "tutor/page_sequence.h"

namespace {

using tutor::PageEntry;

// Checks the tutor's page order as plain function calls, with no screen or keyboard. ChoosePrompt
// tells which prompt a page shows, and ChooseNextMove turns a page and an answer into the next
// page or the end of the program. Pages 1 and 38 are the special cases at either end.
TEST(PageSequence, PromptOfEachPage) {
  EXPECT_EQ(tutor::ChoosePrompt(1), tutor::NavigationPrompt::FirstPage);
  for (int Page = 2; Page <= 37; ++Page) EXPECT_EQ(tutor::ChoosePrompt(Page), tutor::NavigationPrompt::Middle) << Page;
  EXPECT_EQ(tutor::ChoosePrompt(38), tutor::NavigationPrompt::LastPage);
}

// G leads back, in either case, to an earlier page; where exactly, the
// tutor's expected screens after G on each page tell.
TEST(PageSequence, GLeadsBackToAnEarlierPage) {
  for (int Page = 2; Page <= 37; ++Page) {
    const tutor::NextMove Upper = tutor::ChooseNextMove(Page, "G");
    const tutor::NextMove Lower = tutor::ChooseNextMove(Page, "g");
    EXPECT_FALSE(Upper.EndProgram) << Page;
    EXPECT_FALSE(Lower.EndProgram) << Page;
    // The whole entry is compared here, while the range checks below look at its page number
    // alone.
    EXPECT_EQ(Upper.To, Lower.To) << Page;
    EXPECT_GE(Upper.To.Page, tutor::FirstPage) << Page;
    EXPECT_LT(Upper.To.Page, Page) << Page;
  }
}

TEST(PageSequence, OtherAnswers) {
  for (int Page = 1; Page <= 37; ++Page) {
    for (const char* Answer : {"", "x", "1", " ", "Y"}) {
      const tutor::NextMove Move = tutor::ChooseNextMove(Page, Answer);
      EXPECT_FALSE(Move.EndProgram);
      EXPECT_EQ(Move.To, PageEntry{Page + 1}) << Page << " '" << Answer << "'";
    }
    EXPECT_TRUE(tutor::ChooseNextMove(Page, "q").EndProgram) << Page;
    EXPECT_TRUE(tutor::ChooseNextMove(Page, "Q").EndProgram) << Page;
  }
  // Page 1 has nothing before it, so G counts as any other answer and leads on to page 2.
  EXPECT_EQ(tutor::ChooseNextMove(1, "g").To, PageEntry{2});
  // After the last page even G and an empty answer end the program.
  for (const char* Answer : {"", "g", "G", "q", "x"}) EXPECT_TRUE(tutor::ChooseNextMove(38, Answer).EndProgram);
}

}  // namespace
