// The PC that both programs were written for, kept as a small software model:
// 25 x 80 cells of screen memory, a hardware cursor, the video mode, a polled
// keyboard queue, a speaker and the clock. A backend connects the model to the
// real world (a terminal) or to a test script.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>

namespace platform {

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;
constexpr double TicksPerSecond = 18.2;

// One cell of screen memory: a code page 437 character and its colour attribute
// (background x 16 + foreground, bit 7 blink).
struct Cell {
  unsigned char Char = ' ';
  unsigned char Attr = 7;
  bool operator==(const Cell&) const = default;
};

struct TimeOfDay {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0;
};

// What the model needs from the outside world.
class Backend {
 public:
  virtual ~Backend() = default;
  // Brings what the user sees up to date with screen memory and the cursor.
  virtual void Present() = 0;
  // Appends keys that have arrived to the queue, each as PollKeyboard returns
  // it. Called when the queue is empty, by a program that polls until a key
  // comes: it may wait for one, without using the CPU, until the backend has
  // something else to do (draw again after a resize, end a pending Esc); it
  // returns at once when it has just drawn new output.
  virtual void CollectKeys(std::deque<std::string>& Queue) = 0;
  // Looks, without waiting and without drawing, at the keys that have
  // arrived and not been collected yet: true when Esc is among them, and
  // that Esc is taken; the others stay where they are, for CollectKeys. A
  // backend whose keys come only when they are asked for (the test script)
  // has none.
  virtual bool TakeArrivedEscape() { return false; }
  // Waits the given time (keys typed meanwhile stay pending).
  virtual void Sleep(double Seconds) = 0;
  // Sounds the speaker for the given time.
  virtual void Sound(double Frequency, double Seconds) = 0;
  virtual TimeOfDay Now() = 0;
};

// The keyboard queue holds at most this many keys (a long paste, keys typed
// through a long pause); keys beyond it are dropped, and the console sounds
// one refusal for them.
inline constexpr std::size_t KeyQueueLimit = 4096;

// Machine state. Row and column of the cursor count from 0; a row of 25 or
// more parks the cursor below the screen, where it cannot be seen.
struct Machine {
  std::array<Cell, ScreenRows * ScreenColumns> Screen{};
  int CursorRow = 0;
  int CursorColumn = 0;
  int CursorStart = 6;
  int CursorEnd = 7;
  int VideoMode = 3;
  std::deque<std::string> Keys;
  bool KeysDropped = false;  // keys were dropped since TakeKeysDropped last looked
};

Machine& Pc();
// Makes the backend the one the model talks to and resets the machine to power-on.
void Install(Backend& NewBackend);
Backend& CurrentBackend();

// Screen memory, rows and columns from 0.
Cell& ScreenCell(int Row0, int Column0);

// The keyboard: empty when no key is waiting, one character for an ordinary
// key, character 0 followed by the scan code for a special key.
std::string PollKeyboard();
// True when keys are in the queue already, so a poll returns one at once.
bool KeysWaiting();
// Cuts Queue to KeyQueueLimit keys; dropped keys are remembered for TakeKeysDropped.
void LimitKeyQueue(std::deque<std::string>& Queue);
// True once after keys were dropped.
bool TakeKeysDropped();
// For a program that runs without asking for keys: true when Esc was typed
// meanwhile; that Esc is taken, the keys before and after it stay.
bool TakeEscapeTyped();

void Wait(double Seconds);
void Sound(double Frequency, double Seconds);
TimeOfDay Now();

void SetHardwareCursorShape(int StartLine, int EndLine);
void SetHardwareCursorPosition(int Row0, int Column0);
bool CursorVisible();

int VideoMode();
void SetVideoMode(int Mode);

}  // namespace platform
