/*
 * Turns the entries of the page table into screen output. The small constructors each fill in one
 * Step, and RunSteps chooses where in the list to start and hands the steps in order to RunStep,
 * which acts on each according to its Action. Steps pass nothing to one another except what they
 * leave on the screen, so a clear or a blanking step has to stand before the texts that are meant
 * to survive it.
 */
#include "tutor/page_steps.h"

#include <algorithm>

#include "console/console.h"
#include "tutor/navigation.h"
#include "ui/opening_screens.h"

namespace tutor {

namespace {

void RunStep(const Step& Step) {
  switch (Step.Action) {
    case StepAction::Write: {
      // The padding blanks erase what an earlier page left behind the text.
      std::string Text = Step.Text;
      // Text is code page 437, one byte to a cell, so its size is its width on the screen. "Your
      // Name" with Width 10 gets one blank. A Width of 0, or one shorter than the text, leaves the
      // text whole; the test also keeps the unsigned subtraction from wrapping round to a huge
      // count.
      if (static_cast<int>(Text.size()) < Step.Width) Text.append(Step.Width - Text.size(), ' ');
      console::MoveTo(Step.Row, Step.Column);
      console::PutText(Text);
      break;
    }
    // TypeText returns only after the last character and its pause, so the seven letters of
    // GENFORM hold up the following steps for about 1.4 seconds.
    case StepAction::Type: TypeText(Step.Row, Step.Column, Step.Text); break;
    case StepAction::ClearScreen: console::ClearScreen(); break;
    case StepAction::WriteWithTime:
      console::MoveTo(Step.Row, Step.Column);
      // The time is read when the step runs, not when the table is built, so two such steps on one
      // page show the time that passed between them.
      console::PutText(Step.Text + console::TimeText());
      break;
    case StepAction::Wait: console::Delay(Step.Seconds); break;
    case StepAction::ShowOpeningScreens: ui::ShowOpeningScreens(ui::OpeningVariant::Tutor); break;
    // The marker has to be harmless here, because a page run from its start passes over it on the
    // way to part (b).
    case StepAction::SecondPart: break;
  }
}

}  // namespace

// The values follow the member order of Step: action, row, column, text, width, seconds.
// Reordering the members means changing all these constructors, and swapping Row and Column would
// still compile. The text is copied, so a Step does not depend on the view it was made from.
Step Write(int Row, int Column, std::string_view Text) {
  return {StepAction::Write, Row, Column, std::string(Text), 0, 0};
}

Step WritePadded(int Row, int Column, std::string_view Text, int Width) {
  return {StepAction::Write, Row, Column, std::string(Text), Width, 0};
}

// The text is empty, so the padding in RunStep produces the whole run: WriteBlanks(10, 1, 67)
// covers columns 1 to 67 of row 10.
Step WriteBlanks(int Row, int Column, int Count) { return {StepAction::Write, Row, Column, "", Count, 0}; }

Step Type(int Row, int Column, std::string_view Text) {
  return {StepAction::Type, Row, Column, std::string(Text), 0, 0};
}

Step ClearTheScreen() { return {StepAction::ClearScreen, 0, 0, "", 0, 0}; }

Step WriteWithTime(int Row, int Column, std::string_view Text) {
  return {StepAction::WriteWithTime, Row, Column, std::string(Text), 0, 0};
}

// An empty text leaves the time alone at the given column. Page 38 relies on this to line up its
// two times: the start text is 53 characters from column 9, so the first time begins at column 62,
// and the finish time is written at column 62 one row lower.
Step WriteTime(int Row, int Column) { return WriteWithTime(Row, Column, ""); }

Step Wait(double Seconds) { return {StepAction::Wait, 0, 0, "", 0, Seconds}; }

Step ReplayOpeningScreens() { return {StepAction::ShowOpeningScreens, 0, 0, "", 0, 0}; }

Step SecondPartBegins() { return {StepAction::SecondPart, 0, 0, "", 0, 0}; }

// Part (b) runs on whatever the screen holds at the time, since the steps before the marker are
// skipped. It must therefore clear or blank for itself whatever it cannot leave standing.
void RunSteps(const StepList& Steps, bool SecondPart) {
  auto First = Steps.begin();
  if (SecondPart) {
    const auto Marker =
        std::find_if(Steps.begin(), Steps.end(), [](const Step& S) { return S.Action == StepAction::SecondPart; });
    // Starting one past the marker is valid even if the marker is the last step: First then equals
    // end() and nothing runs. Without a marker First stays at the beginning, so the whole page is
    // shown.
    if (Marker != Steps.end()) First = Marker + 1;
  }
  std::for_each(First, Steps.end(), RunStep);
}

}  // namespace tutor
