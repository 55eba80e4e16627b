// The failures of the table library. Each names the file (as the caller
// named it) and what is wrong; what() is "FILE: problem".
#pragma once

#include <stdexcept>
#include <string>

namespace tables {

struct TableFailure : std::runtime_error {
  TableFailure(const std::string& FileName, const std::string& Problem);
  std::string Name;
  std::string Problem;
};

// Another open holds the table's or the index's lock. Problem is "FILE IS IN USE".
struct FileInUse : TableFailure {
  explicit FileInUse(const std::string& FileName);
};

// A table file that is no dBASE table or whose header or records do not
// agree (wrong lengths, a count beyond the file, cut field descriptors...).
struct TableDamaged : TableFailure {
  using TableFailure::TableFailure;
};

// An index file that cannot be read (a header or a block that is no NDX
// block). The caller may rebuild it when it knows its key.
struct IndexDamaged : TableFailure {
  using TableFailure::TableFailure;
};

// A system call failed (errno given).
struct TableIoFailure : TableFailure {
  TableIoFailure(const std::string& FileName, int Error);
  int ErrorNumber;
};

// A table of a kind genrun does not read (another family's layout, a field
// type or a code page it cannot map): Problem says which and why.
struct TableUnsupported : TableDamaged {
  using TableDamaged::TableDamaged;
};

// A request that does not fit the table: a field name that is no dBASE name,
// a value of the wrong type for its field, a record number out of range.
struct TableMisuse : TableFailure {
  using TableFailure::TableFailure;
};

// A value of the right type that its field cannot hold: a number wider than
// the field, a character the table's code page lacks. Problem is the whole
// sentence for the user, naming the field.
struct ValueDoesNotFit : TableMisuse {
  using TableMisuse::TableMisuse;
};

}  // namespace tables
