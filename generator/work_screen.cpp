#include "generator/work_screen.h"

#include <algorithm>

#include "console/console.h"
#include "generator/answer_checks.h"
#include "generator/screen_file.h"
#include "generator/upper_case.h"
#include "ui/field_editor.h"

namespace generator {

namespace {

constexpr int WidestShortEntry = 40;

std::string AskQuestion(const QuestionRule& Rule) {
  return Rule.LongEntry ? AskLongAnswer(Rule.Prompt, Rule.Row, 1, Rule.MaxLength)
                        : AskShortAnswer(Rule.Prompt, Rule.Row, 1, Rule.MaxLength);
}

bool Taken(const QuestionRule& Rule, const std::string& Answer) { return RefuseAnswer(Rule, Answer).empty(); }

void ShowTitle() {
  console::MoveTo(1, 33);
  console::PutText("G E N  F O R M");
  console::MoveTo(3, 18);
  console::PutText("A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER");
}

}  // namespace

std::string AskShortAnswer(const std::string& Prompt, const int& Row, const int& Column, const int& MaxLength) {
  return ui::AskAnswer(
      Prompt, {.MaxLength = MaxLength, .Width = std::min(MaxLength, WidestShortEntry), .Row = Row, .Column = Column});
}

std::string AskLongAnswer(const std::string& Prompt, const int& Row, const int& Column, const int& Length) {
  return ui::AskAnswer(Prompt, {.MaxLength = Length, .Row = Row, .Column = Column});
}

bool AskConfirmation() {
  console::MoveTo(24, 1);
  return UpperCaseAnswer(console::AskLine("CORRECT? (Y/N) ")) == "Y";
}

bool AskWorkScreen(RunState& State) {
  for (const QuestionRule& Rule : WorkScreenQuestions()) {
    std::string Answer;
    if (Rule.Which == Question::Author) {
      // A refused name shows the title again, over itself, before it asks again.
      do {
        ShowTitle();
        Answer = AskQuestion(Rule);
      } while (!Taken(Rule, Answer));
    } else {
      // Any other refused answer only asks again, with an empty entry.
      do Answer = AskQuestion(Rule);
      while (!Taken(Rule, Answer));
    }
    StoreAnswer(State, Rule, Answer);
    // From here on a missing screen file is an error stop; it is looked for at
    // once, before the user spends time on the other questions.
    if (Rule.Which == Question::ScreenFile)
      ReadScreenFile(State.TypedScreenFileName, State.Settings.ScreenFileEncoding);
  }
  return AskConfirmation();
}

}  // namespace generator
