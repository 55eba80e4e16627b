/*
 * Translates the header of a .DBF table between its bytes and a DbfHeader. Reading has two stages:
 * the fixed first 32 bytes are taken apart and checked for a kind of table that can be read, then
 * the field descriptors are walked and the lengths and the record count are checked against each
 * other and the file's size. A table of a foreign kind throws TableUnsupported, an inconsistent
 * one TableDamaged. A header that passes both stages has field offsets that fill the record
 * exactly. Writing builds the bytes from the same structure, either the whole header or just its
 * first eight bytes.
 */
#include "tables/dbf_layout.h"

#include <algorithm>

#include <ctime>

#include "platform/little_endian.h"
#include "tables/table_errors.h"

namespace tables {

namespace {

using platform::Read16;
using platform::Read32;
using platform::ReadByte;
using platform::Write16;
using platform::Write32;

// The version bytes of the families: those whose records are dBASE III
// records are read (Refusal empty); the rest are refused saying what they are.
struct VersionRow {
  unsigned char Byte;
  const char* Refusal;
  bool Visual = false;  // Visual FoxPro: binary memo pointers, field flags
};

constexpr VersionRow Versions[] = {
    {0x03, ""},        // dBASE III, IV and 5, FoxBASE+ and FoxPro, no memo
    {0x83, ""},        // dBASE III with a .DBT memo file
    {0x8B, ""},        // dBASE IV and 5 with a .DBT memo file
    {0xF5, ""},        // FoxPro 2 with an .FPT memo file
    {0x30, "", true},  // Visual FoxPro; 31 with autoincrement, 32 with varchar and blob fields
    {0x31, "", true},
    {0x32, "", true},
    {0x02, "a FoxBASE or dBASE II table, whose header genrun does not read"},
    {0x04, "a dBASE 7 table, whose field descriptors genrun does not read"},
    {0x43, "a table of a dBASE IV SQL database, which only that database may change"},
    {0x63, "a table of a dBASE IV SQL database, which only that database may change"},
    {0xCB, "a table of a dBASE IV SQL database, which only that database may change"},
};

// The field types of the families that genrun cannot map, for the refusal.
struct ForeignType {
  char Letter;
  const char* Name;
};

constexpr ForeignType ForeignTypes[] = {
    {'I', "integer"},   {'B', "double or binary memo"},
    {'Y', "currency"},  {'T', "date and time"},
    {'V', "varchar"},   {'Q', "varbinary"},
    {'W', "blob"},      {'G', "general (OLE)"},
    {'P', "picture"},   {'0', "null flags"},
    {'@', "timestamp"}, {'+', "autoincrement"},
    {'O', "double"},
};

std::string Hex(unsigned Value) {
  const char* Digits = "0123456789ABCDEF";
  return std::string{Digits[(Value >> 4) & 15], Digits[Value & 15]};
}

}  // namespace

// Checks what the first 32 bytes can tell by themselves. The lengths and the record count are
// passed on as they stand, and it is ReadDbfHeader that tests them.
DbfHeader ReadDbfHead(std::string_view Head, const std::string& FileName) {
  if (Head.size() < 32) throw TableDamaged(FileName, "the file is too short for a table header");
  DbfHeader Header;
  Header.Version = static_cast<unsigned char>(ReadByte(Head, 0));
  const VersionRow* Row = nullptr;
  for (const VersionRow& Each : Versions)
    if (Each.Byte == Header.Version) Row = &Each;
  if (!Row) throw TableUnsupported(FileName, "not a dBASE table (version byte " + Hex(Header.Version) + ")");
  // Refusal is never null, so its first character tells whether there is a reason to refuse.
  if (*Row->Refusal)
    throw TableUnsupported(FileName, std::string(Row->Refusal) + " (version byte " + Hex(Header.Version) + ")");
  if (ReadByte(Head, 15) != 0) throw TableUnsupported(FileName, "its records are encrypted (byte 15 is set)");
  Header.Visual = Row->Visual;
  Header.CodePageByte = static_cast<unsigned char>(ReadByte(Head, 29));
  // The year byte counts from 1900 and is kept that way, as SetHeaderDateToday does.
  Header.Year = static_cast<int>(ReadByte(Head, 1));
  Header.Month = static_cast<int>(ReadByte(Head, 2));
  Header.Day = static_cast<int>(ReadByte(Head, 3));
  Header.RecordCount = Read32(Head, 4);
  Header.HeaderLength = Read16(Head, 8);
  Header.RecordLength = Read16(Head, 10);
  return Header;
}

DbfHeader ReadDbfHeader(std::string_view Bytes, std::uint64_t FileSize, const std::string& FileName) {
  DbfHeader Header = ReadDbfHead(Bytes, FileName);
  // This throws every time, so the code after a call to it may rely on the condition just tested.
  const auto Damaged = [&](const std::string& What) { throw TableDamaged(FileName, What); };
  // The smallest header is 65 bytes: 32 fixed ones, one descriptor of 32 and the end mark.
  if (Header.HeaderLength < 65) Damaged("the header length " + std::to_string(Header.HeaderLength) + " is too short");
  // Bytes may be just the start of the file, so the header has to fit in both. The descriptor walk
  // below relies on this for its reads.
  if (static_cast<std::size_t>(Header.HeaderLength) > Bytes.size() ||
      static_cast<std::uint64_t>(Header.HeaderLength) > FileSize)
    Damaged("the header is cut short");
  std::size_t At = 32;
  // Byte 0 of a record is its deletion mark, so the first field starts at 1. Fields of 20 and 8
  // get the offsets 1 and 21, and Offset ends as the record length, 29.
  int Offset = 1;
  bool Ended = false;
  while (At < static_cast<std::size_t>(Header.HeaderLength)) {
    // The mark ends the walk, not the header length: Visual FoxPro keeps more bytes after the
    // mark, and they must not be taken for descriptors.
    if (ReadByte(Bytes, At) == 0x0D) {
      Ended = true;
      break;
    }
    // With less than a whole descriptor left and no end mark, the loop stops with Ended still
    // false, which is reported as damage below.
    if (At + 32 > static_cast<std::size_t>(Header.HeaderLength)) break;
    const std::string_view Descriptor = Bytes.substr(At, 32);
    const std::size_t Number = Header.Fields.size() + 1;
    const std::string Which = "field " + std::to_string(Number);
    FieldDescriptor Field;
    // A name ends at the first zero byte or after 11 bytes. What follows the zero is ignored,
    // since some programs leave old bytes there.
    std::size_t NameLength = 0;
    while (NameLength < 11 && Descriptor[NameLength] != '\0') ++NameLength;
    Field.Name = std::string(Descriptor.substr(0, NameLength));
    if (Field.Name.empty()) Damaged(Which + " has no name");
    for (char C : Field.Name)
      if (static_cast<unsigned char>(C) < 0x20) Damaged(Which + " has a control character in its name");
    const char Type = Descriptor[11];
    Field.Length = static_cast<int>(ReadByte(Descriptor, 16));
    Field.Decimals = static_cast<int>(ReadByte(Descriptor, 17));
    switch (Type) {
      case 'C':
        Field.Type = FieldType::Character;
        // Byte 17 is dropped for text, so a character field's width is byte 16 alone, at most 255.
        Field.Decimals = 0;
        break;
      case 'N':
      case 'F':
        Field.Type = FieldType::Numeric;
        // A width of 5 with 5 decimals is refused, as no digit or point would fit before them. No
        // decimals pass at any width here; a width of 0 is caught further down.
        if (Field.Decimals >= Field.Length && Field.Decimals > 0)
          Damaged(Which + " (" + Field.Name + ") has more decimals than width");
        break;
      case 'L':
        Field.Type = FieldType::Logical;
        Field.Decimals = 0;
        break;
      case 'D':
        Field.Type = FieldType::Date;
        Field.Decimals = 0;
        break;
      case 'M':
        Field.Type = FieldType::Memo;
        Field.Decimals = 0;
        break;
      default:
        // A letter known from a related format means a sound table that cannot be mapped; any
        // other letter is treated as damage.
        for (const ForeignType& Each : ForeignTypes)
          if (Each.Letter == Type)
            throw TableUnsupported(FileName, Which + " (" + Field.Name + ") has the type " + Type + " (" + Each.Name +
                                                 "), which genrun cannot map");
        Damaged(Which + " (" + Field.Name + ") has the unknown type " +
                (static_cast<unsigned char>(Type) >= 0x20 && static_cast<unsigned char>(Type) < 0x7F
                     ? std::string(1, Type)
                     : "byte " + Hex(static_cast<unsigned char>(Type))));
    }
    // Visual FoxPro's flags: a field that may be null keeps that in a
    // hidden field (refused above), a binary one holds no text.
    if (Header.Visual && (ReadByte(Descriptor, 18) & 0x04) != 0 && Field.Type != FieldType::Memo)
      throw TableUnsupported(FileName, Which + " (" + Field.Name + ") holds binary data, which genrun cannot map");
    // Tested for every type, since a field without width would share its offset with the next one.
    if (Field.Length == 0) Damaged(Which + " (" + Field.Name + ") has width 0");
    Field.Offset = Offset;
    Offset += Field.Length;
    Header.Fields.push_back(Field);
    At += 32;
  }
  if (!Ended) Damaged("the field descriptors are cut short (no end mark)");
  if (Header.Fields.empty()) Damaged("the table has no fields");
  // By now Offset is one more than the sum of the widths. A record length that differs would shift
  // every record after the first.
  if (Offset != Header.RecordLength)
    Damaged("the record length " + std::to_string(Header.RecordLength) + " does not match the fields (" +
            std::to_string(Offset) + ")");
  // Worked out in 64 bits, because a 32-bit count times the record length can overflow 32 bits.
  // With a header of 97, records of 29 and a count of 10, 387 bytes are needed: a file of 370
  // passes as one record short (358 would do), a file of 350 does not.
  const std::uint64_t Needed = static_cast<std::uint64_t>(Header.HeaderLength) +
                               static_cast<std::uint64_t>(Header.RecordCount) * static_cast<std::uint64_t>(Offset);
  // One record short, and that one the last: a torn append, which the
  // caller opens without it (Table::Open). Any other count beyond the file
  // is damage.
  if (Needed > FileSize && (Header.RecordCount == 0 || Needed - static_cast<std::uint64_t>(Offset) > FileSize))
    Damaged("the record count " + std::to_string(Header.RecordCount) + " goes beyond the end of the file");
  return Header;
}

// Counts the whole records really present, never more than the header claims. With a header of 97,
// records of 29, a count of 10 and a file of 370 bytes, 273 bytes of data hold 9 whole records.
std::uint32_t RecordsInFile(const DbfHeader& Header, std::uint64_t FileSize) {
  const auto Start = static_cast<std::uint64_t>(Header.HeaderLength);
  // Keeps the unsigned subtraction below from wrapping round and the division from meeting a zero
  // length.
  if (FileSize <= Start || Header.RecordLength <= 0) return 0;
  const std::uint64_t Whole = (FileSize - Start) / static_cast<std::uint64_t>(Header.RecordLength);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(Whole, Header.RecordCount));
}

