// The tables that say what each SET name does: one row in the runtime for
// each name the reader takes, and each switch landing where the runtime
// reads it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "language/command.h"
#include "runner/executor.h"
#include "runner/set_command.h"
#include "tests/support/script_session.h"

namespace {

TEST(CommandTablesTest, EverySettingHasOneRowInEachTable) {
  std::map<std::string, int> Read, Run;
  for (const language::SettingSyntax& Setting : language::SettingSyntaxes()) ++Read[Setting.Name];
  for (const runner::SettingRun& Setting : runner::SettingRuns()) {
    ++Run[Setting.Name];
    EXPECT_NE(Setting.Apply, nullptr) << Setting.Name;
  }
  for (const auto& [Name, Rows] : Read) {
    EXPECT_EQ(Rows, 1) << "rows read for SET " << Name;
    EXPECT_EQ(Run[Name], 1) << "rows run for SET " << Name;
  }
  for (const auto& [Name, Rows] : Run) EXPECT_EQ(Read.count(Name), 1u) << "SET " << Name << " cannot be read";
}

// SET name ON and OFF in a program, seen where the runtime reads the switch.
TEST(CommandTablesTest, EverySwitchLandsWhereItIsRead) {
  struct Case {
    const char* Name;
    std::function<bool(runner::Session&)> State;
  };
  const Case Cases[] = {
      {"TALK", [](runner::Session& S) { return S.Set.Talk; }},
      {"HEADINGS", [](runner::Session& S) { return S.Set.Headings; }},
      {"SAFETY", [](runner::Session& S) { return S.Set.Safety; }},
      {"SCOREBOARD", [](runner::Session& S) { return S.Set.Scoreboard; }},
      {"STATUS", [](runner::Session& S) { return S.Set.Status; }},
      {"EXACT", [](runner::Session& S) { return S.ExactComparison(); }},
      {"ESCAPE", [](runner::Session& S) { return S.Set.Escape; }},
      {"BELL", [](runner::Session& S) { return S.Display.Bell(); }},
      {"CONSOLE", [](runner::Session& S) { return S.Display.Console(); }},
      {"CONFIRM", [](runner::Session& S) { return S.Display.Confirm(); }},
  };
  testing_support::ScriptSession Script;
  testing_support::TempDir Dir;
  for (const Case& C : Cases)
    for (const bool On : {true, false}) {
      SCOPED_TRACE(std::string(C.Name) + (On ? " ON" : " OFF"));
      Dir.WriteFile("MAIN.PRG", std::string("SET ") + C.Name + (On ? " ON" : " OFF") + "\r\n");
      runner::Session Run;
      runner::Executor(Run).RunProgram("MAIN");
      EXPECT_EQ(C.State(Run), On);
    }
}

}  // namespace
