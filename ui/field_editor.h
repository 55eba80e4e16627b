// The one-line field editor shared by both programs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/conventions.h"
#include "platform/scan_codes.h"

namespace ui {

struct EditorState {
  bool OverwriteMode = false;  // toggled by Ins, kept for the whole run
};

EditorState& Editor();
void ResetEditor();

// The exit keys of almost every field: Enter and Esc.
inline const std::string EnterOrEsc = platform::keys::Enter + platform::keys::Esc;

// What a field edit shows and takes. The defaults are the field both programs
// ask: in the prompt colour, any character, ended by Enter or Esc. Every member
// has an initialiser, so designated initialisers may leave any of them out.
struct FieldOptions {
  int MaxLength = 1;                         // the most characters the text may hold
  std::optional<int> Width{};                // cells of the window, a longer text scrolls in it; unset: MaxLength
  std::string Allowed{};                     // the characters that may be typed (a letter in either case); empty: any
  int Row = 1, Column = 1;                   // the window's first cell; for PromptField, the prompt's
  int Colour = console::PromptColour;        // attribute of the window
  int PromptColour = console::PromptColour;  // attribute of the prompt (PromptField)
  // The keys that end the edit, as the keyboard queue holds them: an ordinary
  // key as its character, a special key as character 0 and its scan code.
  std::string ExitKeys = EnterOrEsc;
  bool KeepTextOnFirstKey = false;  // a character typed first goes into the text instead of replacing it
  bool CursorPastEnd = false;       // the cursor may stand one place after MaxLength
  bool DisplayOnly = false;         // show the text and end at once, as if Enter was pressed, reading no key
  std::string Text{};               // the text at entry
  // Called with the text whenever the edit changes it, before the edit ends.
  std::function<void(const std::string&)> OnChange{};
};

struct FieldResult {
  std::string Text;
  bool Changed = false;  // the text differs from the text at entry
  int ExitKey = 0;       // the code (console/keys.h) of the exit key that ended the edit
};

FieldResult EditField(const FieldOptions& Options);

// Prompt at (Row, Column), then the field right of it.
FieldResult PromptField(const std::string& Prompt, const FieldOptions& Options);

// The question both programs put: Prompt and its field; the answer is the text
// the field holds when the edit ends, whichever exit key ended it.
std::string AskAnswer(const std::string& Prompt, const FieldOptions& Options);

}  // namespace ui
