/*
 * Walks the programs breadth first, with a queue of files still to read and a set of the names
 * already queued. Each file is parsed, its commands that cannot run are listed, and the files its
 * DO lines name join the queue.
 */
#include "runner/check.h"

#include <deque>
#include <set>

#include "language/program.h"
#include "platform/file_lookup.h"
#include "runner/error_dialogue.h"
#include "runner/session.h"

namespace runner {

namespace {

void List(std::ostream& Out, const std::string& FileName, int Line, const std::string& Reason,
          const std::string& Text) {
  ErrorReport Report;
  Report.FileName = FileName;
  Report.Line = Line;
  Report.Message = Reason;
  Report.Text = Text;
  Out << DescribeForStandardError(Report) << '\n';
}

}  // namespace

int CheckPrograms(const std::string& FoundName, platform::TextEncoding Encoding, std::ostream& Out) {
  // Each program to read, with the DO line that first named it, where a
  // called program that cannot be read is listed.
  struct Pending {
    std::string Name;
    std::string CallerName;
    int CallerLine = 0;
    std::string CallerText;
  };
  int Listed = 0;
  std::deque<Pending> ToRead{{FoundName, "", 0, ""}};
  std::set<std::string> Seen{FoundName};
  while (!ToRead.empty()) {
    // Copied, not referenced, because pop_front destroys the element.
    const Pending Next = ToRead.front();
    ToRead.pop_front();
    std::shared_ptr<const language::Program> P;
    try {
      P = language::ReadProgram(Next.Name, Encoding);
    } catch (const std::exception& Error) {
      // An empty CallerName marks the first program, which has no DO line to be listed at, so its
      // error goes on to the caller.
      if (Next.CallerName.empty()) throw;
      List(Out, Next.CallerName, Next.CallerLine, Next.Name + " cannot be read: " + Error.what(), Next.CallerText);
      ++Listed;
      continue;
    }
    for (const language::Command& C : P->Commands) {
      if (!language::CanRun(C)) {
        List(Out, Next.Name, C.Line, C.Problem, C.Text);
        ++Listed;
        continue;
      }
      if (C.Kind != language::Verb::DoFile || C.Deferred || C.Names.empty() || C.Names[0].empty()) continue;
      const std::string Wanted = ProgramFileName(C.Names[0]);
      const auto Found = platform::FindFile(Wanted);
      if (!Found) {
        List(Out, Next.Name, C.Line, "File does not exist: " + Wanted, C.Text);
        ++Listed;
      } else if (Seen.insert(*Found).second) {
        // A name enters Seen when it is queued, so two programs that call each other are each read
        // once and the loop ends. Later DO lines for the same file add nothing, even when it
        // cannot be read.
        ToRead.push_back({*Found, Next.Name, C.Line, C.Text});
      }
    }
  }
  return Listed;
}

}  // namespace runner
