#include "runner/data_commands_scope.h"

#include <cmath>

#include "language/errors.h"
#include "language/evaluator.h"

namespace runner {

using language::LanguageError;
using language::Scope;

bool WalkScope(Session& S, const Scope& Which, DefaultScope Default, const std::function<bool()>& Visit) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  Scope::Kinds Kind = Which.Kind;
  // A command that takes the current record alone takes every record with
  // FOR, and the rest with WHILE.
  if (Kind == Scope::Kinds::Default)
    Kind = Default == DefaultScope::All || Which.For ? Scope::Kinds::All
           : Which.While                             ? Scope::Kinds::Rest
                                                     : Scope::Kinds::Next;
  double Remaining = 1;
  if (Which.Count) {
    const values::Value N = language::Evaluate(*Which.Count, S);
    if (N.Type != values::ValueType::Numeric) throw LanguageError("Data type mismatch: the scope needs a number");
    Remaining = std::trunc(N.Number);
  }
  const auto Holds = [&S](const language::ExpressionPtr& Condition) {
    return !Condition || language::EvaluateCondition(*Condition, S);
  };
  if (Kind == Scope::Kinds::Record) {
    S.Table.GoTo(Remaining);
    if (Holds(Which.While) && Holds(Which.For)) Visit();
    return false;
  }
  if (Kind == Scope::Kinds::Next && Remaining < 1) return false;
  if (Kind == Scope::Kinds::All) S.Table.GoTop(S);
  while (!S.Table.AtEnd()) {
    // Where the walk starts the record may be one the filter rejects.
    if (S.Table.PassesFilter(S)) {
      if (!Holds(Which.While)) return false;
      if (Holds(Which.For) && !Visit()) return false;
      if (Kind == Scope::Kinds::Next && --Remaining < 1) return false;
    }
    S.Table.Skip(S, 1);
  }
  return true;
}

void CountRecords(Session& S, const language::Command& C) {
  double Count = 0;
  WalkScope(S, C.Scope, DefaultScope::All, [&Count] {
    ++Count;
    return true;
  });
  S.Memory.Assign(C.Names[0], values::Value::Numeric(Count));
}

namespace {

void Search(Session& S, const Scope& Which) {
  bool Found = false;
  WalkScope(S, Which, DefaultScope::All, [&Found] {
    Found = true;
    return false;
  });
  S.Table.SetFound(Found);
}

}  // namespace

// LOCATE [scope] FOR condition: the first record that holds it; CONTINUE
// goes on from the next one.
void Locate(Session& S, const language::Command& C) {
  language::ExpressionPtr Condition = C.Scope.For;
  if (!Condition) {
    // LOCATE alone takes the first record, and CONTINUE then the next one.
    auto Always = std::make_shared<language::Expression>();
    Always->Constant = values::Value::Boolean(true);
    Condition = Always;
  }
  S.Table.SetLocate(Condition);
  Scope Which = C.Scope;
  Which.For = Condition;
  Search(S, Which);
}

void Continue(Session& S) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  if (!S.Table.LocateCondition()) throw LanguageError("CONTINUE without LOCATE");
  if (S.Table.AtEnd()) {
    S.Table.SetFound(false);
    return;
  }
  S.Table.Skip(S, 1);
  Scope Rest;
  Rest.Kind = Scope::Kinds::Rest;
  Rest.For = S.Table.LocateCondition();
  Search(S, Rest);
}

}  // namespace runner
