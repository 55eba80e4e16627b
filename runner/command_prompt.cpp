#include "runner/command_prompt.h"

#include <optional>
#include <string>

#include "language/command.h"
#include "platform/exit_status.h"
#include "runner/data_commands.h"
#include "runner/executor.h"
#include "runner/screen_updates.h"

namespace runner {

namespace {

constexpr const char* Prompt = ". ";

// Thrown by an Esc inside a typed command, to the prompt.
struct StoppedByEscape {};

// Shown whatever SET CONSOLE says: an answer nobody sees would leave the user guessing.
void ShowAlways(Session& S, const std::string& Text) {
  const bool ConsoleWas = S.Display.Console();
  S.Display.SetConsole(true);
  S.Display.StreamLine(Text);
  S.Display.SetConsole(ConsoleWas);
}

}  // namespace

int RunCommandPrompt(Session& S, CommandHistory& History) {
  Executor Runner(S);
  WorkInterruptions Interruptions(S.Set.Escape, [] { throw StoppedByEscape(); });
  int LinesRun = 0;
  for (;;) {
    // The prompt is a question: what was saved is made durable first.
    try {
      FlushBeforeQuestion(S);
    } catch (const std::exception& Error) {
      ShowAlways(S, Error.what());
    }
    // Up and Down walk the lines run before; past the newest is a blank line.
    std::size_t Recalled = History.Lines().size();
    const auto Recall = [&](int Step) -> std::optional<std::string> {
      const std::size_t Count = History.Lines().size();
      if (Step < 0 && Recalled == 0) return std::nullopt;
      if (Step > 0 && Recalled >= Count) return std::nullopt;
      Recalled = Step < 0 ? Recalled - 1 : Recalled + 1;
      return Recalled < Count ? History.Lines()[Recalled] : std::string();
    };
    const std::optional<std::string> Line =
        S.Display.EditCommandLine(Prompt, static_cast<int>(CommandHistory::LineLength), Recall);
    if (!Line) return platform::ExitNormal;
    if (Line->empty()) continue;
    History.Add(*Line);
    const language::Command C = language::ParseCommand(*Line, ++LinesRun);
    try {
      Runner.RunTyped(C);
    } catch (const StoppedByEscape&) {
      ShowAlways(S, InterruptedNotice);
    } catch (const RunEnded& End) {
      if (End.Quit) return End.Status;
    } catch (const std::exception& Error) {
      ShowAlways(S, Error.what());
      ShowAlways(S, *Line);
    }
  }
}

}  // namespace runner
