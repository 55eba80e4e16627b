// The walk-through pages are lists of steps, each a small screen action at a
// row and column: write a text (optionally padded with blanks to a width),
// write a run of blanks, type a text one character at a time, clear the
// screen, and for the build page write the time of day and wait.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tutor::walkthrough {

enum class StepAction {
  Write,         // the text, followed by blanks up to Width characters in all
  Type,          // the text through TypeText
  ClearScreen,
  WriteWithTime, // the text followed by the time of day
  Wait,          // Seconds, without reading keys
};

struct WalkthroughStep {
  StepAction Action = StepAction::Write;
  int Row = 0;
  int Column = 0;
  std::string Text;
  int Width = 0;
  double Seconds = 0;
};

using StepList = std::vector<WalkthroughStep>;

// One page: part (a) and, for the two-part pages, part (b).
struct WalkthroughPageSteps {
  int Page = 0;
  StepList PartA;
  StepList PartB;
};

// Constructors that keep the page tables close to one line per step.
WalkthroughStep Write(int Row, int Column, std::string_view Text);
WalkthroughStep WritePadded(int Row, int Column, std::string_view Text, int Width);
WalkthroughStep WriteBlanks(int Row, int Column, int Count);
WalkthroughStep Type(int Row, int Column, std::string_view Text);
WalkthroughStep ClearTheScreen();
WalkthroughStep WriteWithTime(int Row, int Column, std::string_view Text);
WalkthroughStep WriteTime(int Row, int Column);
WalkthroughStep Wait(double Seconds);

void RunStep(const WalkthroughStep& Step);
void RunSteps(const StepList& Steps);
// SecondPart runs part (b) alone on a two-part page; otherwise both parts.
void DrawPageSteps(const WalkthroughPageSteps& Page, bool SecondPart);

}  // namespace tutor::walkthrough
