// The open table as the commands and expressions see it: the one seam
// between the runtime and the table library. It keeps the record pointer
// (RECNO, EOF, BOF, FOUND), the current record's bytes, the master order
// (the first open index, else record order) and the filter.
//
// Moves of the pointer (GoTop, Skip, Seek...) skip the records the filter
// rejects; the filter is worked out in the environment the caller passes
// (the session), on the record being tried, which is the current one while
// it is tried. Saves (Append, Replace, Delete, the edits of a GET on a field)
// go to the table and its indexes at once; Flush makes them durable and is
// called before the program asks its next question.
//
// With no table open every field lookup finds nothing and the table
// functions give what dBASE gives without a table in use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/environment.h"
#include "language/expression.h"
#include "tables/index_key.h"
#include "tables/record.h"
#include "values/value.h"

namespace tables {
class Table;
class Index;
}  // namespace tables

namespace runner {

class WorkArea {
 public:
  WorkArea();
  ~WorkArea();
  WorkArea(WorkArea&&) noexcept;
  WorkArea& operator=(WorkArea&&) noexcept;

  bool IsOpen() const { return Open != nullptr; }
  // The alias of the open table (its name without the extension), upper-cased.
  std::string Alias() const { return TableAlias; }
  // The value of the named field (upper-cased) of the current record; at
  // the end of the file the field's blank value.
  std::optional<values::Value> FieldValue(const std::string& Name) const;
  // The same by the field's place (FieldIndex), which holds while Shape does.
  values::Value FieldValue(int Field) const;
  // New whenever another table (or none) is opened: a field's place found
  // under one stamp holds while it stays.
  language::NameStamp Shape() const { return ShapeStamp; }
  // A GET on a field edits it at the field's width (and decimals, -1 for
  // none); the edit is written into the current record, and SaveEdits (run
  // when the READ ends) saves it.
  int FieldWidth(const std::string& Name) const;
  int FieldDecimals(const std::string& Name) const;
  void AssignField(const std::string& Name, const values::Value& V);
  // Sets field Field of a record of Of. A value of the wrong type is the
  // error Mismatch (when empty, "Data type mismatch" and the table's reason);
  // one the field cannot hold (a number too wide, a character its code page
  // lacks) is the table's sentence. Either leaves the record as it was.
  static void SetField(const tables::Table& Of, tables::Record& Into, int Field, const values::Value& V,
                       const std::string& Mismatch = "");

  bool AtEnd() const { return Open && Eof; }                          // EOF()
  bool AtBeginning() const { return Open && Bof; }                    // BOF()
  double RecordNumber() const;                                        // RECNO()
  double RecordCount() const;                                         // RECCOUNT()
  bool Found() const { return Open && FoundFlag; }                    // FOUND()
  bool Deleted() const { return Open && !Eof && Current.Deleted(); }  // DELETED()

  // USE: opens the table (found on the disk already) and positions on its
  // first record. What went wrong throws; the table is then left closed.
  void OpenTable(const std::string& FoundName);
  // CLOSE DATABASES, CLEAR ALL, USE with no name: flushes and closes.
  void Close();
  // USE ... INDEX, SET INDEX TO: opens the index files (found on the disk)
  // after those open, the first being the master. Returns one notice per
  // index that had to be rebuilt, naming it and why.
  std::vector<std::string> OpenIndexes(const std::vector<std::string>& FoundNames);
  void CloseIndexes();
  std::vector<std::string> IndexNames() const;
  // The key expression of each, in the same order.
  std::vector<std::string> IndexKeys() const;
  // INDEX ON: builds FileName on the key expression (its text as written),
  // which becomes the only open index; the pointer goes to the top.
  void BuildIndex(language::Environment& Env, const std::string& FileName, const std::string& KeyText);

  // The filter: records it rejects are passed over by every move. Empty:
  // none. Text: the condition as written, for DISPLAY STATUS.
  void SetFilter(language::ExpressionPtr Condition, std::string Text = "") {
    Filter = std::move(Condition);
    FilterWritten = Filter ? std::move(Text) : std::string();
  }
  const language::ExpressionPtr& CurrentFilter() const { return Filter; }
  const std::string& FilterText() const { return FilterWritten; }
  // SET DELETED ON: deleted records are passed over too (GO n still goes to
  // one). It outlives the table: a setting of the run.
  void SetSkipDeleted(bool Skip) { SkipDeleted = Skip; }
  bool SkipsDeleted() const { return SkipDeleted; }
  // Whether the current record passes the filter and SET DELETED (true at the end).
  bool PassesFilter(language::Environment& Env);

