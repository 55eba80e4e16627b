/*
 * Runs GENFORM on an answers file without any typing. RunBatch has the file read, CheckAnswers
 * tests the answers and the field tables against the screen file, and RunCheckedAnswers generates
 * the programs only when no problem was found. Reader and checks share one problem list, which is
 * reported sorted by line. RunState carries the stored answers, the warnings and the checked
 * screen lines from the checks into the run. The run goes through the slots again and stops if
 * their number no longer matches the checked fields.
 */
#include "generator/batch_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "console/console.h"
#include "emitters/emitters.h"
#include "emitters/work_file_names.h"
#include "generator/answer_checks.h"
#include "generator/answers_file.h"
#include "generator/chosen_forms.h"
#include "generator/error_stops.h"
#include "generator/field_dialog.h"
#include "generator/scanner.h"
#include "generator/screen_file.h"
#include "generator/system_files.h"
#include "generator/system_warnings.h"
#include "generator/upper_case.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/text_files.h"

namespace generator {

namespace {

// Gives for example "field 3 (row 5, column 12, 15 wide)".
std::string SlotText(int Number, const FieldSlot& Slot) {
  return "field " + std::to_string(Number) + " (row " + std::to_string(Slot.Row) + ", column " +
         std::to_string(Slot.Column) + ", " + std::to_string(Slot.Length) + " wide)";
}

// Checks the field tables against the slots of the screen file.
void CheckFields(const AnswersFile& File, const std::vector<FieldSlot>& Slots, const std::string& ScreenFileName,
                 std::vector<CheckedField>& Fields, std::vector<AnswersProblem>& Problems) {
  std::vector<std::string> NamesGiven;
  // Only tables that have a slot are checked one by one; a surplus on either side is reported
  // once, after the loop.
  const size_t Count = std::min(File.Fields.size(), Slots.size());
  for (size_t I = 0; I < Count; ++I) {
    const GivenField& Given = File.Fields[I];
    const int Number = static_cast<int>(I + 1);
    const std::string Where = SlotText(Number, Slots[I]) + ": ";
    const std::string Name = UpperCaseAnswer(Given.Name.Text);
    NamesGiven.push_back(Name);
    int EarlierSlot = 0;
    // A missing name was reported when the file was read; without this test it would be called
    // empty as well.
    if (Given.Name.Given) {
      switch (CheckFieldName(Name, NamesGiven, Number, EarlierSlot)) {
        case NameVerdict::Taken: break;
        case NameVerdict::Empty: Problems.push_back({Given.Name.Line, Where + "name is empty"}); break;
        case NameVerdict::TooLong:
          Problems.push_back({Given.Name.Line, Where + "name " + platform::ShownValue(platform::Cp437TextToUtf8(Name)) +
                                                   " has " + std::to_string(Name.size()) + " characters, at most " +
                                                   std::to_string(MaxFieldNameLength) + " can be given"});
          break;
        case NameVerdict::AlreadyGiven:
          Problems.push_back({Given.Name.Line, Where + "name " + platform::Cp437TextToUtf8(Name) +
                                                   " is already given to field " + std::to_string(EarlierSlot)});
          break;
      }
    }
    if (const std::string Why = RefusePicture(Given.Picture.Text, Slots[I].Length); !Why.empty())
      Problems.push_back({Given.Picture.Line, Where + Why});
    // Kept even with faults, so that Fields stays in step with Slots for the checks of the forms.
    // The run never sees such a list, since any problem prevents it.
    Fields.push_back({Name, Given.Picture.Text, Given.Declared});
  }
  const std::string Screen = platform::Cp437TextToUtf8(ScreenFileName);
  // With 5 tables and 3 slots the problem points at Fields[3], the fourth table and the first
  // without a slot. With 3 tables and 5 slots it points at the last line of the file, where the
  // next table would go, and describes field 4 from Slots[3].
  if (File.Fields.size() > Slots.size())
    Problems.push_back({File.Fields[Slots.size()].Line, std::to_string(File.Fields.size()) +
                                                            " [[field]] tables, but the screen file " + Screen +
                                                            " has " + std::to_string(Slots.size()) + " slots"});
  else if (File.Fields.size() < Slots.size())
    Problems.push_back(
        {File.LastLine, std::to_string(File.Fields.size()) + " [[field]] tables, but the screen file " + Screen +
                            " has " + std::to_string(Slots.size()) + " slots; " +
                            SlotText(static_cast<int>(File.Fields.size() + 1), Slots[File.Fields.size()]) +
                            " has none"});
}

// Only a warning: ScreenFileProblem still returns an empty text, and the screen file is used as
// read.
std::string Cp437LacksWarning(const std::string& ScreenFileName, char32_t Character) {
  char Code[16];
  std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Character));
  return "warning: the screen file " + platform::Cp437TextToUtf8(ScreenFileName) +
         " is UTF-8, but is read as code page 437 bytes, since code page 437 has no " + Code +
         "; --encoding=utf-8 reads it as UTF-8 and shows where such characters stand";
}

