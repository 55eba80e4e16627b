/*
 * Builds screen steps as plain data and runs them later. The small constructor functions only fill
 * a WalkthroughStep; nothing reaches the screen until DrawPageSteps passes a page's lists to
 * RunSteps, which performs them one by one through RunStep.
 */
#include "tutor/walkthrough_steps.h"

#include "console/console.h"
#include "tutor/navigation.h"

namespace tutor::walkthrough {

WalkthroughStep Write(int Row, int Column, std::string_view Text) {
  return {StepAction::Write, Row, Column, std::string(Text), 0, 0};
}

WalkthroughStep WritePadded(int Row, int Column, std::string_view Text, int Width) {
  return {StepAction::Write, Row, Column, std::string(Text), Width, 0};
}

// An empty text with Count as its width: RunStep pads it, so a count of 39 at column 27 blanks
// columns 27 to 65.
WalkthroughStep WriteBlanks(int Row, int Column, int Count) { return {StepAction::Write, Row, Column, "", Count, 0}; }

WalkthroughStep Type(int Row, int Column, std::string_view Text) {
  return {StepAction::Type, Row, Column, std::string(Text), 0, 0};
}

WalkthroughStep ClearTheScreen() { return {StepAction::ClearScreen, 0, 0, "", 0, 0}; }

WalkthroughStep WriteWithTime(int Row, int Column, std::string_view Text) {
  return {StepAction::WriteWithTime, Row, Column, std::string(Text), 0, 0};
}

WalkthroughStep WriteTime(int Row, int Column) { return WriteWithTime(Row, Column, ""); }

WalkthroughStep Wait(double Seconds) { return {StepAction::Wait, 0, 0, "", 0, Seconds}; }

void RunStep(const WalkthroughStep& Step) {
  switch (Step.Action) {
    case StepAction::Write: {
      // The padding blanks erase what an earlier page left behind the text.
      std::string Text = Step.Text;
      // A text longer than Width is written whole, not cut, and Width 0 adds nothing.
      if (static_cast<int>(Text.size()) < Step.Width) Text.append(Step.Width - Text.size(), ' ');
      console::MoveTo(Step.Row, Step.Column);
      console::PutText(Text);
      break;
    }
    case StepAction::Type:
      TypeText(Step.Row, Step.Column, Step.Text);
      break;
    case StepAction::ClearScreen:
      console::ClearScreen();
      break;
    case StepAction::WriteWithTime:
      console::MoveTo(Step.Row, Step.Column);
      // The time is read as the step runs, not when the page table is built.
      console::PutText(Step.Text + console::TimeText());
      break;
    case StepAction::Wait:
      console::Delay(Step.Seconds);
      break;
  }
}

void RunSteps(const StepList& Steps) {
  for (const WalkthroughStep& Step : Steps) RunStep(Step);
}

void DrawPageSteps(const WalkthroughPageSteps& Page, bool SecondPart) {
  // Part (a) is left out only if part (b) has steps, so SecondPart on a one-part page still draws
  // it whole.
  if (!(SecondPart && !Page.PartB.empty())) RunSteps(Page.PartA);
  RunSteps(Page.PartB);
}

}  // namespace tutor::walkthrough
