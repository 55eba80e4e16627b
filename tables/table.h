// An open dBASE III table (.DBF, version 03, or 83 with memo fields, or one
// of the dBASE IV and FoxPro versions whose records are the same: see
// dbf_layout.h) and its open indexes. Its character fields are read and
// written in its code page (code_page.h); the values are code page 437. Every save keeps the write order of
// write_order.h; the caller flushes before the program's next question.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/code_page.h"
#include "tables/field_descriptor.h"
#include "tables/index.h"
#include "tables/record.h"
#include "tables/work_check.h"
#include "values/value.h"

namespace tables {

// How Table::Create treats an existing file of the name.
enum class Creation {
  Replace,  // a new file is written beside it and renamed over it
  NewOnly,  // an existing file is never replaced: TableFailure "FILE ALREADY EXISTS"
};

// What opening an index found: the index, and when it had to be rebuilt,
// why (for the notice); empty when it was good.
struct IndexOpening {
  Index* Opened = nullptr;
  std::string RebuiltBecause;
};

class TableFile;

class Table {
 public:
  // Opens and locks FileName (as given: the caller has found it). Throws
  // platform::FileNotFound, FileInUse, TableDamaged (TableUnsupported for a
  // table genrun cannot map, saying why), TableIoFailure.
  static std::unique_ptr<Table> Open(const std::string& FileName);
  // Creates an empty table with these fields (checked: TableMisuse) and opens it.
  static std::unique_ptr<Table> Create(const std::string& FileName, const std::vector<FieldDefinition>& Fields,
                                       Creation How = Creation::Replace);
  // Flushes unless a write of this table failed; never throws.
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const std::string& Name() const;
  // Empty, unless the table had to be opened otherwise than its header says
  // (an append cut off by a crash): then the notice for the user.
  const std::string& OpenNotice() const;
  const std::vector<FieldDescriptor>& Fields() const;
  // The field of that name, letter case ignored; -1 when there is none.
  int FieldIndex(const std::string& FieldName) const;
  std::uint32_t RecordCount() const;
  // The date of the last change the header holds (year, month, day; the
  // year from 1900).
  std::array<int, 3> LastUpdate() const;
  int RecordLength() const;
  bool HasMemo() const;
  // Byte 29 of the header, and the code page its character fields are in
  // (code_page.h: a .CPG beside the table wins over the byte).
  unsigned char CodePageByte() const;
  CodePage TextCodePage() const;  // it has memo fields (read as "memo", never written)

  // Records are numbered from 1. A number out of range throws TableMisuse.
  Record ReadRecord(std::uint32_t RecordNumber) const;
  Record BlankRecord() const;
  values::Value FieldValue(const Record& Record, int Field) const;
  // Formats Value into the record buffer (throws TableMisuse on a wrong type).
  void SetFieldValue(Record& Record, int Field, const values::Value& Value) const;

  // Saves. Each writes the table and brings every open index in step before
  // it returns (write_order.h R1-R4).
  std::uint32_t AppendRecord(const Record& Record);  // returns the new record's number
  // Makes R1's first write alone for Record as the record after the last,
  // its keys checked first, so that a full disk or a key that cannot be
  // computed fails here; the table still holds what it held. The
  // AppendRecord that follows, of this record or of it changed, writes over
  // it (and makes that write only when the bytes are other than these and
  // nothing was written between).
  void ReserveAppend(const Record& Record);
  // Many records in one save (R1b): Records holds them one after the other,
  // each RecordLength() bytes. Returns the first new record's number. Every
  // key is worked out before anything is written.
  std::uint32_t AppendRecords(std::string_view Records);
  void WriteRecord(std::uint32_t RecordNumber, const Record& Record);
  void SetDeleted(std::uint32_t RecordNumber, bool Deleted);
  // Removes the deleted records (R7), then rebuilds every open index.
  void Pack();
  // R5: makes every save durable and stamps the open indexes clean.
  void Flush();
  // Flushes and releases the table and its indexes; the object is then closed.
  void Close();

  // Opens FileName as an index of this table, keyed by Key, after checking it
  // (D5). An index that may be stale, or whose header differs from Expected,
  // is rebuilt on Expected (the reason is returned); one whose header cannot
  // be read throws IndexDamaged. Opened indexes keep the order given: the
  // first is the master.
  IndexOpening OpenIndex(const std::string& FileName, const KeyDefinition& Expected, KeyFunction Key);
  // INDEX ON: builds FileName from the table (replacing any file of the
  // name) and opens it after the indexes already open. The table's own file,
  // or a file another open holds, is never replaced: FileInUse.
  Index& BuildIndex(const std::string& FileName, const KeyDefinition& Definition, KeyFunction Key);
  // Whether FileName, however spelt (./T.DBF, a hard link), is this table's
  // file; or this table's or an open index's.
  bool IsTableFile(const std::string& FileName) const;
  bool HoldsFile(const std::string& FileName) const;
  // Rebuilds an open index from the table.
  void RebuildIndex(Index& Which);
  // Closes every open index (stamped clean first).
  void CloseIndexes();
  // From now on every build (BuildIndex, RebuildIndex, a rebuild in
  // OpenIndex) and PACK asks Check as it goes (work_check.h).
  void WatchLongWork(WorkCheck Check);
  std::size_t IndexCount() const;
  Index& IndexAt(std::size_t Position);

 private:
  Table();
  struct Parts;
  std::unique_ptr<Parts> Data;
};

// Creates FileName as a new empty table, never replacing a file of that name
// (for genform --create-files). Returns false, writing nothing, when the name
// exists already; throws TableMisuse for fields that cannot be a table.
// Writes FileName as a new table holding Records (Count of them, each a
// deleted flag and the fields' bytes), complete and synced before it takes
// the name (R7's work file), replacing any file of the name. CodePageByte
// is its byte 29, as the table the records come from has it.
void WriteTable(const std::string& FileName, const std::vector<FieldDefinition>& Fields, std::string_view Records,
                std::uint32_t Count, unsigned char CodePageByte = 0x01);

bool CreateTableIfMissing(const std::string& FileName, const std::vector<FieldDefinition>& Fields);

}  // namespace tables
