#include "tutor/page_sequence.h"

#include <array>

namespace tutor {

namespace {

struct PageRoute {
  int Page;
  PageEntry Back;
};

constexpr bool PartB = true;

// Back targets. Going back never undoes what a page wrote, except where the
// target redraws or clears it: so from page 15 the typed screen-file name is
// blanked before the question is asked again.
constexpr std::array<PageRoute, 36> Routes = {{
    {2, {1}},
    {3, {2}},
    {4, {3}},
    {5, {4}},
    {6, {5}},
    {7, {6}},
    {8, {7}},
    {9, {8}},
    {10, {9}},
    {11, {10, PartB}},
    {12, {11, PartB}},
    {13, {12}},
    {14, {12}},
    {15, {14, PartB, 7, 1, 75}},
    {16, {14, PartB}},
    {17, {16}},
    {18, {16}},
    {19, {18}},
    {20, {18}},
    {21, {20}},
    {22, {20}},
    {23, {22}},
    {24, {22}},
    {25, {24}},
    {26, {24}},
    {27, {26}},
    {28, {12}},
    {29, {28}},
    {30, {29}},
    {31, {30, PartB}},
    {32, {31}},
    {33, {31}},
    {34, {33}},
    {35, {33}},
    {36, {35}},
    {37, {29}},
}};

// The navigation answer is one letter, taken in either case.
bool IsLetter(const std::string& Answer, char Capital) {
  return Answer.size() == 1 && (Answer[0] == Capital || Answer[0] == Capital + ('a' - 'A'));
}

}  // namespace

NavigationPrompt ChoosePrompt(int Page) {
  if (Page == FirstPage) return NavigationPrompt::FirstPage;
  if (Page == LastPage) return NavigationPrompt::LastPage;
  return NavigationPrompt::Middle;
}

PageEntry FindBackTarget(int Page) {
  for (const PageRoute& Route : Routes)
    if (Route.Page == Page) return Route.Back;
  return {Page};
}

NextMove ChooseNextMove(int Page, const std::string& Answer) {
  if (Page >= LastPage || IsLetter(Answer, 'Q')) return {true, {}};
  if (IsLetter(Answer, 'G') && Page > FirstPage) return {false, FindBackTarget(Page)};
  return {false, {Page + 1}};
}

}  // namespace tutor
