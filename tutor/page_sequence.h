// The order of the tutor's 38 pages: which prompt ends each page, where the
// answer G leads back to, and what every answer does.
#pragma once

#include <string>

#include "tutor/navigation.h"

namespace tutor {

constexpr int FirstPage = 1;
constexpr int LastPage = 38;

// A place to show: a page, entered whole or at its part (b), with a run of
// blanks to write before it (Count 0 for none).
struct PageEntry {
  int Page = 0;
  bool SecondPart = false;
  int BlankRow = 0, BlankColumn = 0, BlankCount = 0;
  bool operator==(const PageEntry&) const = default;
};

struct NextMove {
  bool EndProgram = false;  // clear the screen and end
  PageEntry To;
};

NavigationPrompt ChoosePrompt(int Page);
// Where G leads from a page 2 to 37.
PageEntry FindBackTarget(int Page);
// Q ends; G on pages 2 to 37 goes back; anything else goes on; page 38 always
// ends. The answer is taken in upper case.
NextMove ChooseNextMove(int Page, const std::string& Answer);

}  // namespace tutor
