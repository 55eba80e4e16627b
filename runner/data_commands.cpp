#include "runner/data_commands.h"

#include "console/console.h"

#include <cmath>

#include "language/errors.h"
#include "language/evaluator.h"
#include "platform/file_lookup.h"
#include "platform/text_files.h"
#include "runner/command_runs.h"
#include "runner/data_commands_files.h"
#include "runner/data_commands_scope.h"
#include "runner/print_commands.h"
#include "runner/record_cursor.h"
#include "runner/screen_updates.h"
#include "tables/field_values.h"
#include "tables/file_handle.h"
#include "tables/table.h"
#include "tables/table_errors.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Verb;
using values::Value;
using values::ValueType;

namespace {

// How long a notice stands before the program goes on: the next thing the
// program draws (the edit program's box) would cover it at once.
constexpr double NoticeSeconds = 2;

// Rebuilt indexes are told as stream output, whatever SET CONSOLE says (the
// user is told when the data needed mending), and the notice stands a while.
// Keys typed meanwhile stay queued.
void ShowNotices(Session& S, const std::vector<std::string>& Notices) {
  if (Notices.empty()) return;
  const bool ConsoleWas = S.Display.Console();
  S.Display.SetConsole(true);
  for (const std::string& Notice : Notices) S.Display.StreamLine(Notice);
  S.Display.SetConsole(ConsoleWas);
  console::Delay(NoticeSeconds);
}

std::vector<std::string> FoundIndexes(const std::vector<std::string>& Names, size_t From) {
  std::vector<std::string> Found;
  for (size_t I = From; I < Names.size(); ++I) Found.push_back(FindExisting(Names[I], "NDX"));
  return Found;
}

// USE name [INDEX n1, n2...] [AUTOMEM]: what was open is closed first; an
// index that cannot be opened leaves nothing open.
void Use(Session& S, const Command& C) {
  S.Table.Close();
  if (C.Names.empty()) return;
  std::string TableName;
  try {
    TableName = FindExisting(C.Names[0], "DBF");
  } catch (const LanguageError& Missing) {
    // The generated system opens a table nobody has made yet on its first run.
    throw LanguageError(std::string(Missing.what()) + " (genform --create-files makes it)");
  }
  const std::vector<std::string> Indexes = FoundIndexes(C.Names, 1);
  S.Table.OpenTable(TableName);
  try {
    std::vector<std::string> Notices;
    if (const std::string& Mended = S.Table.OpenTableRef().OpenNotice(); !Mended.empty()) Notices.push_back(Mended);
    for (std::string& Notice : S.Table.OpenIndexes(Indexes)) Notices.push_back(std::move(Notice));
    ShowNotices(S, Notices);
    S.Table.GoTop(S);
  } catch (...) {
    S.Table.Close();
    throw;
  }
  if (C.Option == "AUTOMEM")
    for (const tables::FieldDescriptor& Field : S.Table.OpenTableRef().Fields())
      S.Memory.CreatePrivate(Field.Name, tables::BlankFieldValue(Field));
}

void IndexOn(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const std::string FileName = NameToWrite(C.Names[0], "NDX");
  // The index file takes the place of any file of its name (an open index
  // of the table too): never the table's own, however the name reaches it.
  // The library refuses a file another program holds.
  if (S.Table.OpenTableRef().IsTableFile(FileName)) throw LanguageError("File is already open: " + FileName);
  S.Table.BuildIndex(S, FileName, C.RawText);
}

double Number(Session& S, const language::ExpressionPtr& E, const char* What) {
  const Value V = language::Evaluate(*E, S);
  if (V.Type != ValueType::Numeric) throw LanguageError(std::string("Data type mismatch: ") + What + " needs a number");
  return V.Number;
}

void Go(Session& S, const Command& C) {
  if (C.Option == "TOP")
    S.Table.GoTop(S);
  else if (C.Option == "BOTTOM")
    S.Table.GoBottom(S);
  else
    S.Table.GoTo(Number(S, C.Values[0], "GO"));
}

void Skip(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const double Count = C.Values.empty() ? 1 : std::trunc(Number(S, C.Values[0], "SKIP"));
  if (!(std::fabs(Count) < 2147483647.0)) throw LanguageError("SKIP: the count is out of range");
  S.Table.Skip(S, static_cast<long>(Count));
}

void Seek(Session& S, const Command& C) { S.Table.Seek(S, language::Evaluate(*C.Values[0], S)); }

// The M-> variables of the fields. A variable of the wrong type for its
// field is an error before anything is written.
tables::Record RecordFromMemory(Session& S, tables::Record Made) {
  const tables::Table& T = S.Table.OpenTableRef();
  for (size_t I = 0; I < T.Fields().size(); ++I) {
    const tables::FieldDescriptor& Field = T.Fields()[I];
    if (Field.Type == tables::FieldType::Memo) continue;
    const Value* Memory = S.Memory.Find(Field.Name);
    if (!Memory) continue;
    WorkArea::SetField(T, Made, static_cast<int>(I), *Memory,
                       "Data type mismatch: M->" + Field.Name + " does not fit the field " + Field.Name);
  }
  return Made;
}

// STORE AUTOMEM copies the record (blanks at the end), CLEAR AUTOMEM
// blanks; a variable still missing is made, private to the running program.
void FillMemory(Session& S, bool Blank) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const tables::Table& T = S.Table.OpenTableRef();
  for (size_t I = 0; I < T.Fields().size(); ++I) {
    const tables::FieldDescriptor& Field = T.Fields()[I];
    Value V = Blank ? tables::BlankFieldValue(Field) : T.FieldValue(S.Table.CurrentRecord(), static_cast<int>(I));
    if (S.Memory.Find(Field.Name))
      S.Memory.Assign(Field.Name, std::move(V));
    else
      S.Memory.CreatePrivate(Field.Name, std::move(V));
  }
}

