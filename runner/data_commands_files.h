// The files the data commands name: found by the lookup rule with the
// extension added when none is given.
#pragma once

#include <string>

namespace runner {

// NAME.EXT when Name has no extension (a dot in a folder name does not count).
std::string WithExtension(const std::string& Name, const std::string& Extension);
// The file as found on the disk; throws LanguageError "File does not exist".
std::string FindExisting(const std::string& Name, const std::string& Extension);
// A file to write: the one found on the disk under its own name, else the
// name as the program writes it, upper-cased as the old file system would.
std::string NameToWrite(const std::string& Name, const std::string& Extension);

}  // namespace runner
