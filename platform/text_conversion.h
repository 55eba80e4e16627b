// How the bytes of a text file and the names of files become the code page
// 437 text the programs hold. A file may be code page 437 or UTF-8; names meet
// the file system as UTF-8, so a name typed as "\x90CRAN01.ASC" is the file
// "ÉCRAN01.ASC" on the disk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a UTF-8 file may begin with; it is no part of the text.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// How a file's bytes become code page 437 text. Auto takes a file as UTF-8
// when it is valid UTF-8, holds at least one character of more than one byte
// (a leading byte-order mark counts) and every character of it has a code
// page 437 code a line can hold; any other file is code page 437 bytes.
enum class TextEncoding { Cp437, Utf8, Auto };

struct TextReading {
  TextEncoding Encoding = TextEncoding::Cp437;
  bool ExpandTabs = false;  // a tab becomes blanks up to the next multiple of eight columns
  // How much of the file Auto looks at to decide; the rest is taken to be alike.
  size_t AutoScanBytes = 65536;
};

// A character of a UTF-8 line that has no code page 437 text: invalid UTF-8
// (Byte is the byte where it starts) or a character the code page
// lacks, or one whose code would be a tab, a line end or the end-of-file mark.
struct TextFault {
  enum class Kinds { InvalidUtf8, NotInCp437, ControlCode };
  Kinds Kind = Kinds::InvalidUtf8;
  size_t Column = 0;  // where the character stands in the converted line, from 1
  unsigned char Byte = 0;
  char32_t Character = 0;
};

// The code page 437 text of one line's bytes, read as Reading says (Cp437 or
// Utf8). A UTF-8 character that has a code becomes it; a fault keeps its
// bytes as they are and is reported in Fault (the first of the line only).
std::string ConvertLine(std::string_view Bytes, const TextReading& Reading, std::optional<TextFault>& Fault);
// Whether Auto takes these bytes, the start of a file, as UTF-8. Cut: the
// bytes may end in the middle of a character.
bool IsCp437TextInUtf8(std::string_view Bytes, bool Cut);

// When Bytes (the start of a file, Cut as above) are UTF-8 with at least one
// character of more than one byte, but Auto does not take them because a
// character has no code page 437 text: the first such character.
std::optional<char32_t> Utf8CharacterCp437Lacks(std::string_view Bytes, bool Cut);

// The name a code page 437 file name has in the file system, and back (nothing
// for a name that is not UTF-8 of code page 437 letters).
std::string FileSystemName(const std::string& Name);
std::optional<std::string> NameFromFileSystem(const std::string& FileSystemName);

}  // namespace platform
