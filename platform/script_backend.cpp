#include "platform/script_backend.h"

#include <cmath>

namespace platform {

ScriptBackend::ScriptBackend() = default;

ScriptBackend& ScriptBackend::Type(const std::string& Text) {
  IdlePollSeen = false;
  for (char C : Text) Script.push_back({std::string(1, C), ReleaseTime});
  return *this;
}

ScriptBackend& ScriptBackend::Press(const std::string& Key) {
  IdlePollSeen = false;
  Script.push_back({Key, ReleaseTime});
  return *this;
}

ScriptBackend& ScriptBackend::Paste(const std::string& Text) {
  IdlePollSeen = false;
  for (size_t I = 0; I < Text.size(); ++I) Script.push_back({std::string(1, Text[I]), ReleaseTime, I > 0});
  return *this;
}

ScriptBackend& ScriptBackend::At(double Seconds) {
  ReleaseTime = Seconds;
  return *this;
}

bool ScriptBackend::ScriptUsedUp() const { return NextKey >= Script.size(); }

TimeOfDay ScriptBackend::StartTime() { return TimeOfDay{1988, 5, 14, 9, 30, 0}; }

int ScriptBackend::BeepCount() const {
  int Count = 0;
  for (size_t I = 0; I + 1 < ToneLog.size(); ++I)
    if (ToneLog[I].Frequency == 540 && ToneLog[I + 1].Frequency == 380) ++Count, ++I;
  return Count;
}

std::string ScriptBackend::RowText(int Row) const { return Text(Row, 1, ScreenColumns); }

std::string ScriptBackend::Text(int Row, int Column, int Length) const {
  std::string Result;
  for (int C = Column; C < Column + Length && C <= ScreenColumns; ++C) Result += static_cast<char>(CharAt(Row, C));
  return Result;
}

unsigned char ScriptBackend::CharAt(int Row, int Column) const {
  return Pc().Screen[(Row - 1) * ScreenColumns + (Column - 1)].Char;
}

unsigned char ScriptBackend::AttrAt(int Row, int Column) const {
  return Pc().Screen[(Row - 1) * ScreenColumns + (Column - 1)].Attr;
}

int ScriptBackend::CursorRow() const { return Pc().CursorRow + 1; }
int ScriptBackend::CursorColumn() const { return Pc().CursorColumn + 1; }
bool ScriptBackend::CursorVisible() const { return platform::CursorVisible(); }
int ScriptBackend::CursorStart() const { return Pc().CursorStart; }
int ScriptBackend::CursorEnd() const { return Pc().CursorEnd; }

void ScriptBackend::Present() {}

void ScriptBackend::CollectKeys(std::deque<std::string>& Queue) {
  // The first poll after the last key comes back empty, so that whatever the
  // program draws once it finds no key (the field editor's window) is on the
  // screen; the next one means the program is waiting for the user.
  if (NextKey >= Script.size()) {
    if (IdlePollSeen) throw ScriptExhausted();
    IdlePollSeen = true;
    return;
  }
  // A key not yet released: the empty poll lets the virtual time run up to it.
  if (Script[NextKey].ReleaseAt > Clock) {
    Clock = Script[NextKey].ReleaseAt;
    return;
  }
  Queue.push_back(Script[NextKey++].Key);
  while (NextKey < Script.size() && Script[NextKey].WithPrevious) Queue.push_back(Script[NextKey++].Key);
}

void ScriptBackend::Sleep(double Seconds) { Clock += Seconds; }

void ScriptBackend::Sound(double Frequency, double Seconds) {
  ToneLog.push_back({Frequency, Seconds, Clock});
  Clock += Seconds;
}

TimeOfDay ScriptBackend::Now() {
  TimeOfDay T = StartTime();
  long Total = T.Hour * 3600L + T.Minute * 60L + T.Second + static_cast<long>(std::floor(Clock));
  T.Day += static_cast<int>(Total / 86400);  // tests never run a virtual month
  Total %= 86400;
  T.Hour = static_cast<int>(Total / 3600);
  T.Minute = static_cast<int>(Total / 60 % 60);
  T.Second = static_cast<int>(Total % 60);
  return T;
}

}  // namespace platform
