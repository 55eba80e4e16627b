#include "ui/field_editor.h"

#include <algorithm>

#include "console/console.h"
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
  if (Key == 255) return false;
  if (Key > 255) return ExitKeys.find(std::string(1, '\0') + static_cast<char>(Key - 255)) != std::string::npos;
  const std::size_t At = ExitKeys.find(static_cast<char>(Key));
  return At != std::string::npos && (At == 0 || ExitKeys[At - 1] != '\0');
}

int AlternateCase(int Key) {
  if (Key >= 'a' && Key <= 'z') return Key & ~32;
  if (Key >= 'A' && Key <= 'Z') return Key | 32;
  return Key;
}

// One edit: the state that lives from entry to exit.
class Edit {
 public:
  Edit(int MaxLen_, int Width_, const std::string& Allowed_, int Row_, int Col_, int Attr_, int Flags_,
       std::string& Text_)
      : MaxLen(MaxLen_), Width(Width_), Allowed(Allowed_), Row(Row_), Col(Col_), Attr(Attr_), Flags(Flags_),
        Text(Text_) {}

  void Run(const std::string& ExitKeys, bool& Changed, int& ExitKey) {
    const console::KeyCodeTable& K = console::KeyCodes();
    MaxPos = MaxLen + ((Flags != -1 && (Flags & 2) != 0) ? 1 : 0);
    if (Length(Text) > MaxLen) Text.resize(static_cast<std::size_t>(std::max(MaxLen, 0)));
    const std::string EntryText = Text;
    Pos = EndPosition(Text, MaxPos);
    Scroll = Width >= Pos ? 1 : Pos - Width + 1;
    ExitKey = 0;
    EndWarned = MaxLen >= Pos;
    Shown = false;
    FirstKey = true;

    while (ExitKey == 0) {
      int Key;
      if (Flags == -1) {
        Key = K.KeyEnter;
        ExitKey = 13;
      } else {
        Key = console::ReadKeyCode();
        if (InExitList(Key, ExitKeys)) ExitKey = Key;
      }
      const int Alternate = AlternateCase(Key);
      if (MaxPos > Pos) EndWarned = false;
      if (Key != 255) HandleKey(Key, Alternate, ExitKey != 0);
      if (!Shown || Key != 255) Redraw();
    }

    Changed = EntryText != Text;
    console::SetCursor(-1, -1, 0, -1, -1);
  }

 private:
  void HandleKey(int Key, int Alternate, bool EndsEdit) {
    const console::KeyCodeTable& K = console::KeyCodes();
    const int Len = Length(Text);
    bool& Overwrite = TheEditor.OverwriteMode;
    if (EndsEdit) {
    } else if (Key == K.KeyIns) {
      Overwrite = !Overwrite;
    } else if (Key == K.KeyLeft && Pos > 1) {
      --Pos;
    } else if (Key == K.KeyShiftTab && Pos > 1) {
      Pos = std::max(Pos - 5, 1);
    } else if (Key == K.KeyRight && Len >= Pos && MaxPos > Pos) {
      ++Pos;
    } else if (Key == K.KeyTab && Len >= Pos && MaxPos > Pos) {
      Pos = std::min({Pos + 5, Len + 1, MaxPos});
    } else if (Key == K.KeyBackspace && Pos > 1) {
      --Pos;
      DeleteAtPos();
      if (Scroll > 1) --Scroll;
    } else if (Key == K.KeyDel) {
      DeleteAtPos();
      if (Pos == MaxPos) EndWarned = false;
    } else if (Key >= 32 && Key <= 254 &&
               (FirstKey || (MaxLen >= Pos && (Len < MaxLen || Overwrite || (Len > 0 && Text.back() == ' '))))) {
      if (!EnterCharacter(Key, Alternate)) return;
    } else if (Key == K.KeyCtrlY) {
      Text.clear();
      Pos = 1;
    } else if (Key == K.KeyHome) {
      Pos = 1;
    } else if (Key == K.KeyEnd) {
      Pos = EndPosition(Text, MaxPos);
    } else if (Key == K.KeyTab || Key == K.KeyShiftTab) {
      // Tab and Shift-Tab that cannot move are silent.
    } else {
      console::Beep();
      return;
    }
    FirstKey = false;
  }

  void DeleteAtPos() {
    if (Pos >= 1 && Pos <= Length(Text)) Text.erase(static_cast<std::size_t>(Pos - 1), 1);
  }

  // False when the character is not allowed: it beeps and does not count as
  // the first key.
  bool EnterCharacter(int Key, int Alternate) {
    const char Typed = static_cast<char>(Key);
    if (!Allowed.empty() && Allowed.find(Typed) == std::string::npos &&
        Allowed.find(static_cast<char>(Alternate)) == std::string::npos) {
      console::Beep();
      return false;
    }
    if (FirstKey && (Flags & 1) == 0) {
      Text.clear();
      Pos = 1;
      Scroll = 1;
    }
    const auto Head = static_cast<std::size_t>(Pos - 1);
    const std::size_t RestFrom = std::min(TheEditor.OverwriteMode ? Head + 1 : Head, Text.size());
    Text = Text.substr(0, Head) + Typed + Text.substr(RestFrom);
    if (Length(Text) > MaxLen) Text.resize(static_cast<std::size_t>(std::max(MaxLen, 0)));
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
  const std::string& Allowed;
  const int Row, Col, Attr, Flags;
  std::string& Text;
  int MaxPos = 0, Pos = 0, Scroll = 1;
  bool FirstKey = true, EndWarned = false, Shown = false;
  std::string LastShown;
};

}  // namespace

EditorState& Editor() { return TheEditor; }
void ResetEditor() { TheEditor = EditorState{}; }

void EditField(const int& MaxLen, const int& Width, const std::string& Allowed, const int& Row, const int& Col,
               const int& Attr, const std::string& ExitKeys, const int& Flags, std::string& Text, bool& Changed,
               int& ExitKey) {
  Edit(MaxLen, Width, Allowed, Row, Col, Attr, Flags, Text).Run(ExitKeys, Changed, ExitKey);
}

void PromptField(const int& MaxLen, const int& Width, const std::string& Allowed, const int& Row, const int& Col,
                 const int& PromptAttr, const int& FieldAttr, const std::string& ExitKeys, const int& Flags,
                 const std::string& Prompt, std::string& Text, bool& Changed, int& ExitKey) {
  const int PromptLength = static_cast<int>(Prompt.size());
  PutBlock(Row, Col, 1, PromptLength, Prompt, std::string(Prompt.size(), static_cast<char>(PromptAttr)));
  const int FieldCol = Col + PromptLength;
  EditField(MaxLen, Width, Allowed, Row, FieldCol, FieldAttr, ExitKeys, Flags, Text, Changed, ExitKey);
}

}  // namespace ui
