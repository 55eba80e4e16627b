// A program file read once: its commands in order, with the blocks (IF,
// DO WHILE, DO CASE) matched up, so that running it only follows jumps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/command.h"
#include "platform/text_conversion.h"

namespace language {

struct Program {
  std::string FileName;  // as found on the disk, for messages
  std::vector<Command> Commands;
};

// Reads and parses a program file. Throws platform's file errors when it
// cannot be read; a line that cannot be parsed is a Broken command.
std::shared_ptr<const Program> ReadProgram(const std::string& FileName, platform::TextEncoding Encoding);
// The same from the file's bytes.
std::shared_ptr<const Program> ReadProgramBytes(const std::string& Bytes, const std::string& FileName,
                                                platform::TextEncoding Encoding);
// From the file's lines (code page 437 text).
std::shared_ptr<const Program> ParseProgram(const std::vector<std::string>& Lines, const std::string& FileName);

// Whether a command can run: not Broken and fitting its block.
inline bool CanRun(const Command& C) { return C.Problem.empty(); }

}  // namespace language
