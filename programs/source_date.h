// SOURCE_DATE_EPOCH, the reproducible-builds convention: when it is set, the
// date and time written into the programs come from it (seconds since 1970,
// taken as UTC) instead of the clock.
#pragma once

#include <optional>
#include <string>

#include "platform/pc.h"

namespace programs {

// The time SOURCE_DATE_EPOCH stands for; nothing when it is not set. A value
// that is not a whole number of zero or more (digits only), or lies past the
// last second of the year 9999, the last a four-digit year can show, is an
// error: false, with Problem saying why.
bool ReadSourceDate(std::optional<platform::TimeOfDay>& When, std::string& Problem);

}  // namespace programs