// The table's fields as the run will record them, for the checks of the forms.
std::vector<FieldEntry> FieldEntries(const std::vector<CheckedField>& Fields, const std::vector<FieldSlot>& Slots) {
  // Pairs fields and slots by place and stops at the shorter list, because CheckFields may have
  // found their numbers unequal.
  std::vector<FieldEntry> Entries;
  for (size_t I = 0; I < Fields.size() && I < Slots.size(); ++I)
  {
    FieldEntry Entry{Fields[I].Name, Slots[I].Length, Fields[I].Picture, {}, "", Slots[I].Row};
    // The shape is worked out from the picture and length already in the entry, so this has to
    // follow the line above.
    Entry.Shape = ResolveFieldShape(Entry.Picture, Entry.FieldLength, Fields[I].Declared, Entry.ShapeFault);
    Entries.push_back(Entry);
  }
  return Entries;
}

// Defines each slot with the next checked field, as the field dialog records a typed one.
SlotDefiner TakeFieldsInTurn(const std::vector<CheckedField>& Fields, size_t& Next) {
  // The definer holds references to Fields and Next, so both must outlive it. Next belongs to the
  // caller, who can read from it afterwards how many slots were defined.
  return [&Fields, &Next](RunState& State, ScanFiles& Files, const int& Row, const int& Column, const int& Length,
                          std::string& WorkingLine) {
    // The screen file was checked a moment ago; one with more slots now has changed since.
    if (Next >= Fields.size()) throw std::runtime_error("the screen file " + State.ScreenFileName + " has changed");
    const CheckedField& Field = Fields[Next++];
    DefineGivenFieldSlot(State, Files, Row, Column, Length, WorkingLine, Field.Name, Field.Picture, Field.Declared);
  };
}

// Progress lines go to Out for as long as the run lasts.
struct ProgressEchoTo {
  // The destructor takes the echo away even when an exception ends the run, so no pointer to Out
  // is left behind. It sets null rather than the earlier value, so two of these must not be
  // nested.
  explicit ProgressEchoTo(std::ostream& Out) { console::State().ProgressEcho = &Out; }
  ~ProgressEchoTo() { console::State().ProgressEcho = nullptr; }
};

// The files a run writes or deletes in the current directory (the work
// files, the six programs when the prefix is known) and the screen file it
// reads: the answers file must be none of them. Compared as files, not names:
// a name of the answers file's own, a hard link, "./" or a path from
// elsewhere are found alike.
void CheckAnswersFileIsItsOwn(const AnswersFile& File, const RunState& State, const std::string& ScreenFile,
                              std::vector<AnswersProblem>& Problems) {
  // Without an identity, as for answers given as bytes or a file that could not be opened, there
  // is nothing to compare.
  if (!File.Identity.Known) return;
  auto Is = [&File](const std::string& Name) {
    const std::optional<platform::NameStatus> Status = platform::LookAtName(Name);
    // A name for which no status is found counts as no match.
    return Status && File.Identity == FileIdentity{true, Status->Device, Status->Inode};
  };
  for (const std::string* Name : {&emitters::ScreenWorkFile, &emitters::Pos1WorkFile, &emitters::Ns1WorkFile,
                                  &emitters::Ns2WorkFile, &emitters::SaysWorkFile, &emitters::Says2WorkFile})
    if (Is(*Name))
      Problems.push_back({0, "is the work file " + *Name +
                                 " of GENFORM, which the run overwrites and deletes; "
                                 "keep the answers under another name"});
  // The prefix comes from an accepted screen file name; without one the names of the programs are
  // not known.
  if (!State.SystemPrefix.empty())
    for (const emitters::ProgramEmitter& Program : emitters::ProgramEmitters)
      if (const std::string Name = State.SystemPrefix + Program.Suffix; Is(Name))
        Problems.push_back({0, "is " + platform::Cp437TextToUtf8(Name) +
                                   ", which the run overwrites with a generated program; keep the answers under "
                                   "another name"});
  if (!ScreenFile.empty() && Is(ScreenFile))
    Problems.push_back(
        {0, "is the screen file " + platform::Cp437TextToUtf8(ScreenFile) + "; the answers need a file of their own"});
}

