/*
 * Looks up a walk-through page by number in the work screen table, the field table and the single
 * build page, and runs its steps.
 */
#include "tutor/walkthrough_pages.h"

#include "tutor/walkthrough_build.h"
#include "tutor/walkthrough_fields.h"
#include "tutor/walkthrough_steps.h"
#include "tutor/walkthrough_work_screen.h"

namespace tutor {

namespace {

const walkthrough::WalkthroughPageSteps* FindPage(int Page) {
  for (const auto* Group : {&walkthrough::WorkScreenPages(), &walkthrough::FieldPages()})
    for (const walkthrough::WalkthroughPageSteps& Steps : *Group)
      if (Steps.Page == Page) return &Steps;
  if (walkthrough::BuildPage().Page == Page) return &walkthrough::BuildPage();
  // Null means the number is no walk-through page: IsWalkthroughPage then gives false and
  // DrawWalkthroughPage draws nothing.
  return nullptr;
}

}  // namespace

bool IsWalkthroughPage(int Page) { return FindPage(Page) != nullptr; }

void DrawWalkthroughPage(int Page, bool SecondPart) {
  if (const walkthrough::WalkthroughPageSteps* Steps = FindPage(Page)) walkthrough::DrawPageSteps(*Steps, SecondPart);
}

}  // namespace tutor
