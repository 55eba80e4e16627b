// The SET commands' state of a run, from the start of genrun. BELL,
// CONSOLE and COLOR are the screen's own (runner/screen.h).
#pragma once

namespace runner {

struct Settings {
  bool Talk = true;
  bool Headings = true;
  bool Safety = true;
  bool Scoreboard = true;
  bool Status = false;
  bool Confirm = false;
  bool Exact = false;
  bool Deleted = false;  // ON: deleted records are passed over as the filter's rejects are
  bool Escape = true;    // OFF: Esc typed while the program runs does not interrupt it

  void Reset() { *this = Settings(); }
};

}  // namespace runner
