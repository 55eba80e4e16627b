// The terminal shows screen memory when the program waits (a key, a pause, a
// tone). A program that runs for long without waiting -- a loop of its own, a
// long INDEX ON or PACK -- must still be seen, and what it said just before
// ("CREATING INDEX... PLEASE WAIT") must stand while it works.
#pragma once

#include <functional>

namespace runner {

// What an Esc that stops the work says, in the dialogue or at the prompt.
inline constexpr const char* InterruptedNotice = "*** INTERRUPTED ***";

// Called before each command runs: brings the terminal up to date when the
// command may take long, and otherwise at most a few dozen times a second,
// so that a loop of fast commands does not spend its time drawing. At the
// same moments, unless SET ESCAPE is OFF, it looks for an Esc typed
// meanwhile: true when there is one, and the program is interrupted (a loop
// of its own can always be left). Under OFF an Esc stays a key like others.
bool ShowScreenBefore(bool TakesLong, bool LookForEscape);

// The same inside a command that works through many records (a walk of
// LIST, COUNT, LOCATE, REPLACE, a report; an index build, PACK), called at
// every step of it. Most calls only count; every few milliseconds of work it
// looks: an Esc typed meanwhile (SET ESCAPE ON) goes to the running
// program's Interrupted, and the terminal is brought up to date, which is
// also how a closed terminal is found (the run ends there, as between
// commands). Nothing happens while no program runs.
void LookDuringWork();

// While one lives, LookDuringWork works for a running program: EscapeOn is
// its SET ESCAPE, and Interrupted its dialogue for an Esc, which returns to
// go on where the work stopped, or throws to stop it.
class WorkInterruptions {
 public:
  WorkInterruptions(const bool& EscapeOn, std::function<void()> Interrupted);
  ~WorkInterruptions();
  WorkInterruptions(const WorkInterruptions&) = delete;
  WorkInterruptions& operator=(const WorkInterruptions&) = delete;

 private:
  friend void LookDuringWork();
  const bool& Escape;
  std::function<void()> Interrupt;
  WorkInterruptions* Outer;
};

}  // namespace runner
