// Reading the user's screen file: finding it in the current directory and
// taking its lines, refusing a file that would not fit the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace generator {

// The name to open for the screen file: the name exactly as typed when such a
// file exists; then the stored, upper-cased name; otherwise the directory
// entry that matches it when letter case and trailing blanks are ignored (the
// first in byte order). The old file system matched names that way. Throws
// ScreenFileMissing when there is none.
std::string FindScreenFile(const std::string& TypedName);

// A name as FindScreenFile compares it: upper-cased, without trailing blanks.
std::string MatchKey(const std::string& Name);

// Number of runs of underscores in a line.
int CountSlots(const std::string& Line);

// Every line of the screen file, read with the usual line-end rules, as code
// page 437 text: a UTF-8 file is converted as Encoding says, and tabs become
// blanks to the next multiple of eight columns (a tab is never meant as text
// of a generated program). Throws ScreenFileMissing, or ScreenFileRefused for
// a name that cannot be used (see screen_file_name.h), for a file that is not
// a plain file (a FIFO, a device, a directory), when a UTF-8 line has a
// character without code page 437 text, or the file has more than 24 lines, a
// line of more than 80 characters (after the conversion) or more than 20
// slots. Only the first few kilobytes of a file
// are ever read.
// Lacking, when given, tells what TextFileReader::Cp437LacksCharacter tells.
std::vector<std::string> ReadScreenFile(const std::string& TypedName, platform::TextEncoding Encoding,
                                        std::optional<char32_t>* Lacking = nullptr);

// How a screen file is read: Encoding, tabs expanded, Auto deciding from as
// much as the limits ever let be read.
platform::TextReading ScreenFileReading(platform::TextEncoding Encoding);
// The lines of an opened screen file, read as ScreenFileReading says, with
// the limits and refusals of ReadScreenFile; ScreenFileName is the name the
// refusal shows, as the user sees it.
std::vector<std::string> ReadScreenLines(platform::TextFileReader& File, const std::string& ScreenFileName,
                                         platform::TextEncoding Encoding);

}  // namespace generator
