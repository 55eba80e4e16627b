// The records a command walks: its scope (ALL, REST, NEXT n, RECORD n),
// WHILE and FOR, over the open table in master order under the filter and
// SET DELETED. LIST, DISPLAY, COUNT, LOCATE, CONTINUE, REPLACE, REPORT FORM
// and LABEL FORM all pull their records from one, so that no two of them
// disagree on which records a scope holds or where it leaves the pointer.
#pragma once

#include <functional>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// What a command with no scope of its own takes: every record from the top
// (LIST, COUNT, LOCATE, REPORT FORM, LABEL FORM) or the current one (DISPLAY,
// REPLACE); the latter take ALL when a FOR is given and REST when a WHILE is.
enum class DefaultScope { All, Current };

class RecordCursor {
 public:
  // Over the open table ("No database is in use" without one). The number of
  // NEXT n or RECORD n is worked out here; the pointer first moves at the
  // first Next().
  RecordCursor(Session& Run, const language::Scope& Which, DefaultScope Default);
  // Over the records that Source steps to (true while it made one current),
  // in its own order from its own start; NEXT n, WHILE and FOR as over the
  // table.
  RecordCursor(Session& Run, const language::Scope& Which, std::function<bool()> Source);

  // Makes the next record of the scope current and says true, or says false
  // when none is left (and from then on). ALL and REST run past the last
  // record (EOF); NEXT n counts the records the filter lets through, FOR's
  // rejects among them, and stops on the n-th; WHILE stops on the first
  // record it rejects; RECORD n stands on record n, whatever the filter.
  bool Next();

 private:
  // To the next record of the range, before WHILE and FOR are asked.
  bool Step();

  Session& S;
  language::Scope::Kinds Kind;
  language::ExpressionPtr For, While;
  double Left = 0;          // NEXT n: the records still to count
  double RecordNumber = 0;  // RECORD n
  std::function<bool()> Source;
  bool Started = false, Done = false;
};

}  // namespace runner
