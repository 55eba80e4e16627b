#include "tables/code_page.h"

#include <optional>
#include <vector>

#include "platform/code_pages.h"
#include "platform/cp437.h"
#include "platform/file_lookup.h"
#include "platform/letter_case.h"
#include "platform/text_files.h"
#include "platform/utf8.h"
#include "tables/table_errors.h"

namespace tables {

namespace {

// The language drivers of byte 29 and the code page each names; Page only
// for those genrun reads.
struct Driver {
  unsigned char Byte;
  // Given for the pages that are not read as well, so that the refusal can name them.
  int Number;
  std::optional<CodePage> Page;
};

// clang-format off
constexpr Driver Drivers[] = {
    {0x00, 437, CodePage::Cp437},  // none given: the family's own
    {0x01, 437, CodePage::Cp437},  {0x09, 437, CodePage::Cp437},  {0x0B, 437, CodePage::Cp437},
    {0x0D, 437, CodePage::Cp437},  {0x0F, 437, CodePage::Cp437},  {0x11, 437, CodePage::Cp437},
    {0x15, 437, CodePage::Cp437},  {0x18, 437, CodePage::Cp437},  {0x19, 437, CodePage::Cp437},
    {0x1B, 437, CodePage::Cp437},
    {0x02, 850, CodePage::Cp850},  {0x0A, 850, CodePage::Cp850},  {0x0E, 850, CodePage::Cp850},
    {0x10, 850, CodePage::Cp850},  {0x12, 850, CodePage::Cp850},  {0x14, 850, CodePage::Cp850},
    {0x16, 850, CodePage::Cp850},  {0x1A, 850, CodePage::Cp850},  {0x1D, 850, CodePage::Cp850},
    {0x25, 850, CodePage::Cp850},  {0x37, 850, CodePage::Cp850},
    {0x03, 1252, CodePage::Cp1252}, {0x57, 1252, CodePage::Cp1252}, {0x58, 1252, CodePage::Cp1252},
    {0x59, 1252, CodePage::Cp1252},
    {0x04, 10000, {}}, {0x08, 865, {}},  {0x13, 932, {}},  {0x17, 865, {}},  {0x1C, 863, {}},
    {0x1F, 852, {}},   {0x22, 852, {}},  {0x23, 852, {}},  {0x24, 860, {}},  {0x26, 866, {}},
    {0x40, 852, {}},   {0x4D, 936, {}},  {0x4E, 949, {}},  {0x4F, 950, {}},  {0x50, 874, {}},
    {0x64, 852, {}},   {0x65, 866, {}},  {0x66, 865, {}},  {0x67, 861, {}},  {0x68, 895, {}},
    {0x69, 620, {}},   {0x6A, 737, {}},  {0x6B, 857, {}},  {0x6C, 863, {}},  {0x78, 950, {}},
    {0x79, 949, {}},   {0x7A, 936, {}},  {0x7B, 932, {}},  {0x7C, 874, {}},  {0x7D, 1255, {}},
    {0x7E, 1256, {}},  {0x96, 10007, {}}, {0x97, 10029, {}}, {0x98, 10006, {}}, {0xC8, 1250, {}},
    {0xC9, 1251, {}},  {0xCA, 1254, {}}, {0xCB, 1253, {}}, {0xCC, 1257, {}},
};
// clang-format on

// What a .CPG file's line may say for each code page genrun reads, upper-cased.
struct CpgWord {
  const char* Text;
  CodePage Page;
};

// The whole line has to equal an entry once it is trimmed and upper-cased: " utf-8 " is found, "CP
// 1252" with its inner blank is not.
constexpr CpgWord CpgWords[] = {
    {"UTF-8", CodePage::Utf8},       {"UTF8", CodePage::Utf8},     {"65001", CodePage::Utf8},
    {"1252", CodePage::Cp1252},      {"CP1252", CodePage::Cp1252}, {"WINDOWS-1252", CodePage::Cp1252},
    {"ANSI 1252", CodePage::Cp1252}, {"850", CodePage::Cp850},     {"CP850", CodePage::Cp850},
    {"IBM850", CodePage::Cp850},     {"OEM 850", CodePage::Cp850}, {"437", CodePage::Cp437},
    {"CP437", CodePage::Cp437},      {"IBM437", CodePage::Cp437},  {"OEM 437", CodePage::Cp437},
};

constexpr const char* Readable = "genrun reads 437, 850 and 1252, and UTF-8 named by a .CPG file";

std::string Hex(unsigned Value) {
  const char* Digits = "0123456789ABCDEF";
  return std::string{Digits[(Value >> 4) & 15], Digits[Value & 15]};
}

// The carriage return counts as a blank, so one left at the end of a line does not spoil the
// match. A line of nothing but blanks gives an empty text.
std::string Trimmed(const std::string& Text) {
  const auto First = Text.find_first_not_of(" \t\r");
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
}

// Two refusals are kept apart: a byte whose page is known but not read (0x65 is 866) names that
// page, while a byte missing from the list (0x05) leads to the advice to add a .CPG file.
CodePage PageOfDriver(const std::string& FileName, unsigned char Byte) {
  for (const Driver& Each : Drivers) {
    if (Each.Byte != Byte) continue;
    if (Each.Page) return *Each.Page;
    throw TableUnsupported(FileName, "its text is in code page " + std::to_string(Each.Number) + " (byte 29 is " +
                                         Hex(Byte) + "); " + Readable);
  }
  throw TableUnsupported(FileName, "byte 29 (" + Hex(Byte) +
                                       ") names no code page genrun knows; a .CPG file beside the table naming "
                                       "its code page lets genrun open it");
}

// The first line of the .CPG file, read as it stands.
CodePage PageOfCpg(const std::string& FileName, const std::string& CpgFile) {
  // Stays empty for an empty file, which then matches no entry and is refused; the driver byte is
  // not used as a fallback.
  std::string Line;
  // Whatever goes wrong in reading becomes a refusal of the table, so the caller has one kind of
  // error to handle and the message names the table.
  try {
    platform::TextFileReader Reader(CpgFile, {}, platform::FileKinds::PlainFileOnly);
    if (!Reader.AtEnd()) Line = Reader.ReadLine();
  } catch (const std::exception& Failure) {
    throw TableUnsupported(FileName, "its code page file cannot be read (" + std::string(Failure.what()) + ")");
  }
  const std::string Named = platform::UpperCaseLetters(Trimmed(Line));
  for (const CpgWord& Each : CpgWords)
    if (Named == Each.Text) return Each.Page;
  // The quoted line is cut to 40 bytes, so that a long line in a file of some other kind does not
  // swamp the message.
  throw TableUnsupported(FileName,
                         CpgFile + " names the code page \"" + Trimmed(Line).substr(0, 40) + "\"; " + Readable);
}

// Every page but 850 comes out as 1252, so callers must have dealt with 437 and UTF-8 before they
// ask.
platform::SingleByteCodePage SingleByte(CodePage Page) {
  return Page == CodePage::Cp850 ? platform::SingleByteCodePage::Cp850 : platform::SingleByteCodePage::Cp1252;
}

// The code page 437 code of a character read from a table: ASCII and its
// control codes as themselves, the upper half by its Unicode form.
char Cp437Of(char32_t Character) {
  if (Character < 0x80) return static_cast<char>(Character);
  const std::optional<unsigned char> Code = platform::UnicodeToCp437(Character);
  return Code ? static_cast<char>(*Code) : StandIn;
}

// A field's bytes cut into its characters: the code page 437 text of each
// and the bytes it was read from.
struct Unit {
  char Shown;
  std::string_view Bytes;
};

// The units are views into Bytes and must not outlive them. In UTF-8 the bytes C3 A9 41 give two
// units, é from two bytes and A from one; in the other pages each byte is a unit.
std::vector<Unit> UnitsOf(CodePage Page, std::string_view Bytes) {
  std::vector<Unit> Units;
  Units.reserve(Bytes.size());
  for (std::size_t At = 0; At < Bytes.size();) {
    const auto Byte = static_cast<unsigned char>(Bytes[At]);
    std::size_t Length = 1;
    char Shown = static_cast<char>(Byte);
    if (Page == CodePage::Utf8) {
      const platform::Utf8Character Read = platform::DecodeUtf8(Bytes.substr(At));
      if (Read.Result == platform::Utf8Character::Outcome::Complete) {
        Length = Read.Length;
        Shown = Cp437Of(Read.Character);
      } else {
        Length = std::max<std::size_t>(Read.Length, 1);
        Shown = StandIn;
      }
    } else if (Page != CodePage::Cp437 && Byte >= 0x80) {
      const std::optional<char32_t> Character = platform::CodePageToUnicode(SingleByte(Page), Byte);
      Shown = Character ? Cp437Of(*Character) : StandIn;
    }
    // The units follow each other without gaps, so the bytes of all of them joined are the field
    // exactly as it was.
    Units.push_back({Shown, Bytes.substr(At, Length)});
    At += Length;
  }
  return Units;
}

}  // namespace

std::string CodePageName(CodePage Page) {
  switch (Page) {
    case CodePage::Cp437: return "437";
    case CodePage::Cp850: return "850";
    case CodePage::Cp1252: return "1252";
    case CodePage::Utf8: return "UTF-8";
  }
  return "?";
}

CodePage ChooseCodePage(const std::string& FileName, unsigned char DriverByte) {
  if (const std::optional<std::string> Cpg = platform::FindFileBeside(FileName, "CPG"))
    return PageOfCpg(FileName, *Cpg);
  return PageOfDriver(FileName, DriverByte);
}

std::string TextFromTable(CodePage Page, std::string_view Bytes) {
  if (Page == CodePage::Cp437) return std::string(Bytes);
  std::string Text;
  Text.reserve(Bytes.size());
  for (const Unit& Each : UnitsOf(Page, Bytes)) Text += Each.Shown;
  // UTF-8 can give fewer characters than bytes, and the caller counts on the full width. "Café" in
  // a field of 10 is 5 bytes and 5 blanks, which makes 9 units, so one blank is added. Nothing is
  // ever cut, as there are no more units than bytes.
  Text.resize(Bytes.size(), ' ');
  return Text;
}

// Stops at the first character it cannot map, so the caller gets the whole field or nothing. The
// result may be longer than the field: byte 0x82 of code page 437 is é and comes out as C3 A9.
std::optional<std::string> Utf8FromTable(CodePage Page, std::string_view Bytes) {
  std::string Text;
  Text.reserve(Bytes.size());
  for (std::size_t At = 0; At < Bytes.size();) {
    const auto Byte = static_cast<unsigned char>(Bytes[At]);
    // Bytes below 0x80 are the same in all four pages and in UTF-8, so they are copied without a
    // lookup.
    if (Byte < 0x80) {
      Text += Bytes[At++];
      continue;
    }
    if (Page == CodePage::Utf8) {
      const platform::Utf8Character Read = platform::DecodeUtf8(Bytes.substr(At));
      if (Read.Result != platform::Utf8Character::Outcome::Complete) return std::nullopt;
      Text.append(Bytes.substr(At, Read.Length));
      At += Read.Length;
      continue;
    }
    // Code page 437 has a character for every byte; the optional is there so that both branches
    // have one type, and only the other pages can come back empty.
    const std::optional<char32_t> Character =
        Page == CodePage::Cp437 ? std::optional<char32_t>(platform::Cp437ToUnicode(Byte))
                                : platform::CodePageToUnicode(SingleByte(Page), Byte);
    if (!Character) return std::nullopt;
    Text += platform::EncodeUtf8(*Character);
    ++At;
  }
  return Text;
}

std::string TextToTable(CodePage Page, const std::string& Text, std::string_view Old, const FieldDescriptor& Field,
                        const std::string& TableName) {
  if (Page == CodePage::Cp437) return Text;
  const std::vector<Unit> Was = UnitsOf(Page, Old);
  std::string Bytes;
  Bytes.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto Code = static_cast<unsigned char>(Text[I]);
    if (Code < 0x80) {
      Bytes += Text[I];
    } else if (Text[I] == StandIn && I < Was.size() && Was[I].Shown == StandIn) {
      Bytes += Was[I].Bytes;  // a character this screen cannot show, where it was
    } else if (Page == CodePage::Utf8) {
      Bytes += platform::EncodeUtf8(platform::Cp437ToUnicode(Code));
    } else if (const std::optional<unsigned char> Byte =
                   platform::UnicodeToCodePage(SingleByte(Page), platform::Cp437ToUnicode(Code))) {
      Bytes += static_cast<char>(*Byte);
    } else {
      // Bytes is a local string, so a throw here or below leaves the field's old bytes untouched.
      throw ValueDoesNotFit(TableName, "Character not in code page " + CodePageName(Page) + ": " + Text[I] +
                                           " in the field " + FieldLabel(Field));
    }
  }
  // Text comes padded to the field's width, so its size is the limit. Blanks at its end give way
  // to longer characters: "Café" padded to 10 columns needs 11 bytes, and dropping one blank makes
  // it fit.
  const std::size_t Width = Text.size();
  while (Bytes.size() > Width && Bytes.back() == ' ') Bytes.pop_back();
  // What is still too long ends in something other than a blank, so cutting it would lose text or
  // split a character.
  if (Bytes.size() > Width)
    throw ValueDoesNotFit(TableName, "Text too long: the field " + FieldLabel(Field) + " holds " +
                                         std::to_string(Width) + " bytes of UTF-8, the text needs " +
                                         std::to_string(Bytes.size()));
  Bytes.resize(Width, ' ');
  return Bytes;
}

}  // namespace tables
