// The command prompt's line, edited by the GET editor.
#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "runner/get_edit.h"
#include "runner/screen.h"

namespace runner {

namespace {

constexpr int KeyCtrlD = 0x04;

std::string WithoutTrailingBlanks(const std::string& Text) {
  const std::size_t End = Text.find_last_not_of(' ');
  return End == std::string::npos ? "" : Text.substr(0, End + 1);
}

}  // namespace

std::optional<std::string> Screen::EditCommandLine(const std::string& Prompt, int MaxLength,
                                                   const std::function<std::optional<std::string>(int Step)>& Recall) {
  const bool ConsoleWas = ConsoleOn;
  ConsoleOn = true;
  struct PutBack {
    Screen& S;
    bool Was;
    ~PutBack() {
      S.ConsoleOn = Was;
      S.ShowCursorShape(false);
    }
  } Restoring{*this, ConsoleWas};
  if (RowRef() == 0 && ColumnRef() == 0)
    StreamText(Prompt);
  else
    StreamLine(Prompt);
  const CellRect Area = OutputArea();
  const int Row = Area.Top + RowRef(), Column = Area.Left + ColumnRef();
  const int Visible = std::max(1, Area.Right - Column + 1);
  const auto Field = [&](const std::string& Text) {
    GetField Get;
    Get.Value = values::Value::Character(Text);
    Get.Width = MaxLength;
    Get.Picture = "@S" + std::to_string(Visible);
    return GetEdit(Get, Visible);
  };
  GetEdit Edit = Field("");
  const auto Typed = [&] {
    values::Value V;
    Edit.Result(V);
    return WithoutTrailingBlanks(V.Text);
  };
  const auto ToEnd = [&] { Edit.MoveTo(static_cast<int>(Typed().size())); };
  const auto Draw = [&](const std::string& Cells) {
    for (std::size_t I = 0; I < Cells.size() && Column + static_cast<int>(I) <= Area.Right; ++I)
      platform::ScreenCell(Row, Column + static_cast<int>(I)) = {static_cast<unsigned char>(Cells[I]),
                                                                 static_cast<unsigned char>(Standard)};
  };
  for (;;) {
    Draw(Edit.Display());
    ShowCursorShape(Inserting);
    console::SetCursorPosition(Row, Column + Edit.CursorCell());
    const int Key = console::ReadKeyCode();
    switch (Key) {
      case console::KeyNone: continue;
      case console::KeyEnter: {
        const std::string Line = Typed();
        Draw(std::string(static_cast<std::size_t>(Visible), ' '));
        StreamText(Line);
        return Line;
      }
      case KeyCtrlD:
        if (Typed().empty()) return std::nullopt;
        continue;
      case console::KeyEsc: Edit = Field(""); continue;
      case console::KeyIns: Inserting = !Inserting; continue;
      case console::KeyEnd: ToEnd(); continue;
      case console::KeyUp:
      case console::KeyDown:
        if (const auto Recalled = Recall(Key == console::KeyUp ? -1 : 1)) {
          Edit = Field(*Recalled);
          ToEnd();
        } else {
          console::Beep();
        }
        continue;
      default:
        switch (Edit.Key(Key, Inserting)) {
          case GetEdit::KeyOutcome::Refused:
          case GetEdit::KeyOutcome::Filled: console::Beep(); break;
          case GetEdit::KeyOutcome::Handled:
          case GetEdit::KeyOutcome::Ignored: break;
        }
    }
  }
}

}  // namespace runner
