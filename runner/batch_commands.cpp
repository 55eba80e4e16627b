/*
 * Streams the display to Out while an Executor set to stop on errors runs the commands in turn.
 * However the loop ends, the stream is then closed and the session flushed, and the outcome is
 * returned as one RunEnded.
 */
#include "runner/batch_commands.h"

#include <ostream>

#include "platform/text_conversion.h"
#include "runner/data_commands.h"
#include "runner/error_dialogue.h"
#include "runner/executor.h"

namespace runner {

RunEnded RunWithoutTerminal(Session& S, std::span<const language::Command> Commands, const std::string& SourceName,
                            std::ostream& Out) {
  S.Display.StreamTo(&Out);
  Executor Runner(S, Executor::OnError::Stop);
  ErrorReport Report;
  Report.FileName = platform::NameFromFileSystem(SourceName).value_or(SourceName);
  RunEnded End;
  const auto Fail = [&](const language::Command& C, const std::string& Message) {
    Report.Line = C.Line;
    Report.Message = Message;
    End = RunEnded{1, DescribePlace(Report)};
  };
  for (const language::Command& C : Commands) {
    try {
      Runner.RunTyped(C);
    } catch (const RunEnded& Ended) {
      End = Ended;
      break;
    } catch (const std::exception& Error) {
      Fail(C, Error.what());
      break;
    }
    // Standard output closed (a pipe whose reader went away): nothing more can be said.
    if (!Out) break;
  }
  S.Display.EndStream();
  // Out belongs to the caller, so the session's display must let go of it before returning.
  S.Display.StreamTo(nullptr);
  try {
    FlushBeforeQuestion(S);
  } catch (const std::exception& Error) {
    // A failed flush is reported only after a run without an error, so the first error keeps its
    // message.
    if (End.Status == 0) End = RunEnded{1, Error.what()};
  }
  return End;
}

}  // namespace runner
