// Every tutor page is a list of steps, each a small screen action: write a
// text at a row and column (optionally padded with blanks to a width), write
// a run of blanks, type a text one character at a time, clear the screen,
// write the time of day, wait, or replay the opening screens. A marker step
// divides a two-part page, so that going back can enter it at its part (b).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tutor {

enum class StepAction {
  Write,  // the text, followed by blanks up to Width characters in all
  Type,   // the text through TypeText
  ClearScreen,
  WriteWithTime,       // the text followed by the time of day
  Wait,                // Seconds, without reading keys
  ShowOpeningScreens,  // the opening screens in the tutor's variant
  SecondPart,          // does nothing; part (b) begins after it
};

struct Step {
  StepAction Action = StepAction::Write;
  int Row = 0;
  int Column = 0;
  std::string Text;
  int Width = 0;
  double Seconds = 0;
};

using StepList = std::vector<Step>;

// Constructors that keep the page table close to one line per step.
Step Write(int Row, int Column, std::string_view Text);
Step WritePadded(int Row, int Column, std::string_view Text, int Width);
Step WriteBlanks(int Row, int Column, int Count);
Step Type(int Row, int Column, std::string_view Text);
Step ClearTheScreen();
Step WriteWithTime(int Row, int Column, std::string_view Text);
Step WriteTime(int Row, int Column);
Step Wait(double Seconds);
Step ReplayOpeningScreens();
Step SecondPartBegins();

// All the steps, or with SecondPart those after the SecondPartBegins marker
// (all of them on a page without one).
void RunSteps(const StepList& Steps, bool SecondPart);

}  // namespace tutor
