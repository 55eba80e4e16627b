/*
 * Copies screen memory to the terminal ahead of a command, at once for the verbs listed as slow
 * and otherwise only when 40 ms have passed since the last time. Esc is looked for only on calls
 * that also redraw.
 */
#include "runner/screen_updates.h"

#include <chrono>

#include "platform/pc.h"

namespace runner {

namespace {

using Clock = std::chrono::steady_clock;

// 40 ms allows at most 25 timed redraws a second.
constexpr auto RefreshInterval = std::chrono::milliseconds(40);

// Commands that walk a table or a file and may run for seconds.
bool MayTakeLong(language::Verb Kind) {
  switch (Kind) {
    case language::Verb::Use:
    case language::Verb::Index:
    case language::Verb::Pack:
    case language::Verb::List:
    case language::Verb::Display:
    case language::Verb::Locate:
    case language::Verb::Continue:
    case language::Verb::Count:
    case language::Verb::ReportForm:
    case language::Verb::LabelForm:
    case language::Verb::Seek:
    case language::Verb::Skip:
    case language::Verb::Go: return true;
    default: return false;
  }
}

}  // namespace

bool ShowScreenBefore(language::Verb Kind, bool LookForEscape) {
  // Static, so the interval is counted across calls; a slow command's redraw restarts it too.
  static Clock::time_point LastShown{};
  const Clock::time_point Now = Clock::now();
  if (!MayTakeLong(Kind) && Now - LastShown < RefreshInterval) return false;
  LastShown = Now;
  platform::CurrentBackend().Present();
  // The order matters: with LookForEscape false, TakeEscapeTyped is not called and a typed Esc is
  // not taken.
  return LookForEscape && platform::TakeEscapeTyped();
}

}  // namespace runner
