// Everything one run of genrun holds: its options, the SET state, the memory
// variables, the work area, the programs read so far. It is also the
// environment that expressions are worked out in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "language/environment.h"
#include "language/program.h"
#include "platform/text_conversion.h"
#include "runner/memory_variables.h"
#include "runner/screen.h"
#include "runner/settings.h"
#include "runner/work_area.h"

namespace runner {

struct RunOptions {
  platform::TextEncoding Encoding = platform::TextEncoding::Auto;  // of the program files
  // Where TO PRINT goes: a file that each job is appended to, or "|COMMAND".
  std::string Printer = "PRINT.TXT";
  // False for a run without a terminal (genrun -c, --commands): stream
  // output goes to standard output, and a command that needs the screen is
  // an error (CommandRun::NeedsTerminal).
  bool Terminal = true;
};

// Thrown to end the run: QUIT and CANCEL (status 0), Cancel in the error
// dialogue (status 1, Message for standard error). At the command prompt
// only QUIT ends it: CANCEL and a cancelled error come back to the prompt.
struct RunEnded {
  int Status = 0;
  std::string Message;
  bool Quit = false;
};

class Session : public language::Environment {
 public:
  // A run starts with the default date style (values/calendar.h).
  explicit Session(RunOptions Given = {});

  RunOptions Options;
  Settings Set;
  int PrintJobsDone = 0;  // jobs that reached the printer, for the line at the run's end
  MemoryVariables Memory;
  WorkArea Table;
  Screen Display;

  // The program file as found on the disk, read once and kept.
  std::shared_ptr<const language::Program> LoadProgram(const std::string& FoundName);

  // Environment
  std::optional<values::Value> NameValue(const std::string& Name) override;
  std::optional<values::Value> MemoryValue(const std::string& Name) override;
  std::optional<values::Value> AliasedValue(const std::string& Alias, const std::string& Name) override;
  std::optional<values::Value> VariableValue(const language::Expression& E) override;
  values::Value AskTable(language::TableQuery Query) override;
  bool ExactComparison() override { return Set.Exact; }
  platform::TimeOfDay Now() override;
  double FreeDiskSpace() override;
  bool FileExists(const std::string& Name) override;

 private:
  std::map<std::string, std::shared_ptr<const language::Program>> Programs;
  std::optional<values::Value> BoundMemoryValue(const language::Expression& E);
};

}  // namespace runner
