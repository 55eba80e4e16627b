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
  int Listed = 0;
  std::deque<std::string> ToRead{FoundName};
  std::set<std::string> Seen{FoundName};
  while (!ToRead.empty()) {
    const std::string Name = ToRead.front();
    ToRead.pop_front();
    std::shared_ptr<const language::Program> P;
    try {
      P = language::ReadProgram(Name, Encoding);
    } catch (const std::exception& Error) {
      List(Out, Name, 0, std::string("cannot be read: ") + Error.what(), "");
      ++Listed;
      continue;
    }
    for (const language::Command& C : P->Commands) {
      if (!language::CanRun(C)) {
        List(Out, Name, C.Line, C.Problem, C.Text);
        ++Listed;
        continue;
      }
      if (C.Kind != language::Verb::DoFile || C.Deferred || C.Names.empty() || C.Names[0].empty()) continue;
      const std::string Wanted = ProgramFileName(C.Names[0]);
      const auto Found = platform::FindFile(Wanted);
      if (!Found) {
        List(Out, Name, C.Line, "File does not exist: " + Wanted, C.Text);
        ++Listed;
      } else if (Seen.insert(*Found).second) {
        ToRead.push_back(*Found);
      }
    }
  }
  return Listed;
}

}  // namespace runner
