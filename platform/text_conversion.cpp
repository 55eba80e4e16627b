/*
 * Converts file text and file names between UTF-8 and the one-byte codes of CP437. Lines are
 * decoded one character at a time, and what has no usable code is reported while its bytes are
 * kept. Two scans over raw bytes judge whether text is UTF-8 that CP437 can hold, using the same
 * character test as the line conversion. The name functions are a strict pair: a name is accepted
 * back only in the form the outward conversion writes. No state is kept between calls.
 */
#include "platform/text_conversion.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr int EndOfFileMark = 26;  // Ctrl-Z

// The code a character of a file has, if a line can hold it: the codes of the
// tab, the line ends and the end-of-file mark have a meaning in a file.
std::optional<unsigned char> TextCodeOf(char32_t Character, TextFault::Kinds& Why) {
  const std::optional<unsigned char> Code = Cp437CodeOf(Character);
  if (!Code) {
    Why = TextFault::Kinds::NotInCp437;
    return std::nullopt;
  }
  // CP437 also has pictures at these codes: the right arrow U+2192 is code 26, which a file would
  // take as its end mark. The real ASCII controls are below 0x80 and pass.
  if (Character >= 0x80 && (*Code == '\t' || *Code == '\n' || *Code == '\r' || *Code == EndOfFileMark)) {
    Why = TextFault::Kinds::ControlCode;
    return std::nullopt;
  }
  return Code;
}

}  // namespace

std::string ConvertLine(std::string_view Bytes, const TextReading& Reading, std::optional<TextFault>& Fault) {
  Fault.reset();
  const bool Utf8 = Reading.Encoding == TextEncoding::Utf8;
  std::string Line;
  size_t I = 0;
  while (I < Bytes.size()) {
    const auto B = static_cast<unsigned char>(Bytes[I]);
    if (B == '\t' && Reading.ExpandTabs) {
      // Fills up to the next multiple of 8 in converted characters: at length 3 it adds 5 blanks,
      // at length 8 a full 8.
      Line.append(8 - Line.size() % 8, ' ');
      ++I;
      continue;
    }
    if (!Utf8 || B < 0x80) {
      Line += static_cast<char>(B);
      ++I;
      continue;
    }
    const Utf8Character Read = DecodeUtf8(Bytes.substr(I));
    const bool Complete = Read.Result == Utf8Character::Outcome::Complete;
    TextFault::Kinds Why = TextFault::Kinds::InvalidUtf8;
    const std::optional<unsigned char> Code = Complete ? TextCodeOf(Read.Character, Why) : std::nullopt;
    if (Code) {
      Line += static_cast<char>(*Code);
      I += Read.Length;
      continue;
    }
    // Only the first fault is kept; its column counts from 1 in the converted line, not in the
    // input bytes.
    if (!Fault) Fault = TextFault{Why, Line.size() + 1, B, Complete ? Read.Character : 0};
    // A character cut short by the end of the line is no UTF-8 either.
    const size_t Kept = Read.Length ? Read.Length : Bytes.size() - I;
    Line.append(Bytes.substr(I, Kept));
    I += Kept;
  }
  return Line;
}

// Plain ASCII gives false, since it reads the same in both encodings; a byte order mark alone
// gives true.
bool IsCp437TextInUtf8(std::string_view Bytes, bool Cut) {
  bool MultiByte = false;
  if (Bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) {
    Bytes.remove_prefix(Utf8ByteOrderMark.size());
    MultiByte = true;
  }
  size_t I = 0;
  while (I < Bytes.size()) {
    if (static_cast<unsigned char>(Bytes[I]) < 0x80) {
      ++I;
      continue;
    }
    const Utf8Character Read = DecodeUtf8(Bytes.substr(I));
    // A character split at the end is excused only when Bytes was cut there and an earlier
    // character or the mark already showed UTF-8.
    if (Read.Result == Utf8Character::Outcome::Incomplete) return Cut && MultiByte;
    TextFault::Kinds Why;
    if (Read.Result == Utf8Character::Outcome::Invalid || !TextCodeOf(Read.Character, Why)) return false;
    MultiByte = true;
    I += Read.Length;
  }
  return MultiByte;
}

std::optional<char32_t> Utf8CharacterCp437Lacks(std::string_view Bytes, bool Cut) {
  if (Bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) Bytes.remove_prefix(Utf8ByteOrderMark.size());
  std::optional<char32_t> Lacking;
  for (size_t I = 0; I < Bytes.size();) {
    const Utf8Character Read = DecodeUtf8(Bytes.substr(I));
    if (Read.Result == Utf8Character::Outcome::Incomplete && Cut) break;
    if (Read.Result != Utf8Character::Outcome::Complete) return std::nullopt;  // no UTF-8 at all
    TextFault::Kinds Why;
    // The scan goes on after the first find, because a later invalid byte must still turn the
    // answer into none.
    if (Read.Length > 1 && !Lacking && !TextCodeOf(Read.Character, Why)) Lacking = Read.Character;
    I += Read.Length;
  }
  return Lacking;
}

std::string FileSystemName(const std::string& Name) {
  std::string Result;
  for (const char C : Name) {
    const auto Code = static_cast<unsigned char>(C);
    if (Code < 127)
      Result += C;
    else
      Result += Cp437ToUtf8(Code);
  }
  return Result;
}

std::optional<std::string> NameFromFileSystem(const std::string& Name) {
  std::string Result;
  std::string_view Bytes = Name;
  while (!Bytes.empty()) {
    const Utf8Character Read = DecodeUtf8(Bytes);
    if (Read.Result != Utf8Character::Outcome::Complete) return std::nullopt;
    // Only the names FileSystemName gives: ASCII below 127 as itself, the
    // codes 127 to 255 by their characters.
    const char32_t Character = Read.Character;
    std::optional<unsigned char> Code;
    if (Character < 127)
      Code = static_cast<unsigned char>(Character);
    else if (Character >= 0x80)
      Code = Cp437CodeOf(Character);
    // A character whose code is below 127, such as U+2192 with 26, is refused: FileSystemName
    // writes that code as the plain byte, so two names would become one.
    if (!Code || (Character >= 0x80 && *Code < 127)) return std::nullopt;
    Result += static_cast<char>(*Code);
    Bytes.remove_prefix(Read.Length);
  }
  return Result;
}

}  // namespace platform
