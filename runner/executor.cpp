#include "runner/executor.h"

#include <optional>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/lexer.h"
#include "language/program_check.h"
#include "language/source_reader.h"
#include "platform/file_lookup.h"
#include "platform/headless_backend.h"
#include "platform/pc.h"
#include "runner/command_runs.h"
#include "runner/data_commands.h"
#include "runner/error_dialogue.h"
#include "runner/screen_updates.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Program;
using language::Verb;

namespace {

// RETURN TO MASTER: unwinds to the first program.
struct ReturnToMaster {};

constexpr const char* NeedsTerminal = "needs a terminal";

// What RunOne gives for RETURN: no command comes next.
constexpr size_t ReturnNow = static_cast<size_t>(-1);

// What the program file of DO Name is on the disk; throws when there is none.
std::string FindProgramFile(const std::string& Name) {
  const std::string Wanted = language::ProgramFileName(Name);
  if (const auto Found = platform::FindFile(Wanted)) return *Found;
  throw LanguageError("File does not exist: " + Wanted);
}

bool IsBlockWord(Verb Kind) { return language::SyntaxOf(Kind).Is(language::VerbSyntax::BlockWord); }

}  // namespace

void Executor::RunProgram(const std::string& Name) {
  if (Depth >= language::NestingLimit) throw LanguageError("DO nested too deeply");
  const std::shared_ptr<const Program> P = S.LoadProgram(FindProgramFile(Name));
  // Long commands look for an Esc as they go, for as long as the first program runs.
  std::optional<WorkInterruptions> Interruptions;
  if (Depth == 0) Interruptions.emplace(S.Set.Escape, [this] { ReportInterruption(); });
  ++Depth;
  S.Memory.EnterProgram();
  struct Leave {
    Executor& E;
    ~Leave() {
      E.S.Memory.LeaveProgram();
      --E.Depth;
    }
  } Guard{*this};
  try {
    RunCommands(*P);
  } catch (const ReturnToMaster&) {
    if (Depth > 1) throw;
  }
}

void Executor::RunCommands(const Program& P) {
  size_t At = 0;
  while (At < P.Commands.size()) {
    const Command& C = P.Commands[At];
    const bool TakesLong = RunOf(C.Kind).Is(CommandRun::TakesLong);
    if (ShowScreenBefore(TakesLong, S.Set.Escape)) {
      ReportError(P, C, InterruptedNotice);
      // What the dialogue covered is seen again while the long command works.
      if (TakesLong) platform::Wait(0);
    }
    RunningProgram = &P;
    RunningCommand = &C;
    try {
      At = RunOne(P, At);
      if (At == ReturnNow) return;
    } catch (const LanguageError& Error) {
      ReportError(P, C, Error.what());
      // Ignore: a failed condition counts as false.
      if ((C.Kind == Verb::If || C.Kind == Verb::DoWhile) && C.Jump >= 0)
        At = static_cast<size_t>(C.Jump) + 1;
      else
        ++At;
    } catch (const platform::NoKeyboard&) {
      // A question a command asks on its way (a run without a terminal only).
      ReportError(P, C, NeedsTerminal);
      ++At;
    } catch (const std::exception& Error) {
      // A file that cannot be read or written, a table library's failure:
      // an error of this command like any other.
      ReportError(P, C, Error.what());
      ++At;
    }
  }
}

// The command ready to run: a line holding a macro is parsed now, after
// substitution, keeping the place in its block found when it was read.
Command Executor::Prepared(const Command& C) {
  const std::string Text =
      language::SubstituteMacros(C.Text, [this](const std::string& Name) -> std::optional<std::string> {
        const values::Value* V = S.Memory.Find(language::NameKey(Name));
        if (!V || V->Type != values::ValueType::Character) return std::nullopt;
        return V->Text;
      });
  // A line is read whole; one that macros blow up past any string's length is refused.
  if (Text.size() > language::MaxStringLength) throw LanguageError("Line longer than 65,535 bytes after its macros");
  Command Now = language::ParseCommandNow(Text, C.Line);
  if (!language::CanRun(Now)) throw LanguageError(Now.Problem);
  if (IsBlockWord(Now.Kind) || IsBlockWord(C.Kind)) {
    if (Now.Kind != C.Kind) throw LanguageError("a macro cannot make or change IF, DO WHILE or DO CASE");
    Now.Jump = C.Jump;
    Now.Cases = C.Cases;
  }
  return Now;
}

bool Executor::Condition(const Command& C) { return language::EvaluateCondition(*C.Condition, S); }

