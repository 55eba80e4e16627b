#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/terminal_backend.h"
#include "platform/terminal_session.h"

namespace platform {

namespace {

const char* ProgramName() { return program_invocation_short_name; }

void Complain(const std::string& Message) { std::fprintf(stderr, "%s: %s\n", ProgramName(), Message.c_str()); }

// Why the terminal cannot be used; empty when it can.
std::string Unusable() {
  if (!isatty(terminal_session::InputFd) || !isatty(terminal_session::OutputFd))
    return "needs a terminal: standard input and standard output must both be a terminal";
  winsize Size{};
  // A terminal that does not tell its size is given the benefit of the doubt.
  if (ioctl(terminal_session::OutputFd, TIOCGWINSZ, &Size) == 0 && (Size.ws_col != 0 || Size.ws_row != 0) &&
      (Size.ws_col < ScreenColumns || Size.ws_row < ScreenRows))
    return "needs a terminal of at least 80 x 25; this one is " + std::to_string(Size.ws_col) + " x " +
           std::to_string(Size.ws_row);
  return "";
}

}  // namespace

int RunOnTerminal(const std::function<int()>& Program) {
  if (const std::string Why = Unusable(); !Why.empty()) {
    Complain(Why);
    return 2;
  }
  std::string Error;
  if (!terminal_session::Start(Error)) {
    Complain(Error);
    return 2;
  }
  // Static: the model keeps pointing at its backend after this returns.
  static TerminalBackend Backend;
  Install(Backend);
  int Status = 1;
  std::string Failure;
  try {
    Status = Program();
    Backend.Present();
  } catch (const TerminalGone&) {
    Failure = "the terminal went away";
  } catch (const std::exception& E) {
    Failure = E.what();
  } catch (...) {
    Failure = "stopped by an unexpected error";
  }
  if (!Failure.empty()) {
    Status = 1;
    // Leave the last screen as it was, so the report below it makes sense.
    try {
      Backend.Present();
    } catch (...) {
    }
  }
  terminal_session::Restore();
  if (!Failure.empty()) Complain(Failure);
  return Status;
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
