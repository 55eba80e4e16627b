// The records REPORT FORM and LABEL FORM print from the open table. The walk
// moves the record pointer as GO TOP and SKIP do, through those very
// commands, so that the master order, the filter and the end of the file are
// the table commands' own and a report never disagrees with a LIST.
#include "language/errors.h"
#include "language/evaluator.h"
#include "runner/data_commands.h"
#include "runner/print_commands.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Scope;

namespace {

// The scope's first record and how many are taken: from the top for ALL
// (and no scope), from the current record for REST and NEXT n, NEXT n
// stopping on the n-th, where the pointer stays.
forms::RecordWalk TableWalk(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  long Limit = -1;
  if (C.Scope.Kind == Scope::Kinds::Next) {
    const language::Value Count = language::Evaluate(*C.Scope.Count, S);
    if (Count.Type != language::ValueType::Numeric) throw LanguageError("Data type mismatch: NEXT needs a number");
    Limit = Count.Number > 0 ? static_cast<long>(Count.Number) : 0;
  }
  const bool FromTop = C.Scope.Kind == Scope::Kinds::Default || C.Scope.Kind == Scope::Kinds::All;
  const Command Top = language::ParseCommandNow("GO TOP", C.Line);
  const Command Next = language::ParseCommandNow("SKIP", C.Line);
  return [&S, Top, Next, FromTop, Limit, First = true, Taken = 0L]() mutable {
    if (Limit >= 0 && Taken >= Limit) return false;
    if (First) {
      First = false;
      if (FromTop) RunDataCommand(S, Top);
    } else {
      RunDataCommand(S, Next);
    }
    if (S.Table.AtEnd()) return false;
    ++Taken;
    return true;
  };
}

}  // namespace

void RunReportForm(Session& S, const Command& C) {
  PrintReportForm(S, C, [&] { return TableWalk(S, C); });
}

void RunLabelForm(Session& S, const Command& C) {
  PrintLabelForm(S, C, [&] { return TableWalk(S, C); });
}

}  // namespace runner
