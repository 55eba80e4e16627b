/*
 * Breaks the clock's seconds into local calendar fields.
 */
#include "platform/wall_clock.h"

#include <ctime>

namespace platform {

TimeOfDay WallClockNow() {
  const std::time_t Seconds = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  // tm counts years from 1900 and months from 0.
  return TimeOfDay{Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Local.tm_sec};
}

}  // namespace platform