void RunPhases(RunState& State, const std::vector<CheckedField>& Fields) {
  console::ClearScreen();
  SetUpConsole();
  ResetFieldState(State);
  CopyScreenFile(State);
  size_t Next = 0;
  DefineFields(State, TakeFieldsInTurn(Fields, Next));
  // The definer throws when there are more slots than fields; this catches the opposite case,
  // where the scan ended with fields left over.
  if (Next != Fields.size()) throw std::runtime_error("the screen file " + State.ScreenFileName + " has changed");
  RunGenerationPhase(State);
}

}  // namespace

// Returns code page 437 text, which callers must convert, whereas Warning is UTF-8. An empty
// result can still come with a warning, so the two are looked at separately. Lines and Warning may
// be null when not wanted.
std::string ScreenFileProblem(const RunState& State, std::vector<std::string>* Lines, std::string* Warning) {
  const std::string& ScreenFileName = State.ScreenFileName;
  try {
    std::optional<char32_t> Lacking;
    // The file is looked up by the name as typed, while the messages use the stored one.
    std::vector<std::string> Read =
        ReadScreenFile(State.TypedScreenFileName, State.Settings.ScreenFileEncoding, &Lacking);
    // Reached only when the reading succeeded; after a failure the caller's lines are as they
    // were.
    if (Lines) *Lines = std::move(Read);
    if (Warning && Lacking) *Warning = Cp437LacksWarning(ScreenFileName, *Lacking);
    return "";
  } catch (const ScreenFileMissing&) {
    return ScreenFileMissingText(ScreenFileName);
  } catch (const ScreenFileRefused& Refusal) {
    return ScreenFileRefusedText(ScreenFileName, Refusal.Reason);
  } catch (const platform::FileFailure& Failure) {
    return FailureReportText(Failure.ErrorNumber, Failure.Name);
  }
}

