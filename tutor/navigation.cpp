#include "tutor/navigation.h"

#include "console/console.h"
#include "ui/field_editor.h"

namespace tutor {

namespace {

// The Enter key as the prompts draw it: a left arrow, a line and a corner.
const std::string EnterSymbol = "\x11\xc4\xd9";

}  // namespace

std::string NavigationPromptText(NavigationPrompt Which) {
  switch (Which) {
    case NavigationPrompt::FirstPage: return EnterSymbol + " = Continue       " + " Q" + EnterSymbol + " = Quit ";
    case NavigationPrompt::Middle:
      return EnterSymbol + " = Continue       " + "G" + EnterSymbol + " = GO BACK      " + " Q" + EnterSymbol +
             " = Quit ";
    case NavigationPrompt::LastPage: return EnterSymbol + " = Continue ";
  }
  return "";
}

std::string AskNavigation(const std::string& Prompt) {
  // One character, any character; whichever of Enter and Esc ends the edit,
  // the answer is what the field holds.
  const std::string Answer = ui::AskAnswer(Prompt, {.MaxLength = 1, .Row = 24, .Column = 11});
  // Take the prompt and the field off the row again, in the plain colour.
  console::MoveTo(24, 1);
  console::PutText(std::string(79, ' '));
  return Answer;
}

void TypeText(int Row, int Column, const std::string& Text) {
  // Keys typed meanwhile stay queued for the next prompt.
  for (size_t Index = 0; Index < Text.size(); ++Index) {
    console::MoveTo(Row, Column + static_cast<int>(Index));
    console::PutText(Text.substr(Index, 1));
    console::Delay(0.2);
  }
}

}  // namespace tutor
