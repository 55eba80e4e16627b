// The commands that work the table: USE, CLOSE, INDEX, SEEK, SKIP, GO,
// APPEND, REPLACE, STORE/CLEAR AUTOMEM, DELETE, RECALL, PACK, LIST, DISPLAY,
// LOCATE, CONTINUE, COUNT, SET INDEX and SET FILTER, and ERASE, REPORT FORM
// and LABEL FORM.
#pragma once

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// Their rows: DataCommandRuns (runner/command_runs.h). Each throws
// language::LanguageError when the command cannot be carried out.

// SET INDEX TO [files]: the open indexes replaced.
void SetIndexes(Session& S, const language::Command& C);
// SET FILTER TO [condition]: checked once on the current record; a
// condition that fails leaves the old filter.
void SetFilter(Session& S, const language::Command& C);
// CLEAR AUTOMEM: every field's M-> variable blanked, made when missing.
void ClearAutomem(Session& S);

// Every save made durable before the program asks its next question (READ,
// WAIT, ACCEPT, INPUT, the error dialogue): a killed genrun or a power cut
// then loses no record the user saw saved.
void FlushBeforeQuestion(Session& S);
// The end of a READ: the edits of its GETs on fields are a save.
void SaveAfterRead(Session& S);

}  // namespace runner
