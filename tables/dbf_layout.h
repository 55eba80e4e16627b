// The bytes of a dBASE III table's header: the 32-byte head (version, date
// of the last change, record count, header and record lengths, byte 29 the
// language driver), one 32-byte descriptor per field, the 0x0D terminator.
// Records follow, each a deleted flag and the fields' bytes; 0x1A marks the
// end. The dBASE IV and FoxPro families write the same records (FoxPro
// leaves 263 more bytes after the terminator, counted in the header length);
// their other versions are refused with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/field_descriptor.h"

namespace tables {

inline constexpr char DeletedFlag = '*';
inline constexpr char EndMarker = '\x1a';
inline constexpr unsigned char PlainVersion = 0x03;
inline constexpr unsigned char MemoVersion = 0x83;

struct DbfHeader {
  unsigned char Version = PlainVersion;
  int Year = 0;  // of the last change, from 1900
  int Month = 0;
  int Day = 0;
  std::uint32_t RecordCount = 0;
  int HeaderLength = 0;
  int RecordLength = 0;
  unsigned char CodePageByte = 0;  // byte 29, the language driver
  bool Visual = false;             // Visual FoxPro: a memo field is a 4-byte binary block number
  std::vector<FieldDescriptor> Fields;
};

// The head's lengths and count from its first 32 bytes, unchecked but for
// the version and the encryption flag (throws TableDamaged naming FileName,
// TableUnsupported for a version or a table genrun does not read).
DbfHeader ReadDbfHead(std::string_view Head, const std::string& FileName);
// The whole header checked against the file's size: Bytes holds the header's
// HeaderLength bytes. Throws TableDamaged naming FileName and what is wrong.
// A count one beyond the file's whole records (the last cut short or
// missing) is let through: see RecordsInFile.
DbfHeader ReadDbfHeader(std::string_view Bytes, std::uint64_t FileSize, const std::string& FileName);

// How many whole records a file of FileSize bytes holds, at most the count.
std::uint32_t RecordsInFile(const DbfHeader& Header, std::uint64_t FileSize);

// The header of a new table, and the first 8 bytes of a header (version,
// date, count) as rewritten by each save.
std::string DbfHeaderBytes(const DbfHeader& Header);
std::string DbfHeadBytes(const DbfHeader& Header);

// Today's local date into the header's date.
void SetHeaderDateToday(DbfHeader& Header);

}  // namespace tables
