/*
 * Keeps the single machine state and a pointer to the backend that serves it. Changes to screen,
 * cursor and video mode only alter memory; Wait and Sound call Present to bring them to the user.
 * Functions that reach for the backend throw until Install has run.
 */
#include "platform/pc.h"

#include <stdexcept>

namespace platform {

namespace {
Machine TheMachine;
Backend* TheBackend = nullptr;
}  // namespace

Machine& Pc() { return TheMachine; }

// Only the address is kept, so the backend must outlive its use. Queued keys are lost with the old
// state.
void Install(Backend& NewBackend) {
  TheMachine = Machine{};
  TheBackend = &NewBackend;
}

Backend& CurrentBackend() {
  if (!TheBackend) throw std::logic_error("no backend installed");
  return *TheBackend;
}

// No bounds check: row 1, column 0 is index 80, but a parked cursor's row 25 lies outside the
// array.
Cell& ScreenCell(int Row0, int Column0) { return TheMachine.Screen[Row0 * ScreenColumns + Column0]; }

std::string PollKeyboard() {
  // Keys already queued are served first, in order of arrival.
  if (TheMachine.Keys.empty()) {
    CurrentBackend().CollectKeys(TheMachine.Keys);
    LimitKeyQueue(TheMachine.Keys);
  }
  if (TheMachine.Keys.empty()) return "";
  std::string Key = TheMachine.Keys.front();
  TheMachine.Keys.pop_front();
  return Key;
}

bool KeysWaiting() { return !TheMachine.Keys.empty(); }

void LimitKeyQueue(std::deque<std::string>& Queue) {
  if (Queue.size() <= KeyQueueLimit) return;
  // Cuts from the back, so the oldest keys survive.
  Queue.resize(KeyQueueLimit);
  TheMachine.KeysDropped = true;
}

bool TakeEscapeTyped() { return CurrentBackend().TakeArrivedEscape(); }

bool TakeKeysDropped() {
  const bool Dropped = TheMachine.KeysDropped;
  TheMachine.KeysDropped = false;
  return Dropped;
}

void Wait(double Seconds) {
  Backend& B = CurrentBackend();
  // Comes before the pause, and even a wait of 0 shows the screen.
  B.Present();
  if (Seconds > 0) B.Sleep(Seconds);
}

void Sound(double Frequency, double Seconds) {
  Backend& B = CurrentBackend();
  B.Present();
  B.Sound(Frequency, Seconds);
}

TimeOfDay Now() { return CurrentBackend().Now(); }

void SetHardwareCursorShape(int StartLine, int EndLine) {
  TheMachine.CursorStart = StartLine;
  TheMachine.CursorEnd = EndLine;
}

void SetHardwareCursorPosition(int Row0, int Column0) {
  TheMachine.CursorRow = Row0;
  TheMachine.CursorColumn = Column0;
}

bool CursorVisible() {
  return TheMachine.CursorRow >= 0 && TheMachine.CursorRow < ScreenRows && TheMachine.CursorColumn >= 0 &&
         TheMachine.CursorColumn < ScreenColumns;
}

int VideoMode() { return TheMachine.VideoMode; }
void SetVideoMode(int Mode) { TheMachine.VideoMode = Mode; }

}  // namespace platform
