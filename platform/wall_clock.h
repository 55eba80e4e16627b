// The time of day of the machine's clock, in local time.
#pragma once

#include "platform/pc.h"

namespace platform {

TimeOfDay WallClockNow();

}  // namespace platform