bool CheckAnswers(const AnswersFile& File, RunState& State, std::vector<CheckedField>& Fields,
                  std::vector<AnswersProblem>& Problems) {
  if (!File.Parsed) return false;  // not read at all, or not TOML: nothing more to tell
  bool ScreenFileTaken = false;
  std::vector<std::string> ScreenLines;
  for (const QuestionRule& Rule : WorkScreenQuestions()) {
    const GivenAnswer& Given = File.Answers[static_cast<size_t>(Rule.Which)];
    // A missing answer is already in the problem list from the reading of the file.
    if (!Given.Given) continue;
    const std::string Key = AnswerKeys()[static_cast<size_t>(Rule.Which)];
    if (const std::string Why = RefuseAnswer(Rule, Given.Text); !Why.empty()) {
      Problems.push_back(
          {Given.Line,
           Key +
               (Given.Text.empty() ? "" : " \"" + platform::ShownValue(platform::Cp437TextToUtf8(Given.Text)) + "\"") +
               " " + Why});
      // A refused answer is not stored, but the questions after it are still checked.
      continue;
    }
    // Must come before the screen file is read, as ScreenFileProblem finds the name in State.
    StoreAnswer(State, Rule, Given.Text);
    if (Rule.Which == Question::ScreenFile) {
      // Read once: what is checked here is what the checks of the fields see.
      std::string Warning;
      if (const std::string Why = ScreenFileProblem(State, &ScreenLines, &Warning); !Why.empty())
        Problems.push_back({Given.Line, "screen_file: " + platform::Cp437TextToUtf8(Why)});
      else
        ScreenFileTaken = true;
      if (!Warning.empty()) State.Warnings.push_back(Warning);
    }
  }
  std::string ScreenFile;
  // Without a readable screen file there are no slots to check against, so fields and forms are
  // passed over rather than reported as surplus.
  if (ScreenFileTaken) {
    const std::vector<FieldSlot> Slots = FindFieldSlots(ScreenLines);
    CheckFields(File, Slots, State.ScreenFileName, Fields, Problems);
    // Needs the Fields that CheckFields has just filled.
    ChooseForms(File, FieldEntries(Fields, Slots), State, Problems);
    State.CheckedScreenLines = ScreenLines;
    try {
      ScreenFile = FindScreenFile(State.TypedScreenFileName);
    } catch (const ScreenFileMissing&) {
      // Gone since it was read: the run will say so.
    }
  }
  // Done even when the screen file was refused: the names of the work files are known in any case.
  CheckAnswersFileIsItsOwn(File, State, ScreenFile, Problems);
  // Looks at the whole list, including what the reader put there, so a file with a wrong key is
  // refused here even if its answers are all good.
  return Problems.empty();
}

void ReportProblems(const std::string& FileName, std::vector<AnswersProblem> Problems, std::ostream& Err) {
  std::stable_sort(Problems.begin(), Problems.end(), [](const AnswersProblem& A, const AnswersProblem& B) {
    return (A.Line == 0 ? 1 << 30 : A.Line) < (B.Line == 0 ? 1 << 30 : B.Line);
  });
  for (const AnswersProblem& Problem : Problems) Err << platform::MessageLine(ProblemLine(FileName, Problem)) << '\n';
}

void ReportWarnings(const RunState& State, std::ostream& Err) {
  for (const std::string& Warning : State.Warnings) Err << platform::MessageLine(Warning) << '\n';
}

int RunCheckedAnswers(RunState& State, const std::vector<CheckedField>& Fields, std::ostream& Out, std::ostream& Err) {
  ProgressEchoTo Echo(Out);
  try {
    SystemFilesReport Report;
    // Asked before RunPhases, while the run has not yet overwritten any program.
    if (const std::string Replaced = ReplacedProgramsWarning(State); !Replaced.empty())
      Report.Warnings.push_back(Replaced);
    RunPhases(State, Fields);
    FinishSystem(State, Report);
    // Programs may have been generated and the result still be 1, when TellSystemFiles returns
    // false.
    return TellSystemFiles(Report, Out, Err) ? 0 : 1;
  } catch (const std::exception&) {
    // A standard exception from any phase ends here as one line on Err, and the result is 1.
    Err << platform::MessageLine(platform::Cp437TextToUtf8(MessageOfCurrentStop(State.ScreenFileName).Line)) << '\n';
  }
  return 1;
}

int RunBatch(const std::string& AnswersPath, const RunSettings& Settings, std::ostream& Out, std::ostream& Err) {
  // The checks look at the names of the programs; their writers take what was seen.
  const platform::NamesLookedAt OneLookEach;
  RunState State;
  State.Settings = Settings;
  State.ProgramDate = Settings.ProgramDate;
  std::vector<CheckedField> Fields;
  std::vector<AnswersProblem> Problems;
  AnswersFile File;
  // The result can be ignored: CheckAnswers sees a failure by File.Parsed or by the problems in
  // the list.
  ReadAnswersFile(AnswersPath, File, Problems);
  const bool Taken = CheckAnswers(File, State, Fields, Problems);
  // Warnings are shown whether or not the answers are taken, and ahead of the problems.
  ReportWarnings(State, Err);
  if (!Taken) {
    ReportProblems(AnswersPath, Problems, Err);
    return 1;
  }
  return RunCheckedAnswers(State, Fields, Out, Err);
}

}  // namespace generator
