/*
 * Keeps one open table with its current record and moves through it by record number or along the
 * first open index. Edits gather in Current until SaveEdits writes them, which the moves call
 * before leaving a record; APPEND BLANK's record waits likewise under Appending. The InOrder
 * methods supply candidate numbers, and FindPassing loads them in turn until one passes SET
 * DELETED and the filter. Reached carries the index entry just met over to Walked, from which the
 * next step goes on; loading a record or writing to an existing one drops Walked.
 */
#include "runner/work_area.h"

#include <cmath>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/value_text.h"
#include "runner/screen_updates.h"
#include "runner/work_area_keys.h"
#include "tables/index.h"
#include "tables/table.h"
#include "tables/table_errors.h"

namespace runner {

using language::LanguageError;
using values::Value;

namespace {

std::string Upper(std::string Text) {
  // Only the ASCII letters change; bytes from 128 on stay as they are.
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

// The alias of a table file: its name without folder and extension.
std::string AliasOf(const std::string& FileName) {
  std::string Base = FileName.substr(FileName.rfind('/') == std::string::npos ? 0 : FileName.rfind('/') + 1);
  // Only the last extension goes: data/orders.old.dbf gives ORDERS.OLD. A dot in first place is
  // part of the name and stays.
  const std::size_t Dot = Base.rfind('.');
  if (Dot != std::string::npos && Dot > 0) Base.resize(Dot);
  return Upper(Base);
}

// Whether an entry the walk reached still matches what SEEK looked for: a
// key that begins with it, or under SET EXACT ON one that is all of it (the
// blanks that pad the key to its length aside).
bool StillMatches(const tables::IndexKey& Entry, const tables::IndexKey& Wanted, tables::KeyType Type, bool Exact) {
  if (Type == tables::KeyType::Numeric) return Entry.Number == Wanted.Number;
  if (Entry.Text.compare(0, Wanted.Text.size(), Wanted.Text) != 0) return false;
  // Looking for SMI, the key SMITH matches with EXACT OFF; with EXACT ON the T after the third
  // character rules it out, while SMITH followed by blanks still matches SMITH.
  return !Exact || Entry.Text.find_first_not_of(' ', Wanted.Text.size()) == std::string::npos;
}

}  // namespace

WorkArea::WorkArea() = default;
WorkArea::~WorkArea() {
  // APPEND BLANK's record not saved yet goes in with the table's close.
  if (Open && Appending) {
    // An exception must not leave a destructor, as that would end the program, so a failed save is
    // dropped here. Close() is the way to hear of one.
    try {
      Open->AppendRecord(Current);
    } catch (...) {
    }
  }
}
WorkArea::WorkArea(WorkArea&&) noexcept = default;
WorkArea& WorkArea::operator=(WorkArea&&) noexcept = default;

tables::Table& WorkArea::Checked() {
  if (!Open) throw LanguageError("No database is in use");
  return *Open;
}

int WorkArea::FieldIndex(const std::string& Name) const { return Open ? Open->FieldIndex(Name) : -1; }

std::optional<Value> WorkArea::FieldValue(const std::string& Name) const {
  const int Field = FieldIndex(Name);
  if (Field < 0) return std::nullopt;
  return Open->FieldValue(Current, Field);
}

// Takes the open table and the field's index for granted; the caller must have both, for instance
// from FieldIndex.
Value WorkArea::FieldValue(int Field) const { return Open->FieldValue(Current, Field); }

int WorkArea::FieldWidth(const std::string& Name) const {
  const int Field = FieldIndex(Name);
  return Field < 0 ? 0 : Open->Fields()[static_cast<std::size_t>(Field)].Length;
}

int WorkArea::FieldDecimals(const std::string& Name) const {
  const int Field = FieldIndex(Name);
  // -1 says that there are no decimals to speak of: no such field, or one that is not numeric. 0
  // is a real answer, a numeric field of whole numbers.
  if (Field < 0) return -1;
  const tables::FieldDescriptor& Descriptor = Open->Fields()[static_cast<std::size_t>(Field)];
  return Descriptor.Type == tables::FieldType::Numeric ? Descriptor.Decimals : -1;
}

// Changes only the copy in Current. The table and its indexes see the value when SaveEdits,
// Replace or Close writes the record.
void WorkArea::AssignField(const std::string& Name, const Value& V) {
  Checked();
  const int Field = FieldIndex(Name);
  if (Field < 0) throw LanguageError("Variable not found: " + Name);
  SetField(*Open, Current, Field, V);
  Edited = true;
}

void WorkArea::SetField(const tables::Table& Of, tables::Record& Into, int Field, const Value& V,
                        const std::string& Mismatch) {
  try {
    Of.SetFieldValue(Into, Field, V);
  } catch (const tables::ValueDoesNotFit& Failure) {
    throw LanguageError(Failure.Problem);
  } catch (const tables::TableMisuse& Failure) {
    throw LanguageError(Mismatch.empty() ? "Data type mismatch: " + Failure.Problem : Mismatch);
  }
}

double WorkArea::RecordNumber() const { return Open ? static_cast<double>(Position) : 0; }
double WorkArea::RecordCount() const {
  // The waiting blank counts already: with 10 records in the table, RECCOUNT and the blank's
  // Position are both 11.
  return Open ? static_cast<double>(Open->RecordCount()) + (Appending ? 1 : 0) : 0;
}

void WorkArea::OpenTable(const std::string& FoundName) {
  // The old table is closed, with its edits saved, before the new one is opened; if that opening
  // fails, no table is in use.
  Close();
  Open = tables::Table::Open(FoundName);
  ShapeStamp = language::NewNameStamp();
  Open->WatchLongWork(LookDuringWork);
  TableAlias = AliasOf(FoundName);
  // No environment is passed, so no filter is evaluated here, but deleted records are skipped if
  // SET DELETED asks for it. With nothing to stand on, both Eof and Bof are set.
  if (!FindPassing(nullptr, FirstInOrder(), 1)) MoveToEnd();
  Bof = Eof;
}

void WorkArea::Close() {
  if (!Open) return;
  // The table and all that still has to be written are taken out before the area is reset. If a
  // write below throws, the area is already closed and Closing still frees the table.
  std::unique_ptr<tables::Table> Closing = std::move(Open);
  const bool HadEdits = Edited && !Eof;
  const bool WasAppending = Appending;
  const std::uint32_t At = Position;
  const tables::Record Edits = Current;
  const bool Skipping = SkipDeleted;
  *this = WorkArea();
  // SET DELETED belongs to the run and not to the table, so it outlives the reset.
  SkipDeleted = Skipping;
  // A GET's edits not saved yet are the user's: they go in before the close,
  // with APPEND BLANK's record if it is not saved yet.
  if (WasAppending)
    Closing->AppendRecord(Edits);
  else if (HadEdits)
    Closing->WriteRecord(At, Edits);
  Closing->Close();
}

// The first index open is the master and sets the order. The names are opened one by one, and an
// error does not undo those done before it; a rebuilt index is no error but a notice for the
// caller. The current record does not move.
std::vector<std::string> WorkArea::OpenIndexes(const std::vector<std::string>& FoundNames) {
  tables::Table& T = Checked();
  SaveEdits();
  Walked.reset();  // of the master before, which may no longer be
  std::vector<std::string> Notices;
  for (const std::string& Name : FoundNames) {
    const tables::IndexHeader Header = tables::ReadIndexHeader(Name);
    CompiledKey Compiled;
    try {
      Compiled = CompileKey(T, Header.Definition.Expression, Name, Header.Definition.Length);
    } catch (const LanguageError& Error) {
      throw LanguageError("Index does not match the database: " + Name + ": " + Error.what());
    }
    const tables::IndexOpening Opening = T.OpenIndex(Name, Compiled.Definition, Compiled.Key);
    if (!Opening.RebuiltBecause.empty()) Notices.push_back("Index " + Name + " rebuilt: " + Opening.RebuiltBecause);
  }
  return Notices;
}

std::vector<std::string> WorkArea::IndexNames() const {
  std::vector<std::string> Names;
  if (Open)
    for (std::size_t I = 0; I < Open->IndexCount(); ++I) Names.push_back(Open->IndexAt(I).Name());
  return Names;
}

std::vector<std::string> WorkArea::IndexKeys() const {
  std::vector<std::string> Keys;
  if (Open)
    for (std::size_t I = 0; I < Open->IndexCount(); ++I) Keys.push_back(Open->IndexAt(I).Definition().Expression);
  return Keys;
}

void WorkArea::CloseIndexes() {
  if (!Open) return;
  SaveEdits();
  Walked.reset();
  Open->CloseIndexes();
}

void WorkArea::BuildIndex(language::Environment& Env, const std::string& FileName, const std::string& KeyText) {
  tables::Table& T = Checked();
  SaveEdits();
  // The key is compiled while the old indexes are still open, so an expression that does not
  // compile leaves them untouched.
  const CompiledKey Compiled = CompileKey(T, KeyText, FileName);
  Walked.reset();
  std::vector<std::string> WereOpen;
  for (std::size_t I = 0; I < T.IndexCount(); ++I) WereOpen.push_back(T.IndexAt(I).Name());
  T.CloseIndexes();
  try {
    T.BuildIndex(FileName, Compiled.Definition, Compiled.Key);
  } catch (...) {
    // A key that cannot be computed leaves the indexes that were open.
    try {
      OpenIndexes(WereOpen);
    } catch (...) {
    }
    // Throws the first error again, the one from the build; a failure to reopen the old indexes
    // was swallowed above so as not to hide it.
    throw;
  }
  GoTop(Env);
}

bool WorkArea::PassesFilter(language::Environment& Env) {
  // The end has no record to judge, so it counts as passing.
  if (!Open || Eof) return true;
  if (SkipDeleted && Current.Deleted()) return false;
  return !Filter || language::EvaluateCondition(*Filter, Env);
}

tables::Index* WorkArea::Master() { return Open && Open->IndexCount() > 0 ? &Open->IndexAt(0) : nullptr; }

// Overwrites Current without a look at Edited, so edits must be saved before. Bof is left to the
// caller.
void WorkArea::Load(std::uint32_t Number) {
  Walked.reset();
  Current = Open->ReadRecord(Number);
  Position = Number;
  Eof = false;
}

void WorkArea::LoadReached(std::uint32_t Number) {
  Load(Number);
  // The entry is kept only if it belongs to the record just loaded. Load has cleared Walked, so
  // this has to come after it.
  if (Reached && Reached->RecordNumber == Number) Walked = std::move(Reached);
  Reached.reset();
}

void WorkArea::MoveToEnd() {
  Walked.reset();
  Current = Open->BlankRecord();
  // The end lies one past the last record: 11 in a table of 10, and 1 in an empty one. Current is
  // blank there, so fields can still be read.
  Position = Open->RecordCount() + 1;
  Eof = true;
}

std::optional<std::uint32_t> WorkArea::FirstInOrder() {
  if (tables::Index* Order = Master()) {
    Reached = Order->First();
    return Reached ? std::optional<std::uint32_t>(Reached->RecordNumber) : std::nullopt;
  }
  return Open->RecordCount() > 0 ? std::optional<std::uint32_t>(1) : std::nullopt;
}

std::optional<std::uint32_t> WorkArea::LastInOrder() {
  if (tables::Index* Order = Master()) {
    Reached = Order->Last();
    return Reached ? std::optional<std::uint32_t>(Reached->RecordNumber) : std::nullopt;
  }
  const std::uint32_t Count = Open->RecordCount();
  return Count > 0 ? std::optional<std::uint32_t>(Count) : std::nullopt;
}

// Without an entry the walk met, the walk starts from the record's present
// key: the current record holds every save, and any other is read from the
// table, which does.
tables::IndexEntry WorkArea::EntryToStepFrom(tables::Index& Order, std::uint32_t From) {
  // The entry met on the walk is used as it stands, which saves reading the record and working out
  // its key again.
  if (Walked && Walked->RecordNumber == From) return *Walked;
  if (From == Position && !Eof && !Edited) return Order.EntryOf(Current, From);
  return Order.EntryOf(Open->ReadRecord(From), From);
}

std::optional<std::uint32_t> WorkArea::NextInOrder(std::uint32_t From) {
  if (tables::Index* Order = Master()) {
    Reached = Order->Next(EntryToStepFrom(*Order, From));
    return Reached ? std::optional<std::uint32_t>(Reached->RecordNumber) : std::nullopt;
  }
  return From < Open->RecordCount() ? std::optional<std::uint32_t>(From + 1) : std::nullopt;
}

std::optional<std::uint32_t> WorkArea::PreviousInOrder(std::uint32_t From) {
  if (tables::Index* Order = Master()) {
    Reached = Order->Previous(EntryToStepFrom(*Order, From));
    return Reached ? std::optional<std::uint32_t>(Reached->RecordNumber) : std::nullopt;
  }
  return From > 1 ? std::optional<std::uint32_t>(From - 1) : std::nullopt;
}

// Tries Start and then its neighbours, forward for a positive Step and backward otherwise. Each
// candidate becomes the current record before it is judged, since the filter is evaluated on the
// current record. On false the area is left on the last candidate tried, so the caller must go to
// the end or back to where it was.
bool WorkArea::FindPassing(language::Environment* Env, std::optional<std::uint32_t> Start, int Step) {
  for (std::optional<std::uint32_t> Candidate = Start; Candidate;
       Candidate = Step > 0 ? NextInOrder(*Candidate) : PreviousInOrder(*Candidate)) {
    // A filter may pass over millions of records on one move.
    LookDuringWork();
    LoadReached(*Candidate);
    // The deletion mark is tested first, so the filter is not evaluated for records that are
    // skipped anyway.
    if (SkipDeleted && Current.Deleted()) continue;
    if (!Filter || !Env || language::EvaluateCondition(*Filter, *Env)) return true;
  }
  return false;
}

void WorkArea::GoTop(language::Environment& Env) {
  Checked();
  SaveEdits();
  FoundFlag = false;
  if (!FindPassing(&Env, FirstInOrder(), 1)) MoveToEnd();
  Bof = Eof;
}

void WorkArea::GoBottom(language::Environment& Env) {
  Checked();
  SaveEdits();
  FoundFlag = false;
  if (!FindPassing(&Env, LastInOrder(), -1)) MoveToEnd();
  Bof = Eof;
}

void WorkArea::GoTo(double Number) {
  tables::Table& T = Checked();
  // Saving comes before the range test because it may add a record: with 10 in the table and a
  // blank waiting, GO 11 is valid.
  SaveEdits();
  FoundFlag = false;
  // Written as a negation so that a NaN fails as well; 2.5 fails the comparison with its floor.
  // The record is then loaded directly, whether or not it is deleted or passes the filter.
  if (!(Number >= 1 && Number <= T.RecordCount()) || Number != std::floor(Number)) {
    const std::string Shown = language::DisplayText(Value::Numeric(Number));
    throw LanguageError("Record is out of range: " + Shown.substr(Shown.find_first_not_of(' ')));
  }
  Load(static_cast<std::uint32_t>(Number));
  Bof = false;
}

void WorkArea::GoToEnd() {
  Checked();
  SaveEdits();
  FoundFlag = false;
  MoveToEnd();
  // Unlike GoTop, which sets both flags when nothing passes, this leaves Bof off even for an empty
  // table.
  Bof = false;
}

// Moves by records that pass, not by record numbers. Without index or filter in a table of 10,
// SKIP 3 from record 9 reaches 10 and then the end, while SKIP -5 from record 3 stops on record 1
// with Bof set. Asking to go on from there in the same direction is an error.
void WorkArea::Skip(language::Environment& Env, long Count) {
  Checked();
  SaveEdits();
  FoundFlag = false;
  if (Count == 0) {
    // SKIP 0 stays but reads the record afresh from the table, whether or not it passes the
    // filter.
    if (!Eof) Load(Position);
    return;
  }
  if (Count > 0) {
    if (Eof) throw LanguageError("End of file encountered");
    Bof = false;
    for (long Step = 0; Step < Count; ++Step)
      if (!FindPassing(&Env, NextInOrder(Position), 1)) {
        MoveToEnd();
        return;
      }
    return;
  }
  if (Bof && !Eof) throw LanguageError("Beginning of file encountered");
  long Steps = -Count;
  if (Eof) {
    // From the end, the first step back is the last record.
    if (!FindPassing(&Env, LastInOrder(), -1)) {
      MoveToEnd();
      Bof = true;
      return;
    }
    Bof = false;
    // Reaching the last record has used up one step: in a table of 10, SKIP -3 from the end lands
    // on 8, after 10 and 9.
    --Steps;
  }
  for (long Step = 0; Step < Steps; ++Step) {
    // A failed search may have loaded records that did not pass, so the number to come back to is
    // noted first.
    const std::uint32_t Here = Position;
    if (!FindPassing(&Env, PreviousInOrder(Here), -1)) {
      // Before the first record: BOF(), on the first record.
      Load(Here);
      Bof = true;
      return;
    }
  }
}

bool WorkArea::Seek(language::Environment& Env, const Value& Wanted) {
  Checked();
  SaveEdits();
  FoundFlag = false;
  Bof = false;
  tables::Index* Order = Master();
  if (!Order) throw LanguageError("Database is not indexed: SEEK needs an index");
  const bool CharacterIndex = Order->Definition().Type == tables::KeyType::Character;
  // A logical value fits no index, a character value needs character keys, and whatever else
  // remains needs numeric ones.
  if (Wanted.Type == values::ValueType::Logical || CharacterIndex != (Wanted.Type == values::ValueType::Character))
    throw LanguageError("Data type mismatch: the index " + Order->Name() + " has " +
                        (CharacterIndex ? "character" : "numeric") + " keys");
  const tables::IndexKey Key = tables::KeyOfValue(Wanted, Order->Name());
  const tables::SeekResult Result = Order->Seek(Key);
  // The first match may be deleted or filtered out, so the walk goes on through the entries that
  // still match and stops at the first that does not. When none passes, the area is left at the
  // end with FoundFlag off.
  if (Result.Found && Result.At) {
    for (std::optional<tables::IndexEntry> Entry = Result.At;
         Entry && StillMatches(Entry->Key, Key, Order->Definition().Type, Env.ExactComparison());
         Entry = Order->Next(*Entry)) {
      LookDuringWork();
      // Handed over as the InOrder methods do, so that a SKIP after the SEEK goes on from this
      // very entry.
      Reached = Entry;
      LoadReached(Entry->RecordNumber);
      if (SkipDeleted && Current.Deleted()) continue;
      if (!Filter || language::EvaluateCondition(*Filter, Env)) {
        FoundFlag = true;
        return true;
      }
    }
  }
  MoveToEnd();
  return false;
}

tables::Record WorkArea::BlankRecord() const { return Open ? Open->BlankRecord() : tables::Record(); }

void WorkArea::Append(const tables::Record& New) {
  tables::Table& T = Checked();
  SaveEdits();
  FoundFlag = false;
  const std::uint32_t Number = T.AppendRecord(New);
  Walked.reset();
  Current = New;
  Position = Number;
  Eof = Bof = false;
}

void WorkArea::AppendBlank() {
  tables::Table& T = Checked();
  SaveEdits();
  FoundFlag = false;
  tables::Record Blank = T.BlankRecord();
  // Asked for before the area changes, so if it throws, the area still stands on the record it was
  // on.
  T.ReserveAppend(Blank);
  Walked.reset();
  Appending = true;
  // An untouched copy for Flush, since Current may take on edits before the record is saved.
  Reserved = Blank;
  Current = std::move(Blank);
  Position = T.RecordCount() + 1;
  Eof = Bof = false;
}

void WorkArea::SaveAppended(const tables::Record& With) {
  // Position needs no change on success: it was set to one past the last record, which is the
  // number the new record gets.
  Appending = false;
  try {
    Open->AppendRecord(With);
  } catch (...) {
    // The record was never in the table.
    Edited = false;
    MoveToEnd();
    throw;
  }
}

void WorkArea::AppendRecords(std::string_view Records) {
  tables::Table& T = Checked();
  // With nothing to add, the current record stays and its edits wait unsaved; otherwise the last
  // record added becomes the current one.
  if (Records.empty()) return;
  SaveEdits();
  FoundFlag = false;
  T.AppendRecords(Records);
  Walked.reset();
  Load(T.RecordCount());
}

bool WorkArea::HoldsOn(language::Environment& Env, const language::Expression& Condition,
                       const tables::Record& Incoming) {
  Checked();
  // The current record stands aside while the incoming one is asked, and
  // comes back however the condition ends.
  struct StandAside {
    WorkArea& Area;
    tables::Record Kept;
    bool WasEnd;
    ~StandAside() {
      Area.Current = std::move(Kept);
      Area.Eof = WasEnd;
    }
  } Aside{*this, std::move(Current), Eof};
  // Only the fields and the end flag are exchanged. Position and Edited stay, so edits that wait
  // in the current record are still there to be saved afterwards.
  Current = Incoming;
  Eof = false;
  const Value Answer = language::Evaluate(Condition, Env);
  if (Answer.Type != values::ValueType::Logical) throw LanguageError("Data type mismatch: FOR needs a logical value");
  return Answer.Logical;
}

void WorkArea::Replace(const std::vector<std::pair<int, Value>>& Fields) {
  tables::Table& T = Checked();
  if (Eof) throw LanguageError("End of file encountered: there is no record to replace");
  // All values go into a copy first, so one that does not fit leaves the record as it was. The
  // copy starts from Current and thus takes waiting edits along, which is why Edited is cleared
  // after the save.
  tables::Record Changed = Current;
  for (const auto& [Field, V] : Fields) SetField(T, Changed, Field, V);
  // The new values may alter the key, so the next step has to start from the record's new place in
  // the index.
  Walked.reset();
  if (Appending) {
    // APPEND BLANK, then REPLACE: one save, the key put in each index once.
    SaveAppended(Changed);
    Current = Changed;
    Edited = false;
    return;
  }
  T.WriteRecord(Position, Changed);
  Current = Changed;
  Edited = false;
}

void WorkArea::SetDeleted(bool Deleted) {
  tables::Table& T = Checked();
  if (Eof) return;
  // Saving first also puts a waiting blank into the table, so that Position names a record that
  // exists there.
  SaveEdits();
  Walked.reset();
  T.SetDeleted(Position, Deleted);
  Current.SetDeleted(Deleted);
}

void WorkArea::Pack(language::Environment& Env) {
  tables::Table& T = Checked();
  SaveEdits();
  T.Pack();
  // Packing takes deleted records out and so renumbers those after them; the old Position means
  // nothing now, and the area starts again from the top.
  GoTop(Env);
}

void WorkArea::SaveEdits() {
  if (Appending) {
    // With the GET's edits, if any.
    Edited = false;
    SaveAppended(Current);
    return;
  }
  if (!Edited || !Open) return;
  // Cleared before the write, so a save that fails is reported once and not tried again by the
  // next move. Fields edited at the end raise their error in the same way.
  Edited = false;
  Walked.reset();
  if (Eof) throw LanguageError("End of file encountered: the edited fields have no record to go to");
  Open->WriteRecord(Position, Current);
}

void WorkArea::Flush() {
  if (!Open) return;
  // APPEND BLANK's record goes in before the question; a GET's edits of it
  // are saved when the READ ends, as ever.
  if (Appending) {
    const tables::Record Edits = Current;
    // Saves the blank as it was reserved, not the edited fields. Edited stays set, so the next
    // SaveEdits writes the restored edits over the record, which now exists at Position.
    SaveAppended(Reserved);
    Current = Edits;
  }
  Open->Flush();
}

}  // namespace runner
