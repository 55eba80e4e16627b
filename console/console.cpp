#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/conventions.h"
#include "console/keys.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace console {

namespace {

ConsoleState TheState;

// The text cursor is the hardware cursor. While the field editor has parked it
// below the screen, text goes to the bottom row.
int Row0() { return std::clamp(platform::Pc().CursorRow, 0, platform::ScreenRows - 1); }
int Column0() { return std::clamp(platform::Pc().CursorColumn, 0, platform::ScreenColumns - 1); }

void ScrollUp() {
  auto& Screen = platform::Pc().Screen;
  std::copy(Screen.begin() + platform::ScreenColumns, Screen.end(), Screen.begin());
  const platform::Cell Blank{' ', static_cast<unsigned char>(TextAttribute())};
  std::fill(Screen.end() - platform::ScreenColumns, Screen.end(), Blank);
}

// Column 1 of the next row, scrolling when there is none.
void NewLine(int& Row, int& Column) {
  Column = 0;
  if (Row == platform::ScreenRows - 1)
    ScrollUp();
  else
    ++Row;
}

}  // namespace

ConsoleState& State() { return TheState; }
void ResetConsole() { TheState = ConsoleState{}; }

void ClearScreen() {
  const platform::Cell Blank{' ', static_cast<unsigned char>(TextAttribute())};
  platform::Pc().Screen.fill(Blank);
  platform::SetHardwareCursorPosition(0, 0);
}

void MoveTo(int Row, int Column) {
  platform::SetHardwareCursorPosition(std::clamp(Row, 1, platform::ScreenRows) - 1,
                                      std::clamp(Column, 1, platform::ScreenColumns) - 1);
}

void PutText(const std::string& Text) {
  int Row = Row0(), Column = Column0();
  const int Size = static_cast<int>(Text.size());
  if (Size <= platform::ScreenColumns && Column + Size > platform::ScreenColumns) NewLine(Row, Column);
  const auto Attr = static_cast<unsigned char>(TextAttribute());
  for (char C : Text) {
    platform::ScreenCell(Row, Column) = {static_cast<unsigned char>(C), Attr};
    if (++Column == platform::ScreenColumns) NewLine(Row, Column);
  }
  platform::SetHardwareCursorPosition(Row, Column);
}

void EndLine() {
  int Row = Row0(), Column = Column0();
  NewLine(Row, Column);
  platform::SetHardwareCursorPosition(Row, Column);
}

void TabTo(int Column) {
  const int Row = TextRow();
  while (TextRow() == Row && TextColumn() < Column) PutText(" ");
}

void NextZone() {
  const int Column = TextColumn();
  if (Column >= LastZoneColumn) {
    EndLine();
    return;
  }
  for (int Zone = 1 + ZoneWidth; Zone <= LastZoneColumn; Zone += ZoneWidth)
    if (Zone > Column) {
      TabTo(Zone);
      return;
    }
}

void PutNumber(int Number) {
  const long Value = Number;
  PutText((Value < 0 ? "-" : " ") + std::to_string(std::labs(Value)) + " ");
}

void PutProgressLine(const std::string& Text) {
  PutText(Text);
  if (!TheState.ProgressEcho) return;
  *TheState.ProgressEcho << platform::Cp437TextToUtf8(Text) << '\n' << std::flush;
}

void SetTextColour(int Foreground, int Background) {
  TheState.Foreground = Foreground;
  TheState.Background = Background;
}

int TextAttribute() {
  return (TheState.Background & 7) << 4 | (TheState.Foreground & 15) | ((TheState.Foreground & 16) ? 128 : 0);
}

int TextRow() { return Row0() + 1; }
int TextColumn() { return Column0() + 1; }

namespace {

void SoundBeep() {
  PlayTone(540, 0.5);
  PlayTone(380, 0.5);
}

// A refusal owed by keys that came together sounds once they are all handled,
// before the program waits for more or makes another sound.
void SoundOwedBeep() {
  if (!TheState.BeepOwed) return;
  TheState.BeepOwed = false;
  SoundBeep();
}

}  // namespace

std::string PollKey() {
  if (!platform::KeysWaiting()) SoundOwedBeep();
  std::string Key = platform::PollKeyboard();
  // A full keyboard queue dropped keys: one refusal for all of them.
  if (platform::TakeKeysDropped()) Beep();
  return Key;
}

