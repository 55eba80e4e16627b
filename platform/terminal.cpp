#include "platform/terminal.h"

#include <cstdlib>

namespace platform {

// Placeholder until the terminal backend lands.
int RunOnTerminal(const std::function<int()>& Program) { return Program ? 2 : 2; }

double DelayScale() {
  const char* Value = std::getenv("GENFORM_DELAY_SCALE");
  return Value ? std::atof(Value) : 1.0;
}

}  // namespace platform
