// REPORT FORM and LABEL FORM: the form file is found as every file a program
// names (".FRM" or ".LBL" added when the name has no extension), read, and
// printed by the engines of forms/ over the records, each expression of the
// form worked out on the current record. The lines go to the screen as stream
// output (nothing under SET CONSOLE OFF) and, with TO PRINT, to the printer
// as one job per command.
//
// Failures are run-time errors of the command: a form that is missing or
// damaged names the file; an expression of the form that cannot be worked
// out names the form and the expression; a printer that cannot be opened or
// a command that fails names the printer.
#pragma once

#include <functional>
#include <string>

#include "forms/print_sink.h"
#include "language/command.h"
#include "runner/session.h"

namespace runner {

// Over the records of the command's scope in the open table (RecordCursor):
// from the top unless REST or NEXT n start at the current record.
void RunReportForm(Session& S, const language::Command& C);
void RunLabelForm(Session& S, const language::Command& C);

// The same over the records of the walk that MakeWalk gives, in place of the
// table's, once the form has been read (a form that cannot be used is the
// error, whatever the records); its first call gives the first record. The
// command's NEXT n, FOR and WHILE are applied to it as to the table.
using RecordSource = std::function<forms::RecordWalk()>;
void PrintReportForm(Session& S, const language::Command& C, const RecordSource& MakeWalk);
void PrintLabelForm(Session& S, const language::Command& C, const RecordSource& MakeWalk);

// The form file's name as the program gives it, with Extension (".FRM",
// ".LBL") added when it has none, without trailing blanks.
std::string FormFileName(const std::string& Name, const std::string& Extension);

}  // namespace runner
