// The records REPORT FORM and LABEL FORM print from the open table: the work
// area's own moves (GO TOP, SKIP), so that the master order, the filter and
// the end of the file are those of every other table command and a report
// never disagrees with a LIST.
#include "language/errors.h"
#include "language/evaluator.h"
#include "runner/print_commands.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Scope;

namespace {

// The scope's first record and how many are taken: from the top for ALL
// (and no scope), from the current record for REST and NEXT n (the next one
// the filter lets through when it rejects the current one), NEXT n stopping
// on the n-th, where the pointer stays.
forms::RecordWalk TableWalk(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  long Limit = -1;
  if (C.Scope.Kind == Scope::Kinds::Next) {
    const values::Value Count = language::Evaluate(*C.Scope.Count, S);
    if (Count.Type != values::ValueType::Numeric) throw LanguageError("Data type mismatch: NEXT needs a number");
    Limit = Count.Number >= 1 ? static_cast<long>(Count.Number) : 0;
  }
  const bool FromTop = C.Scope.Kind == Scope::Kinds::Default || C.Scope.Kind == Scope::Kinds::All;
  return [&S, FromTop, Limit, First = true, Taken = 0L]() mutable {
    if (Limit >= 0 && Taken >= Limit) return false;
    if (!First) {
      S.Table.Skip(S, 1);
    } else if (FromTop) {
      S.Table.GoTop(S);
    } else if (!S.Table.AtEnd() && !S.Table.PassesFilter(S)) {
      S.Table.Skip(S, 1);
    }
    First = false;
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
