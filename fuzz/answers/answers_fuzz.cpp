// An answers file's bytes, read and checked as genform --answers reads and
// checks them, against a few screen files in a scratch folder (the sample
// CLIENTS.ASC, one with a single 3-wide slot, one without slots, one too
// long to be used). A file is either refused, with one line per problem,
// each naming the file, in UTF-8 and without a control character, or
// taken, and then every answer and every field is within its limits, there
// is one field per slot, and each field's shape is one a table can have or
// has its fault. Every problem line starts with the program's
// name and the file's, and shows values escaped and cut short.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/answer_checks.h"
#include "generator/answers_file.h"
#include "generator/batch_run.h"
#include "generator/field_types.h"
#include "generator/scanner.h"
#include "generator/screen_file.h"
#include "generator/upper_case.h"
#include "platform/messages.h"
#include "platform/utf8.h"
#include "tables/field_descriptor.h"

namespace {

const char* const FileName = "answers.toml";

const char* const ClientsScreen =
    "\r\n"
    "           C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S\r\n"
    "\r\n"
    " First Name: _______________  Last Name: ____________________\r\n"
    "\r\n"
    "    Company: ______________________________\r\n"
    "\r\n"
    "     Street: _________________________  _________________________\r\n"
    "\r\n"
    "       City: _________________________  State: __  Zip Code: __________\r\n"
    "\r\n"
    "  Telephone:  Home: ____________  Work: ____________\r\n";

// The scratch folder is the working folder while an input is checked, and
// only then: libFuzzer names its corpus folders relative to the one it started in.
struct WorkingFolder {
  int Before = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  explicit WorkingFolder(const std::filesystem::path& Path) {
    if (Before < 0 || ::chdir(Path.c_str()) != 0) std::abort();
  }
  ~WorkingFolder() {
    if (::fchdir(Before) != 0) std::abort();
    ::close(Before);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
};

void Write(const std::string& Name, const std::string& Bytes) {
  std::ofstream Out(Name, std::ios::binary);
  Out << Bytes;
  if (!Out.flush()) std::abort();
}

// The screen files, in a folder of their own.
struct ScratchFolder {
  std::filesystem::path Path;
  ScratchFolder() {
    char Template[] = "/tmp/answers_fuzz.XXXXXX";
    if (!::mkdtemp(Template)) std::abort();
    Path = Template;
    const WorkingFolder In(Path);
    Write("CLIENTS.ASC", ClientsScreen);
    Write("ONESLOT.ASC", "Code: ___\r\n");
    Write("NOSLOTS.ASC", "Nothing to fill in here\r\n");
    std::string Long;
    for (int I = 0; I < 25; ++I) Long += "line\r\n";
    Write("LONGFILE.ASC", Long);
  }
  ~ScratchFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
};

bool EndsWith(const std::string& Text, const std::string& Ending) {
  return Text.size() >= Ending.size() && Text.compare(Text.size() - Ending.size(), Ending.size(), Ending) == 0;
}

const std::string& Stored(const generator::RunState& State, generator::Question Which) {
  using generator::Question;
  switch (Which) {
    case Question::Author: return State.AuthorName;
    case Question::ScreenFile: return State.ScreenFileName;
    case Question::Database: return State.DatabaseName;
    case Question::ReportForm: return State.ReportFormName;
    case Question::LabelForm: return State.LabelFormName;
    case Question::IndexKey: return State.IndexKey;
    case Question::SearchPrompt: return State.SearchPrompt;
    case Question::SystemTitle: return State.SystemTitle;
  }
  std::abort();
}

void CheckTaken(const generator::AnswersFile& File, const generator::RunState& State,
                const std::vector<generator::CheckedField>& Fields) {
  for (const generator::QuestionRule& Rule : generator::WorkScreenQuestions()) {
    if (!File.Answers[static_cast<size_t>(Rule.Which)].Given) std::abort();
    const std::string& Answer = Stored(State, Rule.Which);
    if (Answer.size() > static_cast<size_t>(Rule.MaxLength)) std::abort();
    if (Answer.size() < static_cast<size_t>(Rule.MinLength)) std::abort();
    if (Answer.empty() && !Rule.MayBeEmpty) std::abort();
    if (Rule.UpperCased && generator::UpperCaseAnswer(Answer) != Answer) std::abort();
    if (!Rule.Ending.empty() && !EndsWith(Answer, Rule.Ending)) std::abort();
  }
  const std::vector<generator::FieldSlot> Slots = generator::FindFieldSlots(
      generator::ReadScreenFile(State.TypedScreenFileName, State.Settings.ScreenFileEncoding));
  if (Fields.size() != Slots.size() || File.Fields.size() != Slots.size()) std::abort();
  for (size_t I = 0; I < Fields.size(); ++I) {
    const std::string& Name = Fields[I].Name;
    if (Name.empty() || Name.size() > static_cast<size_t>(generator::MaxFieldNameLength)) std::abort();
    if (generator::UpperCaseAnswer(Name) != Name) std::abort();
    for (size_t J = 0; J < I; ++J)
      if (Fields[J].Name == Name) std::abort();
    if (Fields[I].Picture.size() > static_cast<size_t>(Slots[I].Length)) std::abort();
    // A shape the table is not refused for is one the table library makes.
    std::string Fault;
    const generator::FieldShape Shape =
        generator::ResolveFieldShape(Fields[I].Picture, Slots[I].Length, Fields[I].Declared, Fault);
    if (Fault.empty() && !tables::CheckFieldDefinition({"F", Shape.Type, Shape.Width, Shape.Decimals}).empty())
      std::abort();
  }
}

void CheckRefused(const std::vector<generator::AnswersProblem>& Problems) {
  if (Problems.empty()) std::abort();
  std::ostringstream Err;
  generator::ReportProblems(FileName, Problems, Err);
  const std::string Report = Err.str();
  if (Report.empty() || Report.back() != '\n') std::abort();
  size_t Lines = 0;
  for (size_t Start = 0; Start < Report.size(); ++Lines) {
    const size_t End = Report.find('\n', Start);
    const std::string Line = Report.substr(Start, End - Start);
    if (Line.rfind(platform::ProgramName() + ": " + FileName + ":", 0) != 0) std::abort();
    // Nothing the escaper would change: no control or direction mark, which would garble the line.
    if (platform::EscapeText(Line) != Line) std::abort();
    if (Line.size() > 4096) std::abort();  // every value in it is cut short
    // UTF-8 throughout, and no control character, which would break or garble the line.
    for (size_t At = 0; At < Line.size();) {
      const platform::Utf8Character Decoded = platform::DecodeUtf8(std::string_view(Line).substr(At));
      if (Decoded.Result != platform::Utf8Character::Outcome::Complete) std::abort();
      if (Decoded.Character < 0x20 || (Decoded.Character >= 0x7f && Decoded.Character < 0xa0)) std::abort();
      At += Decoded.Length;
    }
    Start = End + 1;
  }
  if (Lines != Problems.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const ScratchFolder Folder;
  const WorkingFolder In(Folder.Path);
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  generator::AnswersFile File;
  std::vector<generator::AnswersProblem> Problems;
  const bool Read = generator::ReadAnswersText(Bytes, FileName, File, Problems);
  if (Read != Problems.empty()) std::abort();
  generator::RunState State;
  std::vector<generator::CheckedField> Fields;
  if (generator::CheckAnswers(File, State, Fields, Problems)) {
    if (!Problems.empty()) std::abort();
    CheckTaken(File, State, Fields);
  } else {
    CheckRefused(Problems);
  }
  return 0;
}
