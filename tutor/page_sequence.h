// What every answer does: which prompt ends each page, where the answer G
// leads back to, and when the program ends.
#pragma once

#include <string>

#include "tutor/navigation.h"
#include "tutor/pages.h"

namespace tutor {

struct NextMove {
  bool EndProgram = false;  // clear the screen and end
  PageEntry To;
};

NavigationPrompt ChoosePrompt(int Page);
// Where G leads from a page 2 to 37.
PageEntry FindBackTarget(int Page);
// Q ends; G on pages 2 to 37 goes back; anything else goes on; page 38 always
// ends. The answer is taken in either case.
NextMove ChooseNextMove(int Page, const std::string& Answer);

}  // namespace tutor
