// The console layer: positioned text output in the current colour, the
// keyboard poll and key codes, line input, tones, delays, time and date, the
// display kind and the hardware cursor. Rows and columns count from 1, except
// in SetCursorShape and SetCursorPosition, which count from 0.
#pragma once

#include <ostream>
#include <string>

#include "platform/pc.h"

namespace console {

enum class DisplayKind { Colour, Monochrome };

// Program-wide state of the layer.
struct ConsoleState {
  int Foreground = 7;  // 0 to 31; 16 and up blink
  int Background = 0;  // 0 to 7
  DisplayKind Display = DisplayKind::Colour;
  // What SetCursor remembers between calls.
  int CursorRow = 0, CursorColumn = 0, CursorVisible = 0, CursorStart = 0, CursorEnd = 0;
  // A run without a screen (batch) sets this: every progress line then also
  // goes here as a line of UTF-8 text.
  std::ostream* ProgressEcho = nullptr;
  // A refusal made while more keys were waiting, not yet sounded (see Beep).
  bool BeepOwed = false;
};

ConsoleState& State();
void ResetConsole();  // back to program start

// Text output.
void ClearScreen();
void MoveTo(int Row, int Column);
void PutText(const std::string& Text);
void EndLine();
void TabTo(int Column);
// The print zones: the line is cut into zones of ZoneWidth columns from
// column 1. NextZone goes to the start of the next zone; from the last zone
// that fits whole on the line it goes to the next line.
inline constexpr int ZoneWidth = 14;
inline constexpr int LastZoneColumn = 1 + 4 * ZoneWidth;
void NextZone();
void PutNumber(int Number);
// PutText for a line that reports progress (a program being created): also
// written to the progress echo, when there is one.
void PutProgressLine(const std::string& Text);
void SetTextColour(int Foreground, int Background);
int TextAttribute();  // the current colour as an attribute byte
int TextRow();        // where the text cursor stands
int TextColumn();

// Keyboard.
std::string PollKey();
int ReadKeyCode();  // a code of console/keys.h, or any character's code
std::string AskLine(const std::string& Prompt);

// Sound and time.
void PlayTone(double Frequency, double Ticks);
// The refusal signal: two tones of half a tick. A refusal made while more keys
// are waiting is owed instead; the refusals of keys that came together sound
// as one beep once they are handled (at the next poll that finds the queue
// empty, the next tone or the next delay).
void Beep();
void Delay(double Seconds);
std::string TimeText();
std::string DateText();
// The same texts for a given time instead of the clock's.
std::string TimeText(const platform::TimeOfDay& T);
std::string DateText(const platform::TimeOfDay& T);

// Display and hardware cursor.
int GetVideoMode();
void DetectDisplay();
bool ColourDisplay();
void SetCursorShape(int StartLine, int EndLine);
void SetCursorPosition(int Row0, int Column0);
void SetCursor(int Row, int Column, int Visible, int StartLine, int EndLine);

}  // namespace console
