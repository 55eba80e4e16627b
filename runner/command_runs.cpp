#include "runner/command_runs.h"

#include <array>
#include <string>

#include "language/errors.h"
#include "platform/pc.h"
#include "runner/data_commands.h"

namespace runner {

using language::Verb;

namespace {

// The flow of control: the executor decides which command comes next.
// clang-format off
const CommandRun FlowCommandRuns[] = {
    {Verb::If, nullptr},
    {Verb::Else, nullptr},
    {Verb::EndIf, nullptr},
    {Verb::DoWhile, nullptr},
    {Verb::EndDo, nullptr},
    {Verb::Exit, nullptr},
    {Verb::Loop, nullptr},
    {Verb::DoCase, nullptr},
    {Verb::Case, nullptr},
    {Verb::Otherwise, nullptr},
    {Verb::EndCase, nullptr},
    {Verb::DoFile, nullptr},
    {Verb::Return, nullptr},
};
// clang-format on

constexpr size_t VerbCount = static_cast<size_t>(Verb::Broken) + 1;

}  // namespace

std::vector<CommandRun> AllCommandRuns() {
  std::vector<CommandRun> All(std::begin(FlowCommandRuns), std::end(FlowCommandRuns));
  for (const std::span<const CommandRun> Part : {SessionCommandRuns(), ScreenCommandRuns(), DataCommandRuns(),
                                                 CopyCommandRuns(), AppendFromCommandRuns(), BrowseCommandRuns()})
    All.insert(All.end(), Part.begin(), Part.end());
  return All;
}

const CommandRun& RunOf(Verb Kind) {
  static const std::array<CommandRun, VerbCount> ByVerb = [] {
    std::array<CommandRun, VerbCount> Made{};
    for (const CommandRun& Row : AllCommandRuns()) Made[static_cast<size_t>(Row.Kind)] = Row;
    return Made;
  }();
  return ByVerb[static_cast<size_t>(Kind)];
}

void RunCommand(Session& S, const language::Command& C) {
  const CommandRun& Row = RunOf(C.Kind);
  if (!Row.Run) throw language::LanguageError("UNRECOGNIZED COMMAND VERB");
  if (Row.Is(CommandRun::NeedsTerminal) && !S.Options.Terminal)
    throw language::LanguageError(std::string(language::VerbName(C.Kind)) + " needs a terminal");
  if (Row.Is(CommandRun::AsksQuestion)) FlushBeforeQuestion(S);
  // Also for a line that a macro made into a long command, whose kind was
  // not known before it was worked out.
  if (Row.Is(CommandRun::TakesLong)) platform::Wait(0);
  Row.Run(S, C);
  if (Row.Is(CommandRun::SavesAfter)) SaveAfterRead(S);
}

}  // namespace runner
