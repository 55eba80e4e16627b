// Finding a file that a user or a program names in the current directory,
// as the old file system did: the name exactly as given when such a file
// exists; then the upper-cased name; otherwise the directory entry that
// matches it when letter case and trailing blanks are ignored (the first in
// byte order). A name holding '/' is taken only as given or upper-cased.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> FindFile(const std::string& GivenName);

// The file beside FileName (in its folder) named as it is but for the
// extension, which is Extension: as given or upper-cased, else any entry
// that matches when letter case is ignored (ROADS.DBF finds roads.cpg).
std::optional<std::string> FindFileBeside(const std::string& FileName, const std::string& Extension);

// A name as FindFile compares it: upper-cased, without trailing blanks.
std::string FileMatchKey(const std::string& Name);

}  // namespace platform
