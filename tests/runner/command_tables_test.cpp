// The tables of the verbs and of the SET names: one row for each in the
// reader and one in the runtime; the words of each row read as its verb;
// each switch landing where the runtime reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "language/command.h"
#include "runner/command_runs.h"
#include "runner/executor.h"
#include "runner/set_command.h"
#include "tests/support/script_session.h"
#include "values/calendar.h"

namespace {

using language::Verb;
using language::VerbSyntax;

std::vector<Verb> EveryVerb() {
  std::vector<Verb> All;
  for (int I = 0; I <= static_cast<int>(Verb::Broken); ++I) All.push_back(static_cast<Verb>(I));
  return All;
}

TEST(CommandTablesTest, EveryVerbHasOneRowInEachTable) {
  std::map<Verb, int> Read, Run;
  for (const VerbSyntax& Syntax : language::VerbSyntaxes()) {
    ++Read[Syntax.Kind];
    // Only a remark, or nothing at all, is left unread.
    if (Syntax.Kind != Verb::Broken && !Syntax.Is(VerbSyntax::RemarkFollows)) {
      EXPECT_NE(Syntax.Parse, nullptr) << static_cast<int>(Syntax.Kind);
    }
  }
  for (const runner::CommandRun& Row : runner::AllCommandRuns()) {
    ++Run[Row.Kind];
    // A block word decides which command comes next: the executor's own.
    if (language::SyntaxOf(Row.Kind).Is(VerbSyntax::BlockWord)) {
      EXPECT_EQ(Row.Run, nullptr) << static_cast<int>(Row.Kind);
    }
  }
  for (const Verb Kind : EveryVerb()) {
    EXPECT_EQ(Read[Kind], 1) << "rows read for verb " << static_cast<int>(Kind);
    EXPECT_EQ(Run[Kind], 1) << "rows run for verb " << static_cast<int>(Kind);
    EXPECT_EQ(&language::SyntaxOf(Kind), &language::VerbSyntaxes()[static_cast<size_t>(Kind)]);
    EXPECT_EQ(runner::RunOf(Kind).Kind, Kind);
  }
  EXPECT_EQ(Read.size(), EveryVerb().size());
  EXPECT_EQ(Run.size(), EveryVerb().size());
}

// A line of a row's words alone is read as its verb (what follows may be
// missing: the verb is known before the rest is read), and so is the first
// word cut to four letters.
TEST(CommandTablesTest, EveryRowsWordsReadAsItsVerb) {
  for (const VerbSyntax& Syntax : language::VerbSyntaxes())
    for (const char* Words : Syntax.Words) {
      if (!Words) continue;
      std::string Line = Words;
      SCOPED_TRACE(Line);
      EXPECT_EQ(language::ParseCommand(Line, 1).Kind, Syntax.Kind);
      const size_t FirstEnd = std::min(Line.find(' '), Line.size());
      if (FirstEnd <= 4) continue;
      Line.erase(4, FirstEnd - 4);
      SCOPED_TRACE(Line);
      EXPECT_EQ(language::ParseCommand(Line, 1).Kind, Syntax.Kind);
    }
}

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
      {"CENTURY", [](runner::Session&) { return values::CurrentDateStyle().Century; }},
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