void Append(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  if (C.Option == "AUTOMEM") {
    S.Table.Append(RecordFromMemory(S, S.Table.BlankRecord()));
  } else {
    S.Table.AppendBlank();
  }
}

// REPLACE f WITH e [, f WITH e]: every value worked out first, one save a record.
std::vector<std::pair<int, Value>> Replacements(Session& S, const Command& C) {
  std::vector<std::pair<int, Value>> Fields;
  for (size_t I = 0; I < C.Names.size(); ++I) {
    const int Field = S.Table.FieldIndex(C.Names[I]);
    if (Field < 0) throw LanguageError("Variable not found: " + C.Names[I] + " is no field of the database");
    Fields.emplace_back(Field, language::Evaluate(*C.Values[I], S));
  }
  return Fields;
}

void Replace(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  if (C.Option == "AUTOMEM") {
    if (S.Table.AtEnd()) throw LanguageError("End of file encountered: there is no record to replace");
    const tables::Record Made = RecordFromMemory(S, S.Table.CurrentRecord());
    const tables::Table& T = S.Table.OpenTableRef();
    std::vector<std::pair<int, Value>> Fields;
    for (size_t I = 0; I < T.Fields().size(); ++I)
      if (T.Fields()[I].Type != tables::FieldType::Memo)
        Fields.emplace_back(static_cast<int>(I), T.FieldValue(Made, static_cast<int>(I)));
    S.Table.Replace(Fields);
    return;
  }
  const language::Scope& Which = C.Scope;
  if (Which.Kind == language::Scope::Kinds::Default && !Which.For && !Which.While) {
    S.Table.Replace(Replacements(S, C));
    return;
  }
  // The records are chosen before the first is changed: a new key of the
  // master order then cannot carry a record past the rest of the walk (left
  // unchanged) or back into it (changed twice).
  std::vector<double> Taken;
  RecordCursor Records(S, Which, DefaultScope::Current);
  while (Records.Next()) Taken.push_back(S.Table.RecordNumber());
  // The walk took none: the pointer stands where it ended (on an empty
  // table at the end and the beginning both), as after LIST or COUNT.
  if (Taken.empty()) return;
  const bool EndedAtEnd = S.Table.AtEnd();
  const double StoppedAt = S.Table.RecordNumber();
  for (const double Number : Taken) {
    LookDuringWork();
    S.Table.GoTo(Number);
    S.Table.Replace(Replacements(S, C));
  }
  // The pointer stays where the walk left it (NEXT: on the last record it took).
  if (EndedAtEnd)
    S.Table.GoToEnd();
  else
    S.Table.GoTo(StoppedAt);
}

