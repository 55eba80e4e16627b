#include "runner/screen_updates.h"

#include <chrono>

#include "platform/pc.h"

namespace runner {

namespace {

using Clock = std::chrono::steady_clock;

// 40 ms allows at most 25 timed redraws a second.
constexpr auto RefreshInterval = std::chrono::milliseconds(40);

// Inside a command: how often the keyboard is looked at, so that an Esc
// stops the work well within a tenth of a second (a lone Esc is known only
// by the pause after it, ESCDELAY, so it is seen at the first look after
// that), and how many steps go between two readings of the clock: a step
// takes a microsecond or less, and a clock reading is not free either.
constexpr auto LookInterval = std::chrono::milliseconds(10);
constexpr unsigned StepsPerClockReading = 32;

Clock::time_point LastShown{};
WorkInterruptions* Running = nullptr;

}  // namespace

bool ShowScreenBefore(bool TakesLong, bool LookForEscape) {
  const Clock::time_point Now = Clock::now();
  if (!TakesLong && Now - LastShown < RefreshInterval) return false;
  LastShown = Now;
  platform::CurrentBackend().Present();
  return LookForEscape && platform::TakeEscapeTyped();
}

WorkInterruptions::WorkInterruptions(const bool& EscapeOn, std::function<void()> Interrupted)
    : Escape(EscapeOn), Interrupt(std::move(Interrupted)), Outer(Running) {
  Running = this;
}

WorkInterruptions::~WorkInterruptions() { Running = Outer; }

void LookDuringWork() {
  static unsigned Steps = 0;
  static Clock::time_point LastLook{};
  if (!Running || ++Steps < StepsPerClockReading) return;
  Steps = 0;
  const Clock::time_point Now = Clock::now();
  if (Now - LastLook < LookInterval) return;
  LastLook = Now;
  if (Now - LastShown >= RefreshInterval) {
    LastShown = Now;
    platform::CurrentBackend().Present();
  }
  if (Running->Escape && platform::TakeEscapeTyped()) Running->Interrupt();
}

}  // namespace runner
