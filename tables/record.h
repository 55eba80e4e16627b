// One record of a table: the deleted flag and the fields' bytes, as stored.
#pragma once

#include <string>

namespace tables {

struct Record {
  std::string Bytes;  // the table's record length: byte 0 is ' ' or '*' (deleted)
  bool Deleted() const { return !Bytes.empty() && Bytes[0] == '*'; }
  void SetDeleted(bool IsDeleted) { Bytes[0] = IsDeleted ? '*' : ' '; }
};

}  // namespace tables