size_t Executor::RunOne(const Program& P, size_t At) {
  const Command& Stored = P.Commands[At];
  // The words that only pass control on need nothing of their text: a macro
  // in the remark after ENDDO, or a CASE reached at the end of the branch
  // that ran (its condition broken or not), is never worked out. Only their
  // place among the blocks must be right.
  const bool Passes = language::SyntaxOf(Stored.Kind).Is(language::VerbSyntax::PassesControl) && !Stored.Misplaced;
  if (!Passes && !language::CanRun(Stored)) throw LanguageError(Stored.Problem);
  Command Expanded;
  const bool Expand = Stored.Deferred && !Passes;
  if (Expand) Expanded = Prepared(Stored);
  const Command& C = Expand ? Expanded : Stored;
  const size_t Next = At + 1;
  const auto JumpPast = [&C] { return static_cast<size_t>(C.Jump) + 1; };
  switch (C.Kind) {
    case Verb::If: return Condition(C) ? Next : JumpPast();
    case Verb::Else: return JumpPast();  // the end of the IF's true branch
    case Verb::EndIf:
    case Verb::EndCase: return Next;
    case Verb::DoWhile: return Condition(C) ? Next : JumpPast();
    case Verb::EndDo:
    case Verb::Loop: return static_cast<size_t>(C.Jump);
    case Verb::Exit: return JumpPast();
    case Verb::DoCase: return RunDoCase(P, At);
    case Verb::Case:
    case Verb::Otherwise: return JumpPast();  // the end of the branch that ran
    case Verb::DoFile: RunDoFile(C); return Next;
    case Verb::Return:
      if (C.Option == "MASTER") throw ReturnToMaster();
      return ReturnNow;
    default: RunCommand(S, C); return Next;
  }
}

// DO CASE: the first CASE whose condition holds runs; else OTHERWISE. A CASE
// whose condition fails and is ignored counts as false.
size_t Executor::RunDoCase(const Program& P, size_t At) {
  const Command& DoCase = P.Commands[At];
  for (int Index : DoCase.Cases) {
    const Command& Stored = P.Commands[static_cast<size_t>(Index)];
    if (Stored.Kind == Verb::Otherwise) return static_cast<size_t>(Index) + 1;
    try {
      if (!language::CanRun(Stored)) throw LanguageError(Stored.Problem);
      const bool Holds = Stored.Deferred ? Condition(Prepared(Stored)) : Condition(Stored);
      if (Holds) return static_cast<size_t>(Index) + 1;
    } catch (const LanguageError& Error) {
      ReportError(P, Stored, Error.what());
    }
  }
  return static_cast<size_t>(DoCase.Jump) + 1;
}

void Executor::RunDoFile(const Command& C) {
  if (C.Values.size() > 1) throw LanguageError("DO ... WITH needs PARAMETERS, which this runtime does not take");
  std::string Name = C.Names[0];
  if (!C.Values.empty() && C.Values[0]) {
    const values::Value V = language::Evaluate(*C.Values[0], S);
    if (V.Type != values::ValueType::Character) throw LanguageError("Data type mismatch: DO needs a file name");
    Name = V.Text;
    const size_t End = Name.find_last_not_of(' ');
    Name = End == std::string::npos ? "" : Name.substr(0, End + 1);
  }
  RunProgram(Name);
}

void Executor::RunTyped(const Command& Given) {
  const auto Refuse = [](const Command& C) {
    if (IsBlockWord(C.Kind)) throw LanguageError("Valid only in programs");
  };
  Refuse(Given);
  if (!language::CanRun(Given)) throw LanguageError(Given.Problem);
  const Command Expanded = Given.Deferred ? Prepared(Given) : Command();
  const Command& C = Given.Deferred ? Expanded : Given;
  Refuse(C);
  try {
    switch (C.Kind) {
      case Verb::DoFile: RunDoFile(C); return;
      case Verb::Return: return;
      default: RunCommand(S, C);
    }
  } catch (const platform::NoKeyboard&) {
    throw LanguageError(NeedsTerminal);
  }
}

void Executor::ReportError(const Program& P, const Command& C, const std::string& Message) {
  // The dialogue is a question too; a flush that fails here shows again at the next one.
  try {
    FlushBeforeQuestion(S);
  } catch (const std::exception&) {
  }
  Ask(P, C, Message);
}

// No flush here: the command is half done (a PACK's copy, an index being
// rebuilt), and its saves are made durable when it has finished them.
void Executor::ReportInterruption() {
  if (RunningProgram && RunningCommand) Ask(*RunningProgram, *RunningCommand, InterruptedNotice);
}

void Executor::Ask(const Program& P, const Command& C, const std::string& Message) {
  ErrorReport Report;
  Report.Message = Message;
  Report.FileName = P.FileName;
  Report.Line = C.Line;
  Report.Text = C.Text;
  if (Errors == OnError::Stop) throw RunEnded{1, DescribePlace(Report)};
  if (AskAfterError(S, Report) == ErrorChoice::Cancel) throw RunEnded{1, DescribeForStandardError(Report)};
}

}  // namespace runner
