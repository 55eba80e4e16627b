/*
 * Edits one line of text in a window on the screen until a key from the caller's exit list is
 * pressed. PromptField writes its prompt and hands over to EditField, which runs one Edit: a turn
 * of its loop reads a key, changes the text or the cursor, reports a changed text and redraws the
 * window. Pos counts from 1 in the text, and Scroll is the text position shown in the window's
 * first cell. The overwrite mode lies outside Edit, so it carries over from one field to the next
 * until ResetEditor.
 */
#include "ui/field_editor.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "ui/screen_blocks.h"

namespace ui {

namespace {

EditorState TheEditor;

int Length(const std::string& Text) { return static_cast<int>(Text.size()); }

// Just after the last non-blank character, but never beyond MaxPos.
int EndPosition(const std::string& Text, int MaxPos) {
  int Pos = Length(Text);
  while (Pos > 0 && Text[Pos - 1] == ' ') --Pos;
  if (MaxPos > Pos) ++Pos;
  return Pos;
}

// An extended key is listed as character 0 and its scan code; an ordinary key
// as its own character, but not where that character is the scan-code half of
// such a pair.
bool InExitList(int Key, const std::string& ExitKeys) {
  using console::KeyOffset;
  if (Key == console::KeyNone) return false;
  if (Key > KeyOffset)
    return ExitKeys.find(std::string(1, '\0') + static_cast<char>(Key - KeyOffset)) != std::string::npos;
  const std::size_t At = ExitKeys.find(static_cast<char>(Key));
  // With the bytes 0 and 72 in the list, the extended key KeyOffset + 72 ends the edit, but the
  // letter H, also 72, does not.
  return At != std::string::npos && (At == 0 || ExitKeys[At - 1] != '\0');
}

int AlternateCase(int Key) {
  // Upper and lower case ASCII letters differ only in the bit worth 32: 'a' is 97, 'A' is 65.
  if (Key >= 'a' && Key <= 'z') return Key & ~32;
  if (Key >= 'A' && Key <= 'Z') return Key | 32;
  return Key;
}

// One edit: the state that lives from entry to exit.
class Edit {
 public:
  explicit Edit(const FieldOptions& Options)
      : MaxLen(Options.MaxLength),
        Width(Options.Width.value_or(Options.MaxLength)),
        Allowed(Options.Allowed),
        Row(Options.Row),
        Col(Options.Column),
        Attr(Options.Colour),
        KeepText(Options.KeepTextOnFirstKey),
        OnChange(Options.OnChange),
        Text(Options.Text),
        Reported(Options.Text) {
    // With MaxLength 5 and CursorPastEnd the cursor may stand at 6, behind a full text.
    MaxPos = MaxLen + (Options.CursorPastEnd && !Options.DisplayOnly ? 1 : 0);
  }

  FieldResult Run(const std::string& ExitKeys, bool DisplayOnly) {
    // The cut comes before EndPosition, which does not lower a position already beyond MaxPos. It
    // also comes before EntryText is taken, so the cut alone does not count as a change in the
    // result.
    if (Length(Text) > MaxLen) Text.resize(static_cast<std::size_t>(std::max(MaxLen, 0)));
    Report();
    const std::string EntryText = Text;
    Pos = EndPosition(Text, MaxPos);
    // Puts the cursor in the last cell if the text is too long for the window: Width 10 and Pos 13
    // give Scroll 4.
    Scroll = Width >= Pos ? 1 : Pos - Width + 1;
    int ExitKey = 0;
    EndWarned = MaxLen >= Pos;
    Shown = false;
    FirstKey = true;

    while (ExitKey == 0) {
      int Key;
      // A display-only field acts as if Enter had ended it at once: it is drawn a single time and
      // no key is read.
      if (DisplayOnly) {
        Key = console::KeyEnter;
        ExitKey = console::KeyEnter;
      } else {
        Key = console::ReadKeyCode();
        if (InExitList(Key, ExitKeys)) ExitKey = Key;
      }
      if (MaxPos > Pos) EndWarned = false;
      // An exit key only ends the edit: its own action, if it has one, is not done.
      if (Key != console::KeyNone && ExitKey == 0) {
        HandleKey(Key, AlternateCase(Key));
        Report();
      }
      // The first turn draws even without a key; later turns without one leave the screen alone.
      if (!Shown || Key != console::KeyNone) Redraw();
    }

    console::SetCursor(-1, -1, 0, -1, -1);
    return {Text, EntryText != Text, ExitKey};
  }

