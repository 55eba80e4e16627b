// A table's bytes put together field by field, as another program would
// have written them: any version byte, code page byte, field type and width,
// and the bytes a program of that family leaves after the field descriptors.
// The library's own writer is not used, so that what is read is what other
// tools write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RawField {
  std::string Name;
  char Type = 'C';
  int Length = 1;
  int Decimals = 0;
  unsigned char Flags = 0;  // byte 18: Visual FoxPro's (4 binary)
};

struct RawTable {
  unsigned char Version = 0x03;
  unsigned char CodePage = 0x00;    // byte 29
  unsigned char Encryption = 0x00;  // byte 15: dBASE IV's flag
  std::vector<RawField> Fields;
  std::vector<std::string> Records;  // each the deleted flag and the fields' bytes
  std::size_t AfterFields = 0;       // zero bytes between the terminator and the records
};

inline void PutLittleEndian(std::string& Bytes, std::size_t At, std::uint32_t Value, int Count) {
  for (int I = 0; I < Count; ++I)
    Bytes[At + static_cast<std::size_t>(I)] = static_cast<char>((Value >> (8 * I)) & 0xFF);
}

inline std::string RawTableBytes(const RawTable& Table) {
  const std::size_t HeaderLength = 32 + 32 * Table.Fields.size() + 1 + Table.AfterFields;
  std::size_t RecordLength = 1;
  for (const RawField& Field : Table.Fields) RecordLength += static_cast<std::size_t>(Field.Length);
  std::string Bytes(HeaderLength, '\0');
  Bytes[0] = static_cast<char>(Table.Version);
  Bytes[1] = 126;  // 2026-01-02
  Bytes[2] = 1;
  Bytes[3] = 2;
  PutLittleEndian(Bytes, 4, static_cast<std::uint32_t>(Table.Records.size()), 4);
  PutLittleEndian(Bytes, 8, static_cast<std::uint32_t>(HeaderLength), 2);
  PutLittleEndian(Bytes, 10, static_cast<std::uint32_t>(RecordLength), 2);
  Bytes[15] = static_cast<char>(Table.Encryption);
  Bytes[29] = static_cast<char>(Table.CodePage);
  std::size_t At = 32, Offset = 1;
  for (const RawField& Field : Table.Fields) {
    Bytes.replace(At, Field.Name.size(), Field.Name);
    Bytes[At + 11] = Field.Type;
    PutLittleEndian(Bytes, At + 12, static_cast<std::uint32_t>(Offset), 4);
    Bytes[At + 16] = static_cast<char>(Field.Length);
    Bytes[At + 17] = static_cast<char>(Field.Decimals);
    Bytes[At + 18] = static_cast<char>(Field.Flags);
    Offset += static_cast<std::size_t>(Field.Length);
    At += 32;
  }
  Bytes[At] = '\x0d';
  for (const std::string& Record : Table.Records) Bytes += Record;
  return Bytes + '\x1a';
}

}  // namespace testing_support
