#include "runner/data_commands_scope.h"

#include "language/errors.h"
#include "runner/record_cursor.h"

namespace runner {

using language::LanguageError;
using language::Scope;

void CountRecords(Session& S, const language::Command& C) {
  RecordCursor Records(S, C.Scope, DefaultScope::All);
  double Count = 0;
  while (Records.Next()) ++Count;
  S.Memory.Assign(C.Names[0], values::Value::Numeric(Count));
}

namespace {

void Search(Session& S, const Scope& Which) {
  RecordCursor Records(S, Which, DefaultScope::All);
  S.Table.SetFound(Records.Next());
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
