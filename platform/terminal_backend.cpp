#include "platform/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/terminal.h"
#include "platform/terminal_session.h"

namespace platform {

namespace {

using terminal_session::InputFd;
using terminal_session::OutputFd;

// A poll that finds no key waits this long for one before it returns empty:
// the field editor polls in a loop, and this keeps it from using the CPU
// while the user thinks. A key ends the wait at once.
constexpr double IdleWait = 0.05;

double Clock() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

timespec ToTimespec(double Seconds) {
  Seconds = std::max(0.0, Seconds);
  timespec T{};
  T.tv_sec = static_cast<time_t>(Seconds);
  T.tv_nsec = static_cast<long>((Seconds - static_cast<double>(T.tv_sec)) * 1e9);
  if (T.tv_nsec >= 1000000000L) T.tv_nsec = 999999999L;
  return T;
}

}  // namespace

double EscapeDelaySeconds() {
  const char* Value = std::getenv("ESCDELAY");
  if (Value && *Value) {
    char* End = nullptr;
    const long Milliseconds = std::strtol(Value, &End, 10);
    if (*End == '\0' && Milliseconds >= 0 && Milliseconds <= 10000) return static_cast<double>(Milliseconds) / 1000.0;
  }
  return 0.025;
}

TerminalBackend::TerminalBackend() : EscapeDelay(EscapeDelaySeconds()) {}

void TerminalBackend::GoneAway() {
  TerminalIsGone = true;
  throw TerminalGone{};
}

void TerminalBackend::Write(const std::string& Bytes) {
  size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t Written = write(OutputFd, Bytes.data() + Done, Bytes.size() - Done);
    if (Written > 0) {
      Done += static_cast<size_t>(Written);
    } else if (Written < 0 && errno == EINTR) {
      continue;
    } else if (Written < 0 && errno == EAGAIN) {
      pollfd Ready{OutputFd, POLLOUT, 0};
      poll(&Ready, 1, 100);
    } else {
      GoneAway();
    }
  }
}

void TerminalBackend::Present() {
  if (TerminalIsGone) return;
  if (terminal_session::TakeRepaint()) {
    // A resize, or a continue after which the window may have another size.
    winsize Size{};
    if (ioctl(OutputFd, TIOCGWINSZ, &Size) == 0)
      Renderer.SetTerminalSize(Size.ws_row, Size.ws_col);
    Renderer.Invalidate();
  }
  Frame.clear();
  Renderer.Render(Pc(), Frame);
  if (!Frame.empty()) Write(Frame);
}

void TerminalBackend::ReadInput() {
  char Buffer[256];
  const ssize_t Count = read(InputFd, Buffer, sizeof Buffer);
  if (Count > 0) {
    Decoder.Feed(std::string_view(Buffer, static_cast<size_t>(Count)), Decoded);
    if (Decoder.Pending()) EscapeDeadline = Clock() + EscapeDelay;
    return;
  }
  if (Count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  GoneAway();  // end of input, or the terminal hung up (EIO)
}

void TerminalBackend::ExpireEscape() {
  if (Decoder.Pending() && Clock() >= EscapeDeadline) Decoder.Expire(Decoded);
}

void TerminalBackend::WaitForInput(double Seconds) {
  pollfd Fds[2] = {{InputFd, POLLIN, 0}, {terminal_session::WakeFd(), POLLIN, 0}};
  const timespec Timeout = ToTimespec(Seconds);
  const int Ready = ppoll(Fds, 2, &Timeout, nullptr);
  if (Ready > 0) {
    if (Fds[1].revents) {
      terminal_session::DrainWake();
      Present();  // repaints after a resize or a continue
    }
    if (Fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
    if (Fds[0].revents & POLLNVAL) GoneAway();
  } else if (Ready < 0 && errno != EINTR) {
    GoneAway();
  }
  ExpireEscape();
}

void TerminalBackend::CollectKeys(std::deque<std::string>& Queue) {
  if (TerminalIsGone) throw TerminalGone{};
  if (Decoded.empty()) {
    // No key in hand: show what the program wrote, then wait a little for one.
    Present();
    WaitForInput(Decoder.Pending() ? EscapeDeadline - Clock() : IdleWait);
  }
  while (!Decoded.empty()) {
    Queue.push_back(std::move(Decoded.front()));
    Decoded.pop_front();
  }
}

void TerminalBackend::Sleep(double Seconds) {
  if (TerminalIsGone) throw TerminalGone{};
  const double Scaled = Seconds * DelayScale();
  if (!(Scaled > 0)) return;
  // Keys typed meanwhile are read and decoded as they come (so a lone Esc is
  // still told apart by its timing) and kept for the polls that follow.
  const double End = Clock() + Scaled;
  for (double Left = Scaled; Left > 0; Left = End - Clock()) {
    double Wait = Left;
    if (Decoder.Pending()) Wait = std::min(Wait, EscapeDeadline - Clock());
    WaitForInput(Wait);
  }
}

void TerminalBackend::Sound(double, double Seconds) {
  if (TerminalIsGone) throw TerminalGone{};
  Write("\a");
  Sleep(Seconds);
}

TimeOfDay TerminalBackend::Now() {
  const std::time_t Seconds = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  return TimeOfDay{Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Local.tm_sec};
}

}  // namespace platform
