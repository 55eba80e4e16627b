/*
 * Resolves a name to a file in up to three steps, from cheap existence tests to a scan of the
 * directory under a key that ignores case and trailing blanks.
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

std::optional<std::string> FindFile(const std::string& GivenName) {
  if (FileExists(GivenName)) return GivenName;
  const std::string UpperName = UpperCaseLetters(GivenName);
  if (FileExists(UpperName)) return UpperName;
  if (GivenName.find('/') != std::string::npos) return std::nullopt;
  const std::string Wanted = FileMatchKey(GivenName);
  // A name of blanks only has no key to match.
  if (Wanted.empty()) return std::nullopt;
  std::vector<std::string> Names = DirectoryNames();
  // Comparing as unsigned keeps bytes from 0x80 after ASCII even where char is signed, so the same
  // entry wins everywhere.
  std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
      return static_cast<unsigned char>(X) < static_cast<unsigned char>(Y);
    });
  });
  for (const std::string& Name : Names)
    if (FileMatchKey(Name) == Wanted) return Name;
  return std::nullopt;
}

}  // namespace platform
