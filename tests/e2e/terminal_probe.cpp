// A small program for the end-to-end tests of the terminal backend: it draws
// a screen that shows colours, blinking and code page 437 graphics, lists the
// key code of every key it reads (rows 10 to 13), and ends in the ways a program can end.
//   q  ends normally (status 0)        e  ends with status 7
//   x  throws an exception             b  beeps
//   a  aborts (as std::terminate would)
//   h  hides the cursor                s  shows it as a block on row 7
//   d  delays 2 seconds (times GENFORM_DELAY_SCALE), then writes DELAYED
//   f  opens a 25-character field on row 15, as the generator's name
//      question is; Enter ends it and row 16 shows FIELD:<text>|
//   w  counts the polls that find no key until the next key comes (which
//      is taken); row 17 shows POLLS:<count>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "platform/pc.h"
#include "platform/terminal.h"
#include "ui/field_editor.h"

namespace {

void Show(int Row, int Column, int Foreground, int Background, const std::string& Text) {
  console::SetTextColour(Foreground, Background);
  console::MoveTo(Row, Column);
  console::PutText(Text);
}

int RunProbe() {
  console::DetectDisplay();
  console::ClearScreen();
  Show(1, 1, 14, 1, "TERMINAL PROBE");
  Show(2, 1, 7, 0, "GLYPHS \x10\x11\xc4\xd9\xb0\xdb\x84\x01\x7f|");
  Show(3, 1, 18, 0, "BLINK");
  Show(3, 7, 12, 4, "BRIGHT");
  // Straight into screen memory: text output would scroll after the bottom-right cell.
  const std::string Bottom = "BOTTOM END";
  for (size_t I = 0; I < Bottom.size(); ++I)
    platform::ScreenCell(24, 70 + static_cast<int>(I)) = {static_cast<unsigned char>(Bottom[I]), 0x2F};
  Show(5, 1, 7, 0, "READY");
  std::string Log = "KEYS:";
  console::SetCursor(12, 1, 1, 6, 7);
  for (;;) {
    const int Key = console::ReadKeyCode();
    if (Key == 255) continue;
    Log += " " + std::to_string(Key);
    if (Log.size() > 4 * 80 - 1) Log = "KEYS: " + std::to_string(Key);
    Show(10, 1, 7, 0, Log + std::string(4 * 80 - 1 - Log.size(), ' '));
    switch (Key) {
      case 'q': return 0;
      case 'e': return 7;
      case 'x': throw std::runtime_error("probe failure on purpose");
      case 'a': std::abort();
      case 'b': console::Beep(); break;
      case 'h': console::SetCursor(-1, -1, 0, -1, -1); break;
      case 's': console::SetCursor(7, 3, 1, 0, 7); break;
      case 'f': {
        const ui::FieldResult Field = ui::PromptField("NAME ", {.MaxLength = 25, .Row = 15, .Column = 1});
        Show(16, 1, 7, 0, "FIELD:" + Field.Text + "|");
        console::SetCursor(12, 1, 1, 6, 7);
        break;
      }
      case 'w': {
        int Empty = 0;
        while (console::ReadKeyCode() == 255) ++Empty;
        Show(17, 1, 7, 0, "POLLS:" + std::to_string(Empty) + " ");
        break;
      }
      case 'd':
        console::Delay(2);
        Show(6, 1, 7, 0, "DELAYED");
        break;
      default: break;
    }
  }
}

}  // namespace

int main() { return platform::RunOnTerminal(RunProbe); }
