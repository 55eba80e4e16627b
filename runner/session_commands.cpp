// The commands of the run as a whole: the memory variables (=, STORE,
// PUBLIC, PRIVATE, RELEASE), SET, CLEAR in all its forms, QUIT and CANCEL,
// DISPLAY STATUS, and a line that is no command.
#include "language/errors.h"
#include "language/evaluator.h"
#include "platform/pc.h"
#include "runner/command_runs.h"
#include "runner/data_commands.h"
#include "runner/display_status.h"
#include "runner/set_command.h"

namespace runner {

using language::Command;
using language::Verb;

namespace {

void Assign(Session& S, const Command& C) { S.Memory.Assign(C.Names[0], language::Evaluate(*C.Values[0], S)); }

void Store(Session& S, const Command& C) {
  const values::Value V = language::Evaluate(*C.Values[0], S);
  for (const std::string& Name : C.Names) S.Memory.Assign(Name, V);
}

void Public(Session& S, const Command& C) {
  for (const std::string& Name : C.Names) S.Memory.DeclarePublic(Name);
}

void Private(Session& S, const Command& C) {
  if (C.Option == "ALL") return;  // every variable this program makes is its own anyway
  for (const std::string& Name : C.Names) S.Memory.DeclarePrivate(Name);
}

void Release(Session& S, const Command& C) {
  if (C.Option == "ALL") S.Memory.ReleaseProgramVariables();
  for (const std::string& Name : C.Names) S.Memory.Release(Name);
}

void EndRun(Session&, const Command& C) { throw RunEnded{0, "", C.Kind == Verb::Quit}; }

// CLEAR: the current window (or the screen); CLEAR ALL: every variable, the
// table, the windows; and the queued keys, the pending GETs, the M-> variables.
void Clear(Session& S, const Command& C) {
  if (C.Option == "ALL") {
    S.Memory.ReleaseEverything();
    S.Table.Close();
    S.Display.ClearAll();
  } else if (C.Option == "AUTOMEM")
    ClearAutomem(S);
  else if (C.Option == "TYPEAHEAD")
    platform::Pc().Keys.clear();
  else if (C.Option == "GETS")
    S.Display.DropGets();
  else
    S.Display.Clear();
}

void Unrecognized(Session&, const Command& C) {
  throw language::LanguageError(C.Problem.empty() ? "UNRECOGNIZED COMMAND VERB" : C.Problem);
}

// clang-format off
const CommandRun Rows[] = {
    {Verb::Assign, Assign},
    {Verb::Store, Store},
    {Verb::Public, Public},
    {Verb::Private, Private},
    {Verb::Release, Release},
    {Verb::Set, RunSet},
    {Verb::Clear, Clear},
    {Verb::Quit, EndRun},
    {Verb::Cancel, EndRun},
    {Verb::DisplayStatus, DisplayStatus},
    {Verb::Broken, Unrecognized},
};
// clang-format on

}  // namespace

std::span<const CommandRun> SessionCommandRuns() { return Rows; }

}  // namespace runner
