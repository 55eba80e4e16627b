#include "tutor/tutor.h"

#include <string>

#include "console/console.h"
#include "tutor/explanation_pages.h"
#include "tutor/navigation.h"
#include "tutor/page_sequence.h"
#include "tutor/walkthrough_pages.h"

namespace tutor {

namespace {

void ShowPage(const PageEntry& Entry) {
  if (Entry.BlankCount > 0) {
    console::MoveTo(Entry.BlankRow, Entry.BlankColumn);
    console::PutText(std::string(static_cast<size_t>(Entry.BlankCount), ' '));
  }
  if (IsExplanationPage(Entry.Page))
    DrawExplanationPage(Entry.Page, Entry.SecondPart);
  else
    DrawWalkthroughPage(Entry.Page, Entry.SecondPart);
}

}  // namespace

int RunTutor() {
  console::DetectDisplay();
  console::SetUpKeyCodes();
  PageEntry Current{FirstPage};
  for (;;) {
    ShowPage(Current);
    const std::string Answer = AskNavigation(NavigationPromptText(ChoosePrompt(Current.Page)));
    const NextMove Next = ChooseNextMove(Current.Page, Answer);
    if (Next.EndProgram) {
      console::ClearScreen();
      return 0;
    }
    Current = Next.To;
  }
}

}  // namespace tutor
