#include "runner/data_commands.h"

#include "language/errors.h"
#include "platform/file_lookup.h"
#include "platform/text_files.h"
#include "runner/print_commands.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Verb;

namespace {

std::string WithoutTrailingBlanks(const std::string& S) {
  const size_t End = S.find_last_not_of(' ');
  return End == std::string::npos ? std::string() : S.substr(0, End + 1);
}

// ERASE name: a missing file is an error.
void Erase(const Command& C) {
  const std::string Name = WithoutTrailingBlanks(C.Names[0]);
  const auto Found = platform::FindFile(Name);
  if (!Found) throw LanguageError("File does not exist: " + Name);
  platform::DeleteFile(*Found);
}

}  // namespace

void RunDataCommand(Session& S, const Command& C) {
  switch (C.Kind) {
    case Verb::Erase: Erase(C); return;
    case Verb::ReportForm: RunReportForm(S, C); return;
    case Verb::LabelForm: RunLabelForm(S, C); return;
    case Verb::Close: S.Table.Close(); return;
    case Verb::Use:
      if (C.Names.empty()) {
        S.Table.Close();
        return;
      }
      break;
    default: break;
  }
  throw LanguageError("table commands are not available in this build");
}

}  // namespace runner
