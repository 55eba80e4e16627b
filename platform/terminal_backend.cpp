#include "platform/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/terminal.h"
#include "platform/terminal_session.h"
#include "platform/wall_clock.h"

namespace platform {

namespace {

using terminal_session::InputFd;
using terminal_session::OutputFd;

// A wait for input that only input or a signal ends.
constexpr double NoLimit = std::numeric_limits<double>::infinity();

double Clock() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// The longest pause: a pause scaled beyond it (a huge GENFORM_DELAY_SCALE)
// lasts this long instead of overflowing the clock arithmetic. Far beyond any
// run, and small enough that the clock plus it stays exact to the second.
constexpr double LongestPause = 1e15;

// The longest single wait handed to ppoll; a longer pause is several of them.
constexpr double LongestWait = 86400;

timespec ToTimespec(double Seconds) {
  Seconds = std::clamp(Seconds, 0.0, LongestWait);
  timespec T{};
  T.tv_sec = static_cast<time_t>(Seconds);
  T.tv_nsec = static_cast<long>((Seconds - static_cast<double>(T.tv_sec)) * 1e9);
  if (T.tv_nsec >= 1000000000L) T.tv_nsec = 999999999L;
  return T;
}

}  // namespace

std::string WindowNotice(const std::string& ProgramTitle, int Rows, int Columns) {
  const std::string Text = ProgramTitle + " needs a window of " + std::to_string(ScreenColumns) + " x " +
                           std::to_string(ScreenRows) + "; this one is " + std::to_string(Columns) + " x " +
                           std::to_string(Rows) + ". Enlarge it, or press Ctrl-C.";
  const size_t Width = Columns > 0 ? static_cast<size_t>(Columns) : Text.size();
  std::vector<std::string> Lines(1);
  size_t From = 0;
  while (From < Text.size()) {
    size_t To = Text.find(' ', From);
    if (To == std::string::npos) To = Text.size();
    std::string Word = Text.substr(From, To - From);
    From = To + 1;
    if (!Lines.back().empty() && Lines.back().size() + 1 + Word.size() > Width) Lines.emplace_back();
    if (!Lines.back().empty()) Lines.back() += ' ';
    Lines.back() += Word.substr(0, Width - std::min(Width, Lines.back().size()));
  }
  if (Rows > 0 && Lines.size() > static_cast<size_t>(Rows)) Lines.resize(static_cast<size_t>(Rows));
  // Autowrap is off and no line feed is sent from the last row, so nothing scrolls.
  std::string Bytes = "\x1b[0m\x1b[H\x1b[2J";
  for (size_t I = 0; I < Lines.size(); ++I) Bytes += (I > 0 ? "\r\n" : "") + Lines[I];
  return Bytes;
}

double EscapeDelaySeconds() {
  const char* Value = std::getenv("ESCDELAY");
  if (Value && *Value) {
    char* End = nullptr;
    const long Milliseconds = std::strtol(Value, &End, 10);
    if (*End == '\0' && Milliseconds >= 0 && Milliseconds <= 10000) return static_cast<double>(Milliseconds) / 1000.0;
  }
  return 0.025;
}

TerminalBackend::TerminalBackend(std::string ProgramTitle)
    : Title(std::move(ProgramTitle)), EscapeDelay(EscapeDelaySeconds()) {}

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

void TerminalBackend::ReadWindowSize() {
  winsize Size{};
  if (ioctl(OutputFd, TIOCGWINSZ, &Size) == 0) {
    WindowRows = Size.ws_row;
    WindowColumns = Size.ws_col;
  } else {
    WindowRows = WindowColumns = 0;
  }
  Renderer.SetTerminalSize(WindowRows, WindowColumns);
  WindowSizeRead = true;
}

// A terminal that does not tell its size is given the benefit of the doubt.
bool TerminalBackend::WindowTooSmall() const {
  return (WindowRows != 0 || WindowColumns != 0) && (WindowRows < ScreenRows || WindowColumns < ScreenColumns);
}

void TerminalBackend::WaitForWindow() {
  if (TerminalIsGone) throw TerminalGone{};
  if (!WindowSizeRead) ReadWindowSize();
  if (!WindowTooSmall()) return;
  const double Start = Clock();
  while (WindowTooSmall()) {
    if (!NoticeShown) {
      // The notice at the top left; the screen is drawn whole again once it fits.
      Write(WindowNotice(Title, WindowRows, WindowColumns));
      Renderer.Invalidate();
      NoticeShown = true;
    }
    Await(NextDeadline());
    if (terminal_session::TakeRepaint()) {
      ReadWindowSize();
      NoticeShown = false;  // again with the new size, if it is still too small
    }
  }
  WindowWaits += Clock() - Start;
}

bool TerminalBackend::Draw(bool Wait) {
  if (terminal_session::TakeRepaint()) {
    // A resize, or a continue after which the window may have another size.
    ReadWindowSize();
    Renderer.Invalidate();
    NoticeShown = false;
  }
  if (Wait) WaitForWindow();
  Frame.clear();
  Renderer.Render(Pc(), Frame);
  if (Frame.empty()) return false;
  Write(Frame);
  return true;
}

void TerminalBackend::Present() {
  if (TerminalIsGone) return;
  // A program that runs without asking for keys and without changing the
  // screen writes and reads nothing: only this tells it that its terminal
  // was closed, so that it ends instead of running on with no one to see it.
  pollfd Hangup{InputFd, 0, 0};
  if (poll(&Hangup, 1, 0) > 0 && (Hangup.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) GoneAway();
  Draw();
}

void TerminalBackend::PresentLast() {
  if (TerminalIsGone) return;
  if (!WindowSizeRead) ReadWindowSize();
  Draw(false);
}

// Reads what the terminal holds now, all of it, so that keys that arrive
// together (a paste) are handed over together; a stream that never pauses is
// read a queue's worth at a time, the rest dropped as it comes.
void TerminalBackend::ReadInput() {
  char Buffer[4096];
  for (std::size_t Total = 0; Total < KeyQueueLimit;) {
    const ssize_t Count = read(InputFd, Buffer, sizeof Buffer);
    if (Count > 0) {
      Decoder.Feed(std::string_view(Buffer, static_cast<size_t>(Count)), Decoded);
      LimitKeyQueue(Decoded);
      if (Decoder.Pending()) EscapeDeadline = Clock() + EscapeDelay;
      Total += static_cast<std::size_t>(Count);
      pollfd More{InputFd, POLLIN, 0};
      if (static_cast<std::size_t>(Count) < sizeof Buffer || poll(&More, 1, 0) <= 0) return;
      continue;
    }
    if (Count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    GoneAway();  // end of input, or the terminal hung up (EIO)
  }
}

void TerminalBackend::ExpireEscape() {
  if (Decoder.Pending() && Clock() >= EscapeDeadline) Decoder.Expire(Decoded);
}

bool TerminalBackend::Await(double Seconds) {
  pollfd Fds[2] = {{InputFd, POLLIN, 0}, {terminal_session::WakeFd(), POLLIN, 0}};
  const timespec Timeout = ToTimespec(Seconds == NoLimit ? 0 : Seconds);
  const int Ready = ppoll(Fds, 2, Seconds == NoLimit ? nullptr : &Timeout, nullptr);
  bool Woken = false;
  if (Ready > 0) {
    if (Fds[1].revents) {
      terminal_session::DrainWake();
      Woken = true;
    }
    if (Fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
    if (Fds[0].revents & POLLNVAL) GoneAway();
  } else if (Ready < 0 && errno != EINTR) {
    // The wait itself failed: the terminal may be fine, so say what failed.
    throw std::system_error(errno, std::generic_category(), "cannot wait for the keyboard");
  }
  ExpireEscape();
  return Woken;
}

double TerminalBackend::NextDeadline() const { return Decoder.Pending() ? EscapeDeadline - Clock() : NoLimit; }

void TerminalBackend::WaitForInput(double Seconds) {
  if (Await(Seconds)) Present();  // repaints after a resize or a continue
}

void TerminalBackend::CollectKeys(std::deque<std::string>& Queue) {
  if (TerminalIsGone) throw TerminalGone{};
  if (Decoded.empty()) {
    // No key in hand: show what the program wrote, then wait for one, as
    // long as it takes: a poll in a loop that found nothing would only poll
    // again, so this wait ends no sooner than a key, a signal, the
    // terminal's end or the moment a lone Esc becomes a key. Not after new
    // output, though: the program may have more to draw at once (an entry
    // field after its prompt), so only take what is there.
    const bool Drawn = Draw();
    WaitForInput(Drawn ? 0 : NextDeadline());
  }
  while (!Decoded.empty()) {
    Queue.push_back(std::move(Decoded.front()));
    Decoded.pop_front();
  }
}

bool TerminalBackend::TakeArrivedEscape() {
  if (TerminalIsGone) throw TerminalGone{};
  pollfd Ready{InputFd, POLLIN, 0};
  if (poll(&Ready, 1, 0) > 0 && (Ready.revents & POLLIN) != 0) ReadInput();
  // A lone Esc is known by the pause after it: one seen at an earlier look
  // is a key by now.
  ExpireEscape();
  // The keys stay decoded here, out of the machine's queue, as if still
  // unread: CLEAR TYPEAHEAD drops no more than it did before the look.
  const auto Escape = std::find(Decoded.begin(), Decoded.end(), std::string("\x1b"));
  if (Escape == Decoded.end()) return false;
  Decoded.erase(Escape);
  return true;
}

void TerminalBackend::Sleep(double Seconds) {
  if (TerminalIsGone) throw TerminalGone{};
  const double Scaled = std::min(Seconds * DelayScale(), LongestPause);
  if (!(Scaled > 0)) return;
  // Keys typed meanwhile are read and decoded as they come (so a lone Esc is
  // still told apart by its timing) and kept for the polls that follow.
  // A wait for a larger window meanwhile does not count: the pause is seen whole.
  double End = Clock() + Scaled;
  for (double Left = Scaled; Left > 0; Left = End - Clock()) {
    const double WaitedBefore = WindowWaits;
    WaitForInput(std::min(Left, NextDeadline()));
    End += WindowWaits - WaitedBefore;
  }
}

void TerminalBackend::Sound(double, double Seconds) {
  if (TerminalIsGone) throw TerminalGone{};
  Write("\a");
  Sleep(Seconds);
}

TimeOfDay TerminalBackend::Now() { return WallClockNow(); }

}  // namespace platform
