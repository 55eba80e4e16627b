// The backend of a run without a terminal (a batch run): screen memory is
// kept but shown nowhere, pauses and tones pass at once, the clock is the
// machine's. There is no keyboard: a batch run never waits for the user, so
// a key poll is a fault of the program and throws NoKeyboard.
#pragma once

#include <stdexcept>

#include "platform/pc.h"

namespace platform {

struct NoKeyboard : std::logic_error {
  NoKeyboard() : std::logic_error("a key was asked for in a run without a terminal") {}
};

class HeadlessBackend : public Backend {
 public:
  void Present() override {}
  void CollectKeys(std::deque<std::string>& Queue) override;
  void Sleep(double) override {}
  void Sound(double, double) override {}
  TimeOfDay Now() override;
};

}  // namespace platform
