// The commands that work the table: USE, CLOSE, INDEX, SET INDEX, SET
// FILTER, SEEK, SKIP, GO, APPEND, REPLACE, STORE/CLEAR AUTOMEM, DELETE,
// RECALL, PACK, LIST, DISPLAY, LOCATE, CONTINUE, COUNT, and ERASE, REPORT
// FORM and LABEL FORM.
#pragma once

#include "language/command.h"
#include "runner/session.h"

namespace runner {

// Throws language::LanguageError when the command cannot be carried out.
void RunDataCommand(Session& S, const language::Command& C);

// Every save made durable before the program asks its next question (READ,
// WAIT, ACCEPT, INPUT, the error dialogue): a killed genrun or a power cut
// then loses no record the user saw saved.
void FlushBeforeQuestion(Session& S);
// The end of a READ: the edits of its GETs on fields are a save.
void SaveAfterRead(Session& S);

}  // namespace runner
