/*
 * Checks the variable's digits in one pass and splits the seconds into UTC date and time. True
 * with When empty means the variable is not set; a set but empty one is refused.
 */
#include "programs/source_date.h"

#include <cstdlib>
#include <ctime>

#include "platform/messages.h"

namespace programs {

namespace {
constexpr long long LastSecondOfYear9999 = 253402300799;
}

bool ReadSourceDate(std::optional<platform::TimeOfDay>& When, std::string& Problem) {
  When.reset();
  const char* Value = std::getenv("SOURCE_DATE_EPOCH");
  if (!Value) return true;
  const std::string Text = Value;
  bool Good = !Text.empty();
  long long Seconds = 0;
  for (char C : Text) {
    Good = Good && C >= '0' && C <= '9';
    if (Good) Seconds = Seconds * 10 + (C - '0');
    // Tested after every digit: once past the limit Good stays false and Seconds stops growing, so
    // a long string of digits cannot overflow it.
    Good = Good && Seconds <= LastSecondOfYear9999;
  }
  if (!Good) {
    Problem = "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970 from 0 to " +
              std::to_string(LastSecondOfYear9999) + ", not '" + platform::ShownValue(Text) + "'";
    return false;
  }
  const std::time_t Time = static_cast<std::time_t>(Seconds);
  std::tm Utc{};
  gmtime_r(&Time, &Utc);
  When = platform::TimeOfDay{Utc.tm_year + 1900, Utc.tm_mon + 1, Utc.tm_mday, Utc.tm_hour, Utc.tm_min, Utc.tm_sec};
  return true;
}

}  // namespace programs
