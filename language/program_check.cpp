/*
 * Follows the DO commands from the given programs and collects a message for each line that cannot
 * run. Programs wait in a queue, so those given are read before those they call. A name enters the
 * queue only when it is new to Seen, which also ends the walk when programs call each other.
 */
#include "language/program_check.h"

#include <deque>
#include <set>

#include "language/program.h"
#include "platform/cp437.h"
#include "platform/file_lookup.h"

namespace language {

std::string ProgramFileName(const std::string& Name) {
  const size_t Slash = Name.rfind('/');
  const size_t Dot = Name.rfind('.');
  // A dot before the last slash belongs to a folder: "../MENU" becomes "../MENU.PRG", while
  // "MENU.TXT" stays as it is.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return Name + ".PRG";
  return Name;
}

std::string DescribeLineProblem(const std::string& FileName, int Line, const std::string& Message,
                                const std::string& Text) {
  return platform::Cp437TextToUtf8(FileName) + ":" + std::to_string(Line) + ": " + platform::Cp437TextToUtf8(Message) +
         ": " + platform::Cp437TextToUtf8(Text);
}

std::vector<std::string> LinesThatCannotRun(const std::vector<std::string>& FoundNames,
                                            platform::TextEncoding Encoding) {
  // Each program to read, with the DO line that first named it, where a
  // called program that cannot be read is listed.
  struct Pending {
    std::string Name;
    std::string CallerName;
    int CallerLine = 0;
    std::string CallerText;
  };
  std::vector<std::string> Lines;
  std::deque<Pending> ToRead;
  std::set<std::string> Seen;
  for (const std::string& Name : FoundNames)
    if (Seen.insert(Name).second) ToRead.push_back({Name, "", 0, ""});
  while (!ToRead.empty()) {
    const Pending Next = ToRead.front();
    ToRead.pop_front();
    std::shared_ptr<const Program> P;
    try {
      P = ReadProgram(Next.Name, Encoding);
    } catch (const std::exception& Error) {
      // An empty CallerName marks a program that was asked for directly; there is no DO line to
      // list its error at.
      if (Next.CallerName.empty()) throw;
      Lines.push_back(DescribeLineProblem(Next.CallerName, Next.CallerLine,
                                          Next.Name + " cannot be read: " + Error.what(), Next.CallerText));
      continue;
    }
    for (const Command& C : P->Commands) {
      if (!CanRun(C)) {
        Lines.push_back(DescribeLineProblem(Next.Name, C.Line, C.Problem, C.Text));
        continue;
      }
      if (C.Kind != Verb::DoFile || C.Deferred || C.Names.empty() || C.Names[0].empty()) continue;
      const std::string Wanted = ProgramFileName(C.Names[0]);
      const auto Found = platform::FindFile(Wanted);
      // A missing file is not put in Seen, so every DO line that names it is listed. A file that
      // is found but cannot be read is listed once, at the first DO that led to it.
      if (!Found)
        Lines.push_back(DescribeLineProblem(Next.Name, C.Line, "File does not exist: " + Wanted, C.Text));
      else if (Seen.insert(*Found).second)
        ToRead.push_back({*Found, Next.Name, C.Line, C.Text});
    }
  }
  return Lines;
}

int CheckPrograms(const std::string& FoundName, platform::TextEncoding Encoding, std::ostream& Out) {
  const std::vector<std::string> Lines = LinesThatCannotRun({FoundName}, Encoding);
  for (const std::string& Line : Lines) Out << Line << '\n';
  return static_cast<int>(Lines.size());
}

}  // namespace language
