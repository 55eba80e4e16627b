/*
 * Gives batch runs the real clock and makes key polls throw.
 */
#include "platform/headless_backend.h"

#include "platform/wall_clock.h"

namespace platform {

void HeadlessBackend::CollectKeys(std::deque<std::string>&) { throw NoKeyboard(); }

TimeOfDay HeadlessBackend::Now() { return WallClockNow(); }

}  // namespace platform
