// Runs programs: the flow of control (IF, DO WHILE, DO CASE, DO, RETURN)
// and the run-time error dialogue after every failing command. Every other
// command runs as its row says (runner/command_runs.h).
#pragma once

#include <string>

#include "language/command.h"
#include "language/program.h"
#include "runner/session.h"

namespace runner {

class Executor {
 public:
  // What an error in a program does: the dialogue asks (Cancel or Ignore),
  // or, in a run without a terminal, the run stops there (RunEnded, status
  // 1, "FILE:LINE: message").
  enum class OnError { Ask, Stop };
  explicit Executor(Session& Run, OnError WhenFailing = OnError::Ask) : S(Run), Errors(WhenFailing) {}

  // Runs the program file named as DO names it (found by the lookup rule,
  // ".PRG" added), to its end or RETURN. Throws RunEnded when the run ends
  // otherwise (QUIT, CANCEL, Cancel after an error).
  void RunProgram(const std::string& Name);

  // Runs one command given outside a program (the prompt, genrun -c and
  // --commands): DO runs its program, RETURN does nothing, the words of
  // IF, DO WHILE and DO CASE are "Valid only in programs". Throws the
  // command's error, as RunCommand does, and RunEnded.
  void RunTyped(const language::Command& C);

 private:
  struct Frame;
  void RunCommands(const language::Program& P);
  // Runs the command at At and says which command comes next.
  size_t RunOne(const language::Program& P, size_t At);
  size_t RunDoCase(const language::Program& P, size_t At);
  language::Command Prepared(const language::Command& C);
  void RunDoFile(const language::Command& C);
  // The dialogue; returns when the user chose Ignore.
  void ReportError(const language::Program& P, const language::Command& C, const std::string& Message);
  // The dialogue for an Esc typed inside the running command.
  void ReportInterruption();
  void Ask(const language::Program& P, const language::Command& C, const std::string& Message);
  bool Condition(const language::Command& C);

  Session& S;
  OnError Errors;
  int Depth = 0;
  // The command that runs now, for the dialogue of an Esc typed inside it.
  const language::Program* RunningProgram = nullptr;
  const language::Command* RunningCommand = nullptr;
};

}  // namespace runner
