// The SET commands' state of a run, from the start of genrun, for the
// settings whose home is the session (runner/set_command.h says where each
// of the others lives).
#pragma once

namespace runner {

struct Settings {
  bool Talk = true;
  bool Headings = true;
  bool Safety = true;
  bool Scoreboard = true;
  bool Status = false;
  bool Exact = false;
  bool Escape = true;  // OFF: Esc typed while the program runs does not interrupt it

  void Reset() { *this = Settings(); }
};

}  // namespace runner
