/*
 * Shows a page, asks for an answer and lets ChooseNextMove turn both into the next place, in a
 * loop that only a move with EndProgram leaves, after clearing the screen.
 */
#include "tutor/tutor.h"

#include <string>

#include "console/console.h"
#include "platform/exit_status.h"
#include "tutor/navigation.h"
#include "tutor/page_sequence.h"
#include "tutor/pages.h"

namespace tutor {

int RunTutor() {
  console::DetectDisplay();
  PageEntry Current{FirstPage};
  for (;;) {
    ShowPage(Current);
    const std::string Answer = AskNavigation(NavigationPromptText(ChoosePrompt(Current.Page)));
    const NextMove Next = ChooseNextMove(Current.Page, Answer);
    if (Next.EndProgram) {
      console::ClearScreen();
      return platform::ExitNormal;
    }
    Current = Next.To;
  }
}

}  // namespace tutor
