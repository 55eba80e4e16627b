// The backend the tests run on: keys come from a script, a virtual clock that
// waits advance at once, tones are recorded, the screen is read cell by cell.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace platform {

// Thrown when the program polls for a key a second time after the script is
// used up: the program is waiting for the user, and the test looks at what it
// left. (The first such poll comes back empty, as a real keyboard would.)
// Not a std::exception, so that no error stop of a program mistakes it for a
// failure of its own.
struct ScriptExhausted {};

struct ToneRecord {
  double Frequency;
  double Seconds;
  double At;  // virtual time when the tone started
};

class ScriptBackend : public Backend {
 public:
  ScriptBackend();

  // Script: each byte of Text is one key; Press adds one key as the keyboard
  // queue holds it (see scan_codes.h, keys::Left and the others). Typed and
  // pressed keys come one at a time, as from a hand on the keyboard: each is
  // alone in the queue when the program takes it. The keys of Paste arrive
  // together, all in the queue at once, as a paste into a terminal.
  ScriptBackend& Type(const std::string& Text);
  ScriptBackend& Press(const std::string& Key);
  ScriptBackend& Paste(const std::string& Text);
  // Keys added after this are released at the given virtual time (seconds
  // since the start), so a test can type during a delay.
  ScriptBackend& At(double Seconds);
  bool ScriptUsedUp() const;

  // Virtual clock: seconds since the start, and the time of day it gives.
  double Elapsed() const { return Clock; }
  static TimeOfDay StartTime();

  const std::vector<ToneRecord>& Tones() const { return ToneLog; }
  int BeepCount() const;  // Beep pairs: a 540 Hz tone followed by a 380 Hz one

  // Screen, rows and columns from 1.
  std::string RowText(int Row) const;  // the 80 characters of the row
  std::string Text(int Row, int Column, int Length) const;
  unsigned char CharAt(int Row, int Column) const;
  unsigned char AttrAt(int Row, int Column) const;
  // Cursor: row and column from 1; Visible is false when parked below the screen.
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const;
  int CursorStart() const;
  int CursorEnd() const;

  // Backend
  void Present() override;
  void CollectKeys(std::deque<std::string>& Queue) override;
  void Sleep(double Seconds) override;
  void Sound(double Frequency, double Seconds) override;
  TimeOfDay Now() override;

 private:
  struct ScriptKey {
    std::string Key;
    double ReleaseAt;
    bool WithPrevious = false;  // arrives together with the key before it
  };
  std::vector<ScriptKey> Script;
  size_t NextKey = 0;
  bool IdlePollSeen = false;
  double ReleaseTime = 0;
  double Clock = 0;
  std::vector<ToneRecord> ToneLog;
};

}  // namespace platform
