// Where every answer leads from every page.
#include <gtest/gtest.h>

#include "tutor/page_sequence.h"

namespace {

using tutor::PageEntry;

TEST(PageSequence, PromptOfEachPage) {
  EXPECT_EQ(tutor::ChoosePrompt(1), tutor::NavigationPrompt::FirstPage);
  for (int Page = 2; Page <= 37; ++Page) EXPECT_EQ(tutor::ChoosePrompt(Page), tutor::NavigationPrompt::Middle) << Page;
  EXPECT_EQ(tutor::ChoosePrompt(38), tutor::NavigationPrompt::LastPage);
}

TEST(PageSequence, BackTargets) {
  struct Case {
    int Page;
    PageEntry Back;
  };
  const Case Cases[] = {
      {2, {1}},           {3, {2}},           {4, {3}},   {5, {4}},   {6, {5}},   {7, {6}},   {8, {7}},
      {9, {8}},           {10, {9}},          {11, {10, true}},       {12, {11, true}},       {13, {12}},
      {14, {12}},         {15, {14, true, 7, 1, 75}},                 {16, {14, true}},       {17, {16}},
      {18, {16}},         {19, {18}},         {20, {18}}, {21, {20}}, {22, {20}}, {23, {22}}, {24, {22}},
      {25, {24}},         {26, {24}},         {27, {26}}, {28, {12}}, {29, {28}}, {30, {29}}, {31, {30, true}},
      {32, {31}},         {33, {31}},         {34, {33}}, {35, {33}}, {36, {35}}, {37, {29}},
  };
  for (const Case& C : Cases) {
    for (const char* G : {"G", "g"}) {
      const tutor::NextMove Move = tutor::ChooseNextMove(C.Page, G);
      EXPECT_FALSE(Move.EndProgram) << C.Page;
      EXPECT_EQ(Move.To, C.Back) << "from page " << C.Page;
    }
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
  EXPECT_EQ(tutor::ChooseNextMove(1, "g").To, PageEntry{2});
  for (const char* Answer : {"", "g", "G", "q", "x"}) EXPECT_TRUE(tutor::ChooseNextMove(38, Answer).EndProgram);
}

}  // namespace