// ERASE name: a missing file is an error, and so is a file in use: one this
// program has open (compared as files, not names), or one another holds.
void Erase(Session& S, const Command& C) {
  const std::string Found = FindExisting(C.Names[0], "");
  if (S.Table.IsOpen() && S.Table.OpenTableRef().HoldsFile(Found))
    throw LanguageError("File is already open: " + Found);
  try {
    tables::RemoveFileNotInUse(Found);
  } catch (const tables::FileInUse&) {
    throw LanguageError("File is in use: " + Found);
  }
}

void Close(Session& S, const Command& C) {
  if (C.Option == "INDEX")
    S.Table.CloseIndexes();
  else
    S.Table.Close();
}

void StoreAutomem(Session& S, const Command&) { FillMemory(S, false); }

// DELETE and RECALL: the current record's mark.
void Mark(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  S.Table.SetDeleted(C.Kind == Verb::Delete);
}

void Pack(Session& S, const Command&) { S.Table.Pack(S); }

void ContinueLocate(Session& S, const Command&) { Continue(S); }

constexpr unsigned Long = CommandRun::TakesLong;

// A move (SEEK, SKIP, GO) takes a few reads, and a loop of them is how a
// program walks its table: it is no long command, so that the screen is not
// drawn and the keyboard not looked at before each step. One that passes
// over many records the filter rejects looks as it goes, as a long command
// does (LookDuringWork).
const CommandRun Rows[] = {
    {Verb::Use, Use, Long},
    {Verb::Close, Close},
    {Verb::Index, IndexOn, Long},
    {Verb::Seek, Seek},
    {Verb::Skip, Skip},
    {Verb::Go, Go},
    {Verb::Append, Append},
    {Verb::Replace, Replace},
    {Verb::StoreAutomem, StoreAutomem},
    {Verb::Delete, Mark},
    {Verb::Recall, Mark},
    {Verb::Pack, Pack, Long},
    {Verb::List, ListRecords, Long},
    {Verb::Display, ListRecords, Long},
    {Verb::Locate, Locate, Long},
    {Verb::Continue, ContinueLocate, Long},
    {Verb::Count, CountRecords, Long},
    {Verb::Erase, Erase},
    {Verb::ReportForm, RunReportForm, Long},
    {Verb::LabelForm, RunLabelForm, Long},
};

}  // namespace

std::span<const CommandRun> DataCommandRuns() { return Rows; }

void ClearAutomem(Session& S) { FillMemory(S, true); }

void SetIndexes(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const std::vector<std::string> Indexes = FoundIndexes(C.Names, 1);
  S.Table.CloseIndexes();
  if (Indexes.empty()) return;
  ShowNotices(S, S.Table.OpenIndexes(Indexes));
  S.Table.GoTop(S);
}

void SetFilter(Session& S, const Command& C) {
  if (!C.Condition) {
    S.Table.SetFilter(nullptr);
    return;
  }
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const Value Tried = language::Evaluate(*C.Condition, S);
  if (Tried.Type != ValueType::Logical) throw LanguageError("Invalid filter: the condition is not a logical value");
  S.Table.SetFilter(C.Condition, C.RawText);
}

void FlushBeforeQuestion(Session& S) { S.Table.Flush(); }

void SaveAfterRead(Session& S) { S.Table.SaveEdits(); }

}  // namespace runner
