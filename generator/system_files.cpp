/*
 * Makes the table and the two forms that the generated programs open, and prints what came of it.
 * CreateSystemFiles looks each file up first and makes it only when nothing answers to its name; a
 * failure becomes a line of Problems instead of an exception, so the next file still gets its
 * turn. FinishSystem reads the written programs back for their warnings, so it must run after they
 * are on disk, and then merges the files' report into the caller's. TellSystemFiles prints that
 * report, and its result depends on Problems alone.
 */
#include "generator/system_files.h"

#include <cstring>
#include <functional>
#include <stdexcept>

#include "emitters/program_variables.h"
#include "forms/system_forms.h"
#include "generator/chosen_forms.h"
#include "generator/system_warnings.h"
#include "generator/upper_case.h"
#include "platform/cp437.h"
#include "platform/file_lookup.h"
#include "platform/messages.h"
#include "platform/text_conversion.h"
#include "platform/text_files.h"
#include "tables/field_descriptor.h"
#include "tables/table.h"
#include "tables/table_errors.h"

namespace generator {

namespace {

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

// "an N", "a D": the letter as it is read out.
std::string TypeWithArticle(tables::FieldType Type) {
  // The cast relies on each FieldType value being the type's own letter, such as 'N' or 'C'.
  const char Letter = static_cast<char>(Type);
  return std::string(Letter == 'N' || Letter == 'L' || Letter == 'M' ? "an " : "a ") + Letter;
}

// One definition per entry, in the order of FieldTable, which fixes the order of the fields in the
// table. Nothing is checked here, so TableProblem must have found no fault first.
std::vector<tables::FieldDefinition> TableFields(const RunState& State) {
  std::vector<tables::FieldDefinition> Fields;
  for (const FieldEntry& Entry : State.FieldTable) {
    tables::FieldDefinition Definition;
    Definition.Name = Entry.FieldName;
    Definition.Type = Entry.Shape.Type;
    Definition.Length = Entry.Shape.Width;
    Definition.Decimals = Entry.Shape.Decimals;
    Fields.push_back(Definition);
  }
  return Fields;
}

// Makes the file Name with Create unless a file answers to the name; a
// failure becomes the file's problem.
void CreateIfMissing(const std::string& Name, const std::function<bool(const std::string&)>& Create,
                     SystemFilesReport& Report) {
  // A file already there leaves no trace in the report: it is neither created nor a problem.
  if (platform::FindFile(Name)) return;
  const std::string NotMade = Name + " not created: ";
  // Create also builds the contents of a form, so a failure to encode one is caught here as well.
  // The handlers go from the particular to the general; the two that carry an error number get
  // their text from strerror.
  try {
    // False: made meanwhile by someone else, which is as good as found.
    if (Create(Name)) Report.Created.push_back(Name);
  } catch (const tables::TableIoFailure& Failure) {
    Report.Problems.push_back(NotMade + std::strerror(Failure.ErrorNumber));
  } catch (const tables::TableFailure& Failure) {
    Report.Problems.push_back(NotMade + Failure.Problem);
  } catch (const platform::FileFailure& Failure) {
    Report.Problems.push_back(NotMade + std::strerror(Failure.ErrorNumber));
  } catch (const std::exception& Failure) {
    Report.Problems.push_back(NotMade + Failure.what());
  }
}

}  // namespace

// A field adds at most one fault, that of the first test it fails, and the faults of several
// fields are joined by "; ". The tests go from the name to the shape to the index key. Fields are
// counted from 1, so the entry at Index 0 is shown as "field 1". The key test applies only when
// the index key is exactly a field's name; a key such as A+B equals none and is left to
// IndexKeyWarning.
std::string TableProblem(const RunState& State) {
  if (State.FieldTable.empty())
    return "the screen file " + State.ScreenFileName + " has no field slot, and a table needs a field";
  std::string Faults;
  for (size_t Index = 0; Index < State.FieldTable.size(); ++Index) {
    const std::string& Name = State.FieldTable[Index].FieldName;
    const std::string Field = "field " + std::to_string(Index + 1) + ", " + Quoted(Name) + ", ";
    std::string Fault;
    if (!tables::IsFieldName(Name))
      Fault = Field + "is no dBASE field name (at most 10 letters, digits or _, starting with a letter)";
    else if (emitters::IsProgramVariable(Name))
      Fault = Field + "is a variable of the generated programs, whose place a field of that name would take";
    else if (!State.FieldTable[Index].ShapeFault.empty())
      Fault = Field + State.FieldTable[Index].ShapeFault;
    else if (Name == State.IndexKey && State.FieldTable[Index].Shape.Type != tables::FieldType::Character)
      Fault = Field + "is the index key and " + TypeWithArticle(State.FieldTable[Index].Shape.Type) +
              " field; the key must be a C field, since the edit and delete programs SEEK the text typed";
    if (!Fault.empty()) Faults += (Faults.empty() ? "" : "; ") + Fault;
  }
  return Faults;
}

SystemFilesReport CreateSystemFiles(const RunState& State) {
  SystemFilesReport Report;
  // The programs open the table as DatabaseName, to which dBASE adds .DBF.
  const std::string TableName = UpperCaseAnswer(State.DatabaseName + ".DBF");
  // The fields are judged only when the table is missing; with a table already there, a faulty
  // field is no problem of this run.
  if (!platform::FindFile(TableName)) {
    if (const std::string Why = TableProblem(State); !Why.empty())
      Report.Problems.push_back(TableName + " not created: " + Why);
    else
      CreateIfMissing(
          TableName,
          [&State](const std::string& Name) { return tables::CreateTableIfMissing(Name, TableFields(State)); }, Report);
  }
  // Bytes is a function rather than a finished string so that the form is encoded only once it is
  // known to be missing, and inside the try of CreateIfMissing.
  auto CreateForm = [&Report](const std::string& FormName, const std::function<std::string()>& Bytes) {
    if (FormName.empty()) return;  // nothing named, nothing to make
    CreateIfMissing(
        UpperCaseAnswer(FormName),
        [&Bytes](const std::string& Name) { return forms::CreateFormFile(platform::FileSystemName(Name), Bytes()); },
        Report);
  };
  // A form the user chose wins; otherwise a default is derived from the title and the fields.
  CreateForm(State.ReportFormName, [&State] {
    return forms::EncodeReportForm(State.ChosenReportForm ? *State.ChosenReportForm
                                                          : DefaultReportForm(State.SystemTitle, State.FieldTable));
  });
  CreateForm(State.LabelFormName, [&State] {
    return forms::EncodeLabelForm(State.ChosenLabelForm ? *State.ChosenLabelForm : DefaultLabelForm(State.FieldTable));
  });
  // Asked whether or not the table was just made, since the programs run their INDEX ON over an
  // existing table too.
  if (const std::string Warning = IndexKeyWarning(State); !Warning.empty()) Report.Warnings.push_back(Warning);
  return Report;
}

// The warnings about program lines are added even when CreateFiles is off; only the making of
// files depends on that setting.
void FinishSystem(const RunState& State, SystemFilesReport& Report) {
  for (std::string& Warning : ProgramLineWarnings(State)) Report.Warnings.push_back(std::move(Warning));
  if (!State.Settings.CreateFiles) return;
  SystemFilesReport Made = CreateSystemFiles(State);
  // Created and Problems replace what Report held, whereas warnings are appended, so those the
  // caller put there earlier stay in front.
  Report.Created = std::move(Made.Created);
  Report.Problems = std::move(Made.Problems);
  for (std::string& Warning : Made.Warnings) Report.Warnings.push_back(std::move(Warning));
}

bool TellSystemFiles(const SystemFilesReport& Report, std::ostream& Out, std::ostream& Err) {
  for (const std::string& Name : Report.Created) Out << "CREATED " << platform::Cp437TextToUtf8(Name) << '\n';
  // Flushed before anything goes to Err, so that the names come first when both streams end on one
  // terminal.
  Out.flush();
  for (const std::string& Warning : Report.Warnings) Err << platform::MessageLine(Warning) << '\n';
  // Problems are still code page 437 text and are converted here; the warnings above are UTF-8
  // already and must not be converted twice.
  for (const std::string& Problem : Report.Problems)
    Err << platform::MessageLine(platform::Cp437TextToUtf8(Problem)) << '\n';
  return Report.Problems.empty();
}

}  // namespace generator
