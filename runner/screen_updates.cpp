#include "runner/screen_updates.h"

#include <chrono>

#include "platform/pc.h"

namespace runner {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto RefreshInterval = std::chrono::milliseconds(40);

}  // namespace

bool ShowScreenBefore(bool TakesLong, bool LookForEscape) {
  static Clock::time_point LastShown{};
  const Clock::time_point Now = Clock::now();
  if (!TakesLong && Now - LastShown < RefreshInterval) return false;
  LastShown = Now;
  platform::CurrentBackend().Present();
  return LookForEscape && platform::TakeEscapeTyped();
}

}  // namespace runner