  // The pointer, in master order under the filter.
  void GoTop(language::Environment& Env);
  void GoBottom(language::Environment& Env);
  void GoTo(double Number);  // GO n: record n itself, whatever the order and the filter
  void GoToEnd();            // past the last record: EOF()
  void Skip(language::Environment& Env, long Count);
  // SEEK on the master index; FOUND() tells whether it found one, and a miss
  // leaves the pointer at the end.
  bool Seek(language::Environment& Env, const values::Value& Key);
  // LOCATE and CONTINUE set FOUND() themselves; CONTINUE goes on with the
  // condition of the last LOCATE.
  void SetFound(bool Value) { FoundFlag = Value; }
  void SetLocate(language::ExpressionPtr Condition) { Locating = std::move(Condition); }
  const language::ExpressionPtr& LocateCondition() const { return Locating; }

  // Saves: each is written to the table and every open index before it
  // returns. A blank or given record appended becomes the current one.
  void Append(const tables::Record& New);
  // APPEND BLANK: the blank record becomes the current one and the table
  // holds its place (a full disk fails here), but it is saved with the
  // REPLACE that follows, the key going into each index once; any other use
  // of the table, a flush or a close saves it first.
  void AppendBlank();
  // Many records (each the table's record length, one after the other) in
  // one save; the last becomes the current one. Nothing when Records is empty.
  void AppendRecords(std::string_view Records);
  // Whether Condition holds on Incoming, worked out as if it were the
  // current record (APPEND FROM's FOR); the pointer stays where it is.
  bool HoldsOn(language::Environment& Env, const language::Expression& Condition, const tables::Record& Incoming);
  tables::Record BlankRecord() const;
  // The current record with these fields changed, written in one save.
  void Replace(const std::vector<std::pair<int, values::Value>>& Fields);
  void SetDeleted(bool Deleted);
  void Pack(language::Environment& Env);
  // A GET's edits of the current record, saved (nothing when there are none).
  void SaveEdits();
  // Makes every save durable (fdatasync of the table and its indexes).
  void Flush();

  // The open table, for reading its fields; only when IsOpen().
  const tables::Table& OpenTableRef() const { return *Open; }
  const tables::Record& CurrentRecord() const { return Current; }
  int FieldIndex(const std::string& Name) const;

 private:
  tables::Table& Checked();
  void Load(std::uint32_t Number);
  // Saves APPEND BLANK's record as With; a failure leaves the pointer at the end.
  void SaveAppended(const tables::Record& With);
  void MoveToEnd();
  std::optional<std::uint32_t> FirstInOrder();
  std::optional<std::uint32_t> LastInOrder();
  std::optional<std::uint32_t> NextInOrder(std::uint32_t From);
  std::optional<std::uint32_t> PreviousInOrder(std::uint32_t From);
  // The entry the walk goes on from: the one the master index gave for
  // From, or else From's present key, from the record itself.
  tables::IndexEntry EntryToStepFrom(tables::Index& Order, std::uint32_t From);
  // The record the walk reached becomes the current one.
  void LoadReached(std::uint32_t Number);
  tables::Index* Master();
  // From Start (included) on in Step's direction, the first record that
  // passes the filter (no environment: the filter is not asked) and SET
  // DELETED; loaded and true, or false when there is none.
  bool FindPassing(language::Environment* Env, std::optional<std::uint32_t> Start, int Step);

  std::unique_ptr<tables::Table> Open;
  language::NameStamp ShapeStamp = language::NewNameStamp();
  std::string TableAlias;
  std::uint32_t Position = 0;  // RECNO(); RECCOUNT() + 1 at the end
  bool Eof = true, Bof = true, FoundFlag = false;
  tables::Record Current;  // the current record's bytes (blank at the end)
  bool Edited = false;     // Current holds a GET's edits not yet saved
  // The master index's entry of the current record as the walk met it, so
  // that the next step goes on from there without reading the record again
  // and working out its key; empty when the pointer came otherwise, or since
  // a save or a change of the indexes. Reached: the entry of the record a
  // step of the walk has just given, before it is loaded.
  std::optional<tables::IndexEntry> Walked, Reached;
  // APPEND BLANK's record, not saved yet (AppendBlank): Reserved as the
  // table holds its place; Current may hold it changed.
  bool Appending = false;
  tables::Record Reserved;
  language::ExpressionPtr Filter;
  std::string FilterWritten;
  language::ExpressionPtr Locating;
  bool SkipDeleted = false;
};

}  // namespace runner
