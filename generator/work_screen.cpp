#include "generator/work_screen.h"

#include <algorithm>

#include "console/console.h"
#include "generator/screen_file.h"
#include "generator/upper_case.h"
#include "ui/field_editor.h"

namespace generator {

namespace {

constexpr int WidestShortEntry = 40;

bool EndsWith(const std::string& Text, const std::string& Ending) {
  return Text.size() >= Ending.size() && Text.compare(Text.size() - Ending.size(), Ending.size(), Ending) == 0;
}

// Asks again, with an empty entry, until Accepted says yes.
template <typename Check>
std::string AskUntil(const std::string& Prompt, int Row, int MaxLength, bool Long, Check Accepted) {
  for (;;) {
    const std::string Answer =
        Long ? AskLongAnswer(Prompt, Row, 1, MaxLength) : AskShortAnswer(Prompt, Row, 1, MaxLength);
    if (Accepted(Answer)) return Answer;
  }
}

bool NotEmpty(const std::string& Answer) { return !Answer.empty(); }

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
  for (;;) {
    console::MoveTo(1, 33);
    console::PutText("G E N  F O R M");
    console::MoveTo(3, 18);
    console::PutText("A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER");
    State.AuthorName = AskShortAnswer("Your Name ", 5, 1, 25);
    if (!State.AuthorName.empty()) break;
  }

  const std::string ScreenFile = AskUntil("Screen File Name with extension ", 7, 12, false,
                                          [](const std::string& Answer) { return Answer.size() >= 9; });
  State.TypedScreenFileName = ScreenFile;
  State.ScreenFileName = UpperCaseAnswer(ScreenFile);
  State.SystemPrefix = State.ScreenFileName.substr(0, 4);
  // From here on a missing screen file is an error stop; it is looked for at
  // once, before the user spends time on the other questions.
  ReadScreenFile(State.TypedScreenFileName, State.Settings.ScreenFileEncoding);

  State.DatabaseName = UpperCaseAnswer(AskUntil("Database to use - without extension ", 9, 8, false, NotEmpty));
  State.ReportFormName = UpperCaseAnswer(AskUntil("Report Form - with extension ", 11, 12, false,
                                                     [](const std::string& Answer) {
                                                       return EndsWith(UpperCaseAnswer(Answer), ".FRM");
                                                     }));
  State.LabelFormName = UpperCaseAnswer(AskUntil("Label Form - with extension ", 13, 12, false,
                                                    [](const std::string& Answer) {
                                                      return EndsWith(UpperCaseAnswer(Answer), ".LBL");
                                                    }));
  State.IndexKey = UpperCaseAnswer(AskUntil("Index on ", 15, 10, false, NotEmpty));
  State.SearchPrompt = AskUntil("Prompt for Search ", 17, 60, true, NotEmpty);
  State.SystemTitle = AskLongAnswer("System Title ", 19, 1, 60);
  return AskConfirmation();
}

}  // namespace generator
