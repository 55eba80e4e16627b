// What the attack tests share: the two ways a hostile program may end, and
// running it to see which.
#pragma once

#include <gtest/gtest.h>

#include "platform/script_backend.h"
#include "runner/executor.h"
#include "runner/session.h"

namespace attack_fixture {

enum class Ending { Normal, Cancelled };

// Runs MAIN.PRG of the current folder. Cancelled is the error dialogue
// answered with Cancel: status 1 and a message; a run still waiting for a key
// when the script has run out is a fault of its own.
inline Ending RunMain() {
  runner::Session Run;
  runner::Executor E(Run);
  try {
    E.RunProgram("MAIN");
  } catch (const runner::RunEnded& End) {
    EXPECT_EQ(End.Status, 1);
    EXPECT_FALSE(End.Message.empty());
    return Ending::Cancelled;
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "still waiting for a key";
  }
  return Ending::Normal;
}

}  // namespace attack_fixture