int ReadKeyCode() {
  const std::string Key = PollKey();
  if (Key.empty()) return KeyNone;
  if (Key.size() == 1) return static_cast<unsigned char>(Key[0]);
  return KeyOffset + static_cast<unsigned char>(Key[1]);
}

namespace {

// Takes back the last character echoed by AskLine.
void UnechoOne() {
  int Row = Row0(), Column = Column0();
  if (Column > 0)
    --Column;
  else if (Row > 0)
    --Row, Column = platform::ScreenColumns - 1;
  platform::SetHardwareCursorPosition(Row, Column);
  platform::ScreenCell(Row, Column) = {' ', static_cast<unsigned char>(TextAttribute())};
}

// The reply as a line-input statement takes it: leading blanks and tabs
// dropped, a quoted reply up to its closing quote, otherwise up to the first comma.
std::string ParseReply(const std::string& Line) {
  const size_t Start = Line.find_first_not_of(" \t");
  if (Start == std::string::npos) return "";
  const std::string Rest = Line.substr(Start);
  if (Rest[0] == '"') {
    const size_t Close = Rest.find('"', 1);
    return Rest.substr(1, Close == std::string::npos ? std::string::npos : Close - 1);
  }
  return Rest.substr(0, Rest.find(','));
}

}  // namespace

std::string AskLine(const std::string& Prompt) {
  PutText(Prompt);
  std::string Line;
  for (;;) {
    const int Key = ReadKeyCode();
    if (Key == KeyNone) continue;
    if (Key == KeyEnter) break;
    if (Key == KeyBackspace || Key == KeyLeft) {
      if (!Line.empty()) {
        Line.pop_back();
        UnechoOne();
      }
    } else if (Key == KeyEsc) {
      for (; !Line.empty(); Line.pop_back()) UnechoOne();
    } else if ((Key == KeyTab || IsTextKey(Key)) && Line.size() < 255) {
      Line += static_cast<char>(Key);
      PutText(std::string(1, static_cast<char>(Key)));
    }
  }
  EndLine();
  return ParseReply(Line);
}

void PlayTone(double Frequency, double Ticks) {
  SoundOwedBeep();
  platform::Sound(Frequency, Ticks / platform::TicksPerSecond);
}

void Beep() {
  // With more keys already waiting (a paste, keys typed ahead), the refusal
  // does not hold them up: it is owed, and the refusals of all the keys that
  // came together sound as one beep when they are handled.
  if (platform::KeysWaiting()) {
    TheState.BeepOwed = true;
    return;
  }
  TheState.BeepOwed = false;
  SoundBeep();
}

void Delay(double Seconds) {
  SoundOwedBeep();
  platform::Wait(Seconds);
}

std::string TimeText() { return TimeText(platform::Now()); }

std::string DateText() { return DateText(platform::Now()); }

std::string TimeText(const platform::TimeOfDay& T) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d:%02d:%02d", T.Hour % 100, T.Minute % 100, T.Second % 100);
  return Text;
}

std::string DateText(const platform::TimeOfDay& T) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d-%02d-%04d", T.Month % 100, T.Day % 100, T.Year % 10000);
  return Text;
}

int GetVideoMode() { return platform::VideoMode(); }

void DetectDisplay() { TheState.Display = GetVideoMode() < 7 ? DisplayKind::Colour : DisplayKind::Monochrome; }

bool ColourDisplay() { return TheState.Display == DisplayKind::Colour; }

void SetCursorShape(int StartLine, int EndLine) { platform::SetHardwareCursorShape(StartLine, EndLine); }

void SetCursorPosition(int Row0, int Column0) { platform::SetHardwareCursorPosition(Row0, Column0); }

void SetCursor(int Row, int Column, int Visible, int StartLine, int EndLine) {
  ConsoleState& S = TheState;
  if (Row != -1) S.CursorRow = Row;
  if (Column != -1) S.CursorColumn = Column;
  if (Visible != -1) S.CursorVisible = Visible;
  if (StartLine != -1) S.CursorStart = StartLine;
  if (EndLine != -1) S.CursorEnd = EndLine;
  if (S.CursorRow == 0) S.CursorRow = 1;
  if (S.CursorColumn == 0) S.CursorColumn = 1;
  SetCursorShape(S.CursorStart, S.CursorEnd);
  if (S.CursorVisible != 0)
    SetCursorPosition(S.CursorRow - 1, S.CursorColumn - 1);
  else
    SetCursorPosition(ParkedCursorRow0, S.CursorColumn - 1);
}

}  // namespace console