 private:
  void HandleKey(int Key, int Alternate) {
    using namespace console;
    const int Len = Length(Text);
    bool& Overwrite = TheEditor.OverwriteMode;
    if (Key == KeyIns) {
      Overwrite = !Overwrite;
    } else if (Key == KeyLeft && Pos > 1) {
      --Pos;
    } else if (Key == KeyShiftTab && Pos > 1) {
      Pos = std::max(Pos - 5, 1);
    } else if (Key == KeyRight && Len >= Pos && MaxPos > Pos) {
      ++Pos;
    } else if (Key == KeyTab && Len >= Pos && MaxPos > Pos) {
      // Moves five places, but not past the end of the text: from Pos 2 in a text of 3 characters,
      // it stops at 4.
      Pos = std::min({Pos + 5, Len + 1, MaxPos});
    } else if (Key == KeyBackspace && Pos > 1) {
      --Pos;
      DeleteAtPos();
      // The window moves along with the cursor, which so keeps its place on the screen.
      if (Scroll > 1) --Scroll;
    } else if (Key == KeyDel) {
      DeleteAtPos();
      if (Pos == MaxPos) EndWarned = false;
    } else if (IsTextKey(Key) &&
               (FirstKey || (MaxLen >= Pos && (Len < MaxLen || Overwrite || (Len > 0 && Text.back() == ' '))))) {
      if (!EnterCharacter(Key, Alternate)) return;
    } else if (Key == KeyCtrlY) {
      Text.clear();
      Pos = 1;
    } else if (Key == KeyHome) {
      Pos = 1;
    } else if (Key == KeyEnd) {
      Pos = EndPosition(Text, MaxPos);
    } else if (Key == KeyTab || Key == KeyShiftTab) {
      // Tab and Shift-Tab that cannot move are silent.
    } else {
      Beep();
      return;
    }
    // Refused keys return before this. After any accepted key, even a cursor move, typing edits
    // the old text instead of replacing it.
    FirstKey = false;
  }

  // Tells the caller's OnChange of a text it has not seen yet.
  void Report() {
    if (Text == Reported) return;
    Reported = Text;
    if (OnChange) OnChange(Text);
  }

  void DeleteAtPos() {
    if (Pos >= 1 && Pos <= Length(Text)) Text.erase(static_cast<std::size_t>(Pos - 1), 1);
  }

  // False when the character is not allowed: it beeps and does not count as
  // the first key.
  bool EnterCharacter(int Key, int Alternate) {
    const char Typed = static_cast<char>(Key);
    // Either case of a letter passes, but it is stored as typed: with "Y" allowed, y goes in as y.
    if (!Allowed.empty() && Allowed.find(Typed) == std::string::npos &&
        Allowed.find(static_cast<char>(Alternate)) == std::string::npos) {
      console::Beep();
      return false;
    }
    if (FirstKey && !KeepText) {
      Text.clear();
      Pos = 1;
      Scroll = 1;
    }
    const auto Head = static_cast<std::size_t>(Pos - 1);
    // Overwriting skips the character under the cursor. The limit keeps substr from throwing when
    // the cursor stands behind the text.
    const std::size_t RestFrom = std::min(TheEditor.OverwriteMode ? Head + 1 : Head, Text.size());
    Text = Text.substr(0, Head) + Typed + Text.substr(RestFrom);
    // Inserting into a full text pushes out its last character: with MaxLen 3, X typed at the
    // start of "AB " gives "XAB".
    if (Length(Text) > MaxLen) Text.resize(static_cast<std::size_t>(std::max(MaxLen, 0)));
    // At the last position the first character goes in silently and sets EndWarned; a further one
    // accepted there beeps.
    if (MaxPos > Pos)
      ++Pos;
    else if (EndWarned)
      console::Beep();
    else
      EndWarned = true;
    return true;
  }

  void Redraw() {
    while (Pos - Scroll + 1 > Width) ++Scroll;
    while (Pos - Scroll + 1 < 1) --Scroll;
    const bool Colour = console::ColourDisplay();
    const int EndLine = Colour ? 7 : 13;
    const int StartLine = TheEditor.OverwriteMode ? 0 : (Colour ? 6 : 12);
    console::SetCursor(Row, Col + Pos - Scroll, 1, StartLine, EndLine);
    const std::size_t Cells = static_cast<std::size_t>(std::max(Width, 0));
    std::string Visible = static_cast<std::size_t>(Scroll - 1) < Text.size() ? Text.substr(Scroll - 1, Cells) : "";
    Visible.resize(Cells, ' ');
    // A cursor move alone leaves the window as it is.
    if (!Shown || Visible != LastShown) {
      PutBlock(Row, Col, 1, Width, Visible, std::string(Cells, static_cast<char>(Attr)));
      LastShown = Visible;
    }
    Shown = true;
  }

  const int MaxLen, Width;
  // Allowed and OnChange refer into the caller's FieldOptions, which must outlive the Edit.
  const std::string& Allowed;
  const int Row, Col, Attr;
  const bool KeepText;
  const std::function<void(const std::string&)>& OnChange;
  std::string Text, Reported;
  int MaxPos = 0, Pos = 0, Scroll = 1;
  bool FirstKey = true, EndWarned = false, Shown = false;
  std::string LastShown;
};

}  // namespace

EditorState& Editor() { return TheEditor; }
void ResetEditor() { TheEditor = EditorState{}; }

FieldResult EditField(const FieldOptions& Options) { return Edit(Options).Run(Options.ExitKeys, Options.DisplayOnly); }

FieldResult PromptField(const std::string& Prompt, const FieldOptions& Options) {
  const int PromptLength = static_cast<int>(Prompt.size());
  PutBlock(Options.Row, Options.Column, 1, PromptLength, Prompt,
           std::string(Prompt.size(), static_cast<char>(Options.PromptColour)));
  FieldOptions Field = Options;
  // The field starts right behind the prompt: a prompt of 6 characters at column 5 puts it at
  // column 11. Only the copy changes, not the caller's options.
  Field.Column = Options.Column + PromptLength;
  return EditField(Field);
}

// Drops the exit key and the changed flag, so a caller that must know how the edit ended needs
// PromptField.
std::string AskAnswer(const std::string& Prompt, const FieldOptions& Options) {
  return PromptField(Prompt, Options).Text;
}

}  // namespace ui
