/*
 * Turns the name given in a command into one with an extension, then finds that file or works out
 * the name to create it under. FindExisting and NameToWrite both go through WithExtension first,
 * so reading and writing agree on the name they look for.
 */
#include "runner/data_commands_files.h"

#include "language/errors.h"
#include "platform/file_lookup.h"

namespace runner {

namespace {

std::string WithoutTrailingBlanks(const std::string& S) {
  const size_t End = S.find_last_not_of(' ');
  return End == std::string::npos ? std::string() : S.substr(0, End + 1);
}

}  // namespace

std::string WithExtension(const std::string& Given, const std::string& Extension) {
  const std::string Name = WithoutTrailingBlanks(Given);
  const size_t Slash = Name.rfind('/');
  const size_t Dot = Name.rfind('.');
  // A dot before the last slash belongs to a folder: "A.B/C" with "DBF" becomes "A.B/C.DBF". A
  // name ending in a bare dot, "C.", counts as having its extension.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return Name + "." + Extension;
  return Name;
}

std::string FindExisting(const std::string& Name, const std::string& Extension) {
  const std::string Wanted = WithExtension(Name, Extension);
  if (const auto Found = platform::FindFile(Wanted)) return *Found;
  throw language::LanguageError("File does not exist: " + Wanted);
}

std::string NameToWrite(const std::string& Name, const std::string& Extension) {
  std::string Wanted = WithExtension(Name, Extension);
  if (const auto Found = platform::FindFile(Wanted)) return *Found;
  const size_t Slash = Wanted.rfind('/');
  // Folders keep the case given; only the part after the last slash changes.
  for (size_t I = Slash == std::string::npos ? 0 : Slash + 1; I < Wanted.size(); ++I)
    if (Wanted[I] >= 'a' && Wanted[I] <= 'z') Wanted[I] = static_cast<char>(Wanted[I] - 'a' + 'A');
  return Wanted;
}

}  // namespace runner
