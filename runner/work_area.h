// The open table as the commands and expressions see it: the one seam
// between the runtime and the table library. With no table open (all this
// build knows yet) every field lookup finds nothing and the table functions
// give what dBASE gives without a table in use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language/value.h"

namespace runner {

class WorkArea {
 public:
  bool IsOpen() const { return false; }
  // The alias of the open table (its name without the extension), upper-cased.
  std::string Alias() const { return ""; }
  // The value of the named field (upper-cased) of the current record.
  std::optional<language::Value> FieldValue(const std::string& Name) const;
  std::vector<std::string> FieldNames() const { return {}; }
  // A GET on a field edits it at the field's width (and decimals, -1 for
  // none); the edit is written into the current record.
  int FieldWidth(const std::string&) const { return 0; }
  int FieldDecimals(const std::string&) const { return -1; }
  void AssignField(const std::string& Name, const language::Value& V);

  bool AtEnd() const { return false; }        // EOF()
  bool AtBeginning() const { return false; }  // BOF()
  double RecordNumber() const { return 0; }   // RECNO()
  double RecordCount() const { return 0; }    // RECCOUNT()
  bool Found() const { return false; }        // FOUND()
  bool Deleted() const { return false; }      // DELETED()

  // CLOSE DATABASES, CLEAR ALL, USE with no name.
  void Close() {}
};

}  // namespace runner
