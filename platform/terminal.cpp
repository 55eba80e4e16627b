#include "platform/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/exit_status.h"
#include "platform/messages.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_session.h"

namespace platform {

namespace {

// Why the terminal cannot be used; empty when it can. A window too small is
// no reason: the backend waits for it to grow.
std::string Unusable() {
  if (!isatty(terminal_session::InputFd) || !isatty(terminal_session::OutputFd))
    return "needs a terminal: standard input and standard output must both be a terminal";
  // A terminal that says it can do no more than print lines cannot show the screen.
  const char* Term = std::getenv("TERM");
  if (Term && std::string(Term) == "dumb") return "needs a terminal that can place the cursor; this one is TERM=dumb";
  return "";
}

// The program's name as the screen shows it: in capitals.
std::string Title() {
  std::string Name = ProgramName();
  for (char& C : Name)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Name;
}

}  // namespace

int RunOnTerminal(const std::function<int()>& Program) {
  if (const std::string Why = Unusable(); !Why.empty()) {
    Complain(Why);
    return ExitTerminalTrouble;
  }
  std::string Error;
  if (!terminal_session::Start(Error)) {
    Complain(Error);
    return ExitTerminalTrouble;
  }
  // Static: the model keeps pointing at its backend after this returns.
  static TerminalBackend Backend(Title());
  Install(Backend);
  if (MonochromeWanted()) {
    // The machine has a monochrome adapter: its video mode, and the cursor its BIOS sets.
    SetVideoMode(7);
    SetHardwareCursorShape(11, 12);
  }
  int Status = ExitErrorStop;
  std::string Failure;
  try {
    Backend.WaitForWindow();
    Status = Program();
    Backend.PresentLast();
  } catch (const TerminalGone&) {
    Failure = "the terminal went away";
    Status = ExitTerminalTrouble;
  } catch (const std::exception& E) {
    Failure = E.what();
    Status = ExitErrorStop;
  } catch (...) {
    Failure = "stopped by an unexpected error";
    Status = ExitErrorStop;
  }
  if (!Failure.empty()) {
    // Leave the last screen as it was, so the report below it makes sense.
    try {
      Backend.PresentLast();
    } catch (...) {
    }
  }
  terminal_session::Restore();
  if (!Failure.empty()) Complain(Failure);
  return Status;
}

bool MonochromeWanted() {
  const char* Value = std::getenv("NO_COLOR");
  return Value && *Value;
}

double DelayScale() {
  const char* Value = std::getenv("GENFORM_DELAY_SCALE");
  if (!Value || !*Value) return 1.0;
  char* End = nullptr;
  const double Scale = std::strtod(Value, &End);
  // Anything that is not a number of zero or more leaves the pauses as they are.
  if (*End != '\0' || !std::isfinite(Scale) || Scale < 0) return 1.0;
  return Scale;
}

}  // namespace platform
