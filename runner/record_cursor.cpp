/*
 * Hands a command its records one at a time: a constructor settles the range and evaluates its
 * number once, then Next moves through Step and tests WHILE and FOR on the record now current. The
 * walk keeps no position of its own, so moving the table's pointer between calls changes where it
 * goes on. Once Next has said false, Done stops further moves.
 */
#include "runner/record_cursor.h"

#include <cmath>
#include <string>

#include "language/errors.h"
#include "language/evaluator.h"
#include "runner/screen_updates.h"

namespace runner {

using language::LanguageError;
using language::Scope;

namespace {

// The n of NEXT n or RECORD n, its fraction dropped.
double ScopeNumber(Session& S, const Scope& Which) {
  const values::Value N = language::Evaluate(*Which.Count, S);
  if (N.Type != values::ValueType::Numeric)
    throw LanguageError(std::string("Data type mismatch: ") + (Which.Kind == Scope::Kinds::Record ? "RECORD" : "NEXT") +
                        " needs a number");
  return std::trunc(N.Number);
}

}  // namespace

RecordCursor::RecordCursor(Session& Run, const Scope& Which, DefaultScope Default)
    : S(Run), Kind(Which.Kind), For(Which.For), While(Which.While) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  if (Kind == Scope::Kinds::Default) {
    // FOR outranks WHILE: given both, the walk starts at the top, not at the current record.
    Kind = Default == DefaultScope::All || For ? Scope::Kinds::All : While ? Scope::Kinds::Rest : Scope::Kinds::Next;
    Left = 1;
  }
  // A default turned into NEXT has no count and keeps the 1 set above.
  if (Kind == Scope::Kinds::Next && Which.Count) Left = ScopeNumber(S, Which);
  if (Kind == Scope::Kinds::Record) RecordNumber = ScopeNumber(S, Which);
}

RecordCursor::RecordCursor(Session& Run, const Scope& Which, std::function<bool()> Given)
    : S(Run),
      Kind(Which.Kind == Scope::Kinds::Next ? Scope::Kinds::Next : Scope::Kinds::All),
      For(Which.For),
      While(Which.While),
      Source(std::move(Given)) {
  if (Kind == Scope::Kinds::Next) Left = ScopeNumber(S, Which);
}

bool RecordCursor::Next() {
  while (!Done) {
    LookDuringWork();
    // Tested before moving, so the pointer stays on the n-th record; NEXT 2.7 takes 2, NEXT 0
    // moves nothing.
    if (Kind == Scope::Kinds::Next && Left < 1) break;
    if (!Step()) break;
    if (While && !language::EvaluateCondition(*While, S)) break;
    // Counted before FOR is asked: NEXT 3 with one reject returns two records.
    if (Kind == Scope::Kinds::Next) --Left;
    if (!For || language::EvaluateCondition(*For, S)) return true;
  }
  Done = true;
  return false;
}

bool RecordCursor::Step() {
  if (Source) return Source();
  const bool First = !Started;
  Started = true;
  if (Kind == Scope::Kinds::Record) {
    if (!First) return false;
    S.Table.GoTo(RecordNumber);
    return true;
  }
  if (!First)
    S.Table.Skip(S, 1);
  else if (Kind == Scope::Kinds::All)
    S.Table.GoTop(S);
  else if (!S.Table.AtEnd() && !S.Table.PassesFilter(S))
    // GO n may have left the pointer on a record the filter (or SET DELETED)
    // rejects: the walk starts at the next one it lets through.
    S.Table.Skip(S, 1);
  return !S.Table.AtEnd();
}

}  // namespace runner
