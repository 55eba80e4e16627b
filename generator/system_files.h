// genform --create-files: after the six programs, the files the generated
// system opens and nobody else would make: the table DatabaseName.DBF, the
// report form and the label form named on the work screen. A file that is
// there already (as GENFORM finds files: as typed, upper-cased, letter case
// ignored) is never touched; a new file takes its name upper-cased.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "generator/run_state.h"

namespace generator {

// What CreateSystemFiles did, in code page 437 text, and what the run warns
// of (system_warnings.h), in UTF-8.
struct SystemFilesReport {
  std::vector<std::string> Created;   // the names of the files made, in the order made
  std::vector<std::string> Problems;  // one line each: a file not made, and why
  std::vector<std::string> Warnings;  // one line each, "warning: ..."
};

// Why the table of State cannot be made (every field at fault, in one line),
// or empty when it can: a field name that is no dBASE field name or that
// names one of the generated programs' own variables, a shape the field
// cannot have (field_types.h), an index key that is no C field, or no field at all.
std::string TableProblem(const RunState& State);

// Makes the table (a field per slot, named, typed and as wide as its shape
// says), the report form (a column per field of the view list, headed by its
// name, the system title as page title) and the label form (a line per field
// of the first five), each only when missing. A refused table leaves the
// forms to be made all the same; an empty form name makes no file. Nothing
// is thrown: a file that cannot be written is a problem of the report. An
// index key that is no expression over the fields is a warning of it.
SystemFilesReport CreateSystemFiles(const RunState& State);

// After the six programs are written: the lines of them that cannot run as
// warnings of Report, then (with State.Settings.CreateFiles) the files.
void FinishSystem(const RunState& State, SystemFilesReport& Report);

// "CREATED NAME" on Out for each file made, each warning and each problem on
// Err as a line of the program; true when there was no problem.
bool TellSystemFiles(const SystemFilesReport& Report, std::ostream& Out, std::ostream& Err);

}  // namespace generator
