/*
 * Holds the command history in memory and mirrors it to a file. The constructor loads the file;
 * Add changes Kept first and then either appends the one line or has WriteAll replace the file, as
 * Rewrite and LinesInFile decide. A failure on the file side is not reported to the caller and
 * leaves Kept usable. Text is code page 437 in memory and UTF-8 on disk, converted on the way in
 * and out.
 */
#include "runner/command_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/cp437.h"
#include "platform/text_conversion.h"

namespace runner {

namespace {

// A history file is a few tens of kilobytes; anything far bigger is no history of ours.
constexpr std::size_t LargestFile = 1 << 20;

// The file's lines as code page 437 text; nothing when the file is damaged.
std::optional<std::vector<std::string>> LinesOf(const std::string& Bytes) {
  std::vector<std::string> Lines;
  std::size_t At = 0;
  while (At < Bytes.size()) {
    std::size_t End = Bytes.find('\n', At);
    // A last line without its newline still counts as a line.
    if (End == std::string::npos) End = Bytes.size();
    std::optional<platform::TextFault> Fault;
    const std::string Line =
        platform::ConvertLine(std::string_view(Bytes).substr(At, End - At), {platform::TextEncoding::Utf8}, Fault);
    // One bad line rejects the whole file. An empty line is bad too, but the newline ending the
    // file makes none, as the loop stops there.
    if (Fault || Line.empty() || Line.size() > CommandHistory::LineLength) return std::nullopt;
    for (const char C : Line)
      if (static_cast<unsigned char>(C) < ' ') return std::nullopt;
    Lines.push_back(Line);
    At = End + 1;
  }
  return Lines;
}

// A write may take only part of the bytes, so it goes on from Done until all are out. An
// interrupted call is repeated; a result of 0 counts as failure, or the loop might never end.
bool WriteWhole(int File, const std::string& Bytes) {
  for (std::size_t Done = 0; Done < Bytes.size();) {
    const ssize_t Wrote = ::write(File, Bytes.data() + Done, Bytes.size() - Done);
    if (Wrote < 0 && errno == EINTR) continue;
    if (Wrote <= 0) return false;
    Done += static_cast<std::size_t>(Wrote);
  }
  return true;
}

}  // namespace

std::string HistoryFileName() {
  const char* State = std::getenv("XDG_STATE_HOME");
  if (State && State[0] == '/') return std::string(State) + "/genrun/history";
  const char* Home = std::getenv("HOME");
  if (Home && *Home) return std::string(Home) + "/.local/state/genrun/history";
  return "";
}

CommandHistory::CommandHistory(std::string Name) : FileName(std::move(Name)) {
  if (FileName.empty()) return;
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return;
  std::string Bytes;
  char Buffer[4096];
  // The last block is usually short and fails the read, so gcount decides whether it still holds
  // bytes: 5000 bytes come as 4096 and then 904.
  while (In.read(Buffer, sizeof Buffer) || In.gcount() > 0) {
    Bytes.append(Buffer, static_cast<std::size_t>(In.gcount()));
    if (Bytes.size() > LargestFile) break;
  }
  const auto Lines = Bytes.size() > LargestFile || In.bad() ? std::nullopt : LinesOf(Bytes);
  // Kept stays empty, and the file is left alone until the first Add.
  if (!Lines) {
    Rewrite = true;
    return;
  }
  LinesInFile = Lines->size();
  // Of 620 lines the first 120 are passed over and the newest 500 kept.
  const std::size_t From = Lines->size() > Limit ? Lines->size() - Limit : 0;
  Kept.assign(Lines->begin() + static_cast<std::ptrdiff_t>(From), Lines->end());
  Rewrite = From > 0;
}

void CommandHistory::Add(const std::string& Line) {
  if (Line.empty() || Line.size() > LineLength || (!Kept.empty() && Kept.back() == Line)) return;
  Kept.push_back(Line);
  if (Kept.size() > Limit) Kept.erase(Kept.begin());
  if (FileName.empty()) return;
  // Once the file holds Limit lines, an append would make it too long, so each further line
  // rewrites it from Kept.
  if (Rewrite || LinesInFile >= Limit) {
    WriteAll();
    return;
  }
  if (!MakeFolder()) return;
  const int File = ::open(FileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (File < 0) return;
  if (WriteWhole(File, platform::Cp437TextToUtf8(Line) + "\n")) ++LinesInFile;
  ::close(File);
}

// The lines kept, through a file beside it renamed over it: a run killed
// midway leaves the old history whole.
void CommandHistory::WriteAll() {
  if (!MakeFolder()) return;
  std::string Bytes;
  for (const std::string& Line : Kept) Bytes += platform::Cp437TextToUtf8(Line) + "\n";
  const std::string Temporary = FileName + ".new";
  const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (File < 0) return;
  const bool Written = WriteWhole(File, Bytes);
  ::close(File);
  if (!Written || ::rename(Temporary.c_str(), FileName.c_str()) != 0) {
    ::unlink(Temporary.c_str());
    return;
  }
  // Reached only after the rename; after a failure both fields keep their values, so the next Add
  // tries the whole file again.
  LinesInFile = Kept.size();
  Rewrite = false;
}

// Every folder of the path that is missing, made for the user alone.
bool CommandHistory::MakeFolder() const {
  const std::size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos || Slash == 0) return true;
  const std::string Folder = FileName.substr(0, Slash);
  // The search starts at 1 to pass over the leading slash; the final round, with At at npos, makes
  // the full folder.
  for (std::size_t At = Folder.find('/', 1);; At = Folder.find('/', At + 1)) {
    const std::string Part = Folder.substr(0, At);
    if (::mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (At == std::string::npos) break;
  }
  struct stat Status {};
  // EEXIST also comes back when a plain file has that name, so the result is checked to be a
  // folder.
  return ::stat(Folder.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

}  // namespace runner
