// The backend users run: screen memory mirrored to the terminal on standard
// output, keys decoded from standard input, the bell for the speaker, the
// local clock for the time of day. Expects terminal_session to hold the
// terminal in raw mode.
#pragma once

#include <deque>
#include <string>

#include "platform/key_decoder.h"
#include "platform/pc.h"
#include "platform/screen_renderer.h"

namespace platform {

// Thrown out of the backend when the terminal went away (end of input, a
// read or write error). Deliberately no std::exception, so that no error
// trap of the programs mistakes it for one of theirs and keeps running; every
// later call throws it again.
struct TerminalGone {};

class TerminalBackend : public Backend {
 public:
  // ProgramTitle names the program in the notice of a window too small.
  explicit TerminalBackend(std::string ProgramTitle);

  void Present() override;
  // The last screen, as far as the window shows it, without waiting for a larger one.
  void PresentLast();
  // While the window is smaller than the screen: shows the notice in place of
  // the screen and waits, without using the CPU, until it is large enough.
  // Keys typed meanwhile are kept for the polls that follow.
  void WaitForWindow();
  void CollectKeys(std::deque<std::string>& Queue) override;
  bool TakeArrivedEscape() override;
  void Sleep(double Seconds) override;
  void Sound(double Frequency, double Seconds) override;
  TimeOfDay Now() override;

 private:
  // Waits up to Seconds (infinity: as long as it takes) for a key byte or a
  // signal's wake-up and takes what came; true when a signal woke it. A time
  // already past only takes what is there.
  bool Await(double Seconds);
  // The same, and a repaint after a signal (a resize or a continue).
  void WaitForInput(double Seconds);
  // How long a wait for a key may last before the backend has something to
  // do of its own: until a lone Esc read so far becomes a key, else no limit.
  double NextDeadline() const;
  // Sends what changed; true when that was anything. With Wait, a window too
  // small gets the notice and a wait first.
  bool Draw(bool Wait = true);
  void ReadWindowSize();
  bool WindowTooSmall() const;
  void ReadInput();
  void ExpireEscape();
  void Write(const std::string& Bytes);
  [[noreturn]] void GoneAway();

  ScreenRenderer Renderer;
  KeyDecoder Decoder;
  std::deque<std::string> Decoded;  // keys read during a wait, not yet asked for
  std::string Frame;
  const std::string Title;
  int WindowRows = 0, WindowColumns = 0;  // 0: not known
  bool WindowSizeRead = false;
  bool NoticeShown = false;
  double WindowWaits = 0;  // seconds spent waiting for a larger window, in all
  double EscapeDelay;
  double EscapeDeadline = 0;
  bool TerminalIsGone = false;
};

// What a window too small shows in place of the screen, from its top left:
// the bytes for the terminal. One line where the window is wide enough for
// it; in a narrower one it is broken at blanks, so no word is cut off at the
// edge, on as many rows as the window has.
std::string WindowNotice(const std::string& ProgramTitle, int Rows, int Columns);

// ESCDELAY (milliseconds, as curses reads it), else 25 ms: how long a lone
// Esc waits for the rest of a sequence.
double EscapeDelaySeconds();

}  // namespace platform
