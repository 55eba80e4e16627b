/*
 * Resolves a name to an existing file, testing exact spellings before it lists a directory.
 * FindFile and FindFileBeside both try the name as given, then upper-cased, and only then pass the
 * directory's entries to FirstMatching, which compares them by FileMatchKey. When nothing matches,
 * the result is nullopt.
 */
#include "platform/file_lookup.h"

#include <algorithm>
#include <vector>

#include "platform/letter_case.h"
#include "platform/text_files.h"

namespace platform {

std::string FileMatchKey(const std::string& Name) {
  const size_t End = Name.find_last_not_of(' ');
  return UpperCaseLetters(End == std::string::npos ? std::string() : Name.substr(0, End + 1));
}

namespace {

// The first of Names in byte order whose FileMatchKey is Wanted.
std::optional<std::string> FirstMatching(std::vector<std::string> Names, const std::string& Wanted) {
  // Sorting makes the choice independent of listing order: of "readme" and "README", the latter
  // wins, as 'R' (0x52) precedes 'r' (0x72).
  std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
      // Plain char may be signed, which would put bytes from 0x80 up before ASCII.
      return static_cast<unsigned char>(X) < static_cast<unsigned char>(Y);
    });
  });
  for (const std::string& Name : Names)
    if (FileMatchKey(Name) == Wanted) return Name;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindFile(const std::string& GivenName) {
  if (FileExists(GivenName)) return GivenName;
  const std::string UpperName = UpperCaseLetters(GivenName);
  if (FileExists(UpperName)) return UpperName;
  if (GivenName.find('/') != std::string::npos) return std::nullopt;
  const std::string Wanted = FileMatchKey(GivenName);
  // A name of blanks alone has an empty key, which would match an entry named only with blanks.
  if (Wanted.empty()) return std::nullopt;
  return FirstMatching(DirectoryNames(), Wanted);
}

std::optional<std::string> FindFileBeside(const std::string& FileName, const std::string& Extension) {
  const std::size_t Slash = FileName.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "" : FileName.substr(0, Slash + 1);
  std::string Stem = FileName.substr(Folder.size());
  // Only the last extension goes ("a.b.dbf" leaves "a.b"); a leading dot starts the name, so ".x"
  // stays whole.
  if (const std::size_t Dot = Stem.rfind('.'); Dot != std::string::npos && Dot > 0) Stem.resize(Dot);
  const std::string Name = Stem + "." + Extension;
  if (FileExists(Folder + Name)) return Folder + Name;
  // The folder keeps its given case; only the name within it is varied.
  if (FileExists(Folder + UpperCaseLetters(Name))) return Folder + UpperCaseLetters(Name);
  const std::optional<std::string> Found =
      FirstMatching(DirectoryNames(Folder.empty() ? "." : Folder), FileMatchKey(Name));
  if (!Found) return std::nullopt;
  return Folder + *Found;
}

}  // namespace platform
