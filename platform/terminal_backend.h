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
  TerminalBackend();

  void Present() override;
  void CollectKeys(std::deque<std::string>& Queue) override;
  void Sleep(double Seconds) override;
  void Sound(double Frequency, double Seconds) override;
  TimeOfDay Now() override;

 private:
  // Waits up to Seconds for a key byte or a signal's wake-up and takes what came.
  void WaitForInput(double Seconds);
  void ReadInput();
  void ExpireEscape();
  void Write(const std::string& Bytes);
  [[noreturn]] void GoneAway();

  ScreenRenderer Renderer;
  KeyDecoder Decoder;
  std::deque<std::string> Decoded;  // keys read during a wait, not yet asked for
  std::string Frame;
  double EscapeDelay;
  double EscapeDeadline = 0;
  bool TerminalIsGone = false;
};

// ESCDELAY (milliseconds, as curses reads it), else 25 ms: how long a lone
// Esc waits for the rest of a sequence.
double EscapeDelaySeconds();

}  // namespace platform
