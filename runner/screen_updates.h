// The terminal shows screen memory when the program waits (a key, a pause, a
// tone). A program that runs for long without waiting -- a loop of its own, a
// long INDEX ON or PACK -- must still be seen, and what it said just before
// ("CREATING INDEX... PLEASE WAIT") must stand while it works.
#pragma once

namespace runner {

// Called before each command runs: brings the terminal up to date when the
// command may take long, and otherwise at most a few dozen times a second,
// so that a loop of fast commands does not spend its time drawing. At the
// same moments, unless SET ESCAPE is OFF, it looks for an Esc typed
// meanwhile: true when there is one, and the program is interrupted (a loop
// of its own can always be left). Under OFF an Esc stays a key like others.
bool ShowScreenBefore(bool TakesLong, bool LookForEscape);

}  // namespace runner