// These eight bytes hold the version, the date and the record count, so they can be written over
// the start of a table without touching its lengths or descriptors.
std::string DbfHeadBytes(const DbfHeader& Header) {
  std::string Bytes(8, '\0');
  Bytes[0] = static_cast<char>(Header.Version);
  Bytes[1] = static_cast<char>(Header.Year & 0xFF);
  Bytes[2] = static_cast<char>(Header.Month & 0xFF);
  Bytes[3] = static_cast<char>(Header.Day & 0xFF);
  Write32(Bytes, 4, Header.RecordCount);
  return Bytes;
}

// HeaderLength must already leave room for 32 bytes, 32 more for each field and the end mark, and
// names may have at most 11 bytes. Bytes not set here stay zero.
std::string DbfHeaderBytes(const DbfHeader& Header) {
  std::string Bytes(static_cast<std::size_t>(Header.HeaderLength), '\0');
  Bytes.replace(0, 8, DbfHeadBytes(Header));
  Write16(Bytes, 8, static_cast<unsigned>(Header.HeaderLength));
  Write16(Bytes, 10, static_cast<unsigned>(Header.RecordLength));
  Bytes[29] = static_cast<char>(Header.CodePageByte);
  std::size_t At = 32;
  for (const FieldDescriptor& Field : Header.Fields) {
    // Replaces as many bytes as the name has, so nothing after it moves, and the zeros left behind
    // a shorter name end it.
    Bytes.replace(At, Field.Name.size(), Field.Name);
    Bytes[At + 11] = static_cast<char>(Field.Type);
    Bytes[At + 16] = static_cast<char>(Field.Length);
    Bytes[At + 17] = static_cast<char>(Field.Decimals);
    At += 32;
  }
  // At stands just past the last descriptor, where ReadDbfHeader looks for the mark.
  Bytes[At] = '\x0d';
  return Bytes;
}

void SetHeaderDateToday(DbfHeader& Header) {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  // tm_year counts from 1900 like the year byte, so 2025 is stored as 125; tm_mon starts at 0 and
  // needs the 1 added.
  Header.Year = Local.tm_year;
  Header.Month = Local.tm_mon + 1;
  Header.Day = Local.tm_mday;
}

}  // namespace tables
