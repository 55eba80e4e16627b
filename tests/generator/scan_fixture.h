// Runs the two scanner passes on their own, on a screen file in a scratch
// directory, with the console set up as the driver leaves it.
#pragma once

#include <string>

#include "generator/field_dialog.h"
#include "generator/run_state.h"
#include "generator/scanner.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {

struct ScanTest : GeneratorTest {
  generator::RunState State;

  void SetUp() override { SetUpConsole(); }
  void UseScreenFile(const std::string& Bytes, const std::string& Name = "SCREEN.ASC") {
    Dir.WriteFile(Name, Bytes);
    State.ScreenFileName = Name;
    State.TypedScreenFileName = Name;
  }
  // Both passes; false when they were still waiting for a key at the end of the script.
  bool Scan() {
    try {
      generator::CopyScreenFile(State);
      generator::DefineFields(State);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
  // Names without pictures for Count slots: F1, F2, ...
  void NameSlots(int Count) {
    for (int I = 1; I <= Count; ++I) {
      Enter("F" + std::to_string(I));
      Enter("");
    }
  }
};

}  // namespace generator_test
