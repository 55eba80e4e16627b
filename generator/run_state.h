// Everything the phases of one generator run share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "emitters/emission_inputs.h"
#include "forms/label_form.h"
#include "forms/report_form.h"
#include "generator/field_types.h"
#include "generator/run_settings.h"
#include "platform/directory_lock.h"

namespace generator {

constexpr int MaxFieldSlots = 20;
constexpr int MaxScreenLines = 24;
constexpr int MaxScreenLineLength = 80;

struct FieldEntry {
  std::string FieldName;
  int FieldLength = 0;
  std::string Picture;
  FieldShape Shape;        // of the table's field (field_types.h)
  std::string ShapeFault;  // why the table cannot have the declared shape; empty when it can
  int Row = 0;  // of the screen file, which the label's lines follow
};

// The work-screen answers, FieldCount and FieldList are the emission inputs.
struct RunState : emitters::EmissionInputs {
  RunSettings Settings;
  std::string TypedScreenFileName;  // exactly as typed; ScreenFileName is upper-cased
  int FieldNumber = 1;
  int ListWidth = 0;
  std::vector<FieldEntry> FieldTable;        // entry i - 1 belongs to slot i
  std::vector<std::string> NamesGiven;       // entry i - 1 holds the name given to slot i
  std::vector<std::string> BackgroundLines;  // the lines of NS1.DAT
  // A batch run's screen file as its answers were checked against it: a run
  // that finds the file changed stops before it writes anything.
  std::optional<std::vector<std::string>> CheckedScreenLines;
  // The forms an answers file chose; without, --create-files makes the defaults.
  std::optional<forms::ReportForm> ChosenReportForm;
  std::optional<forms::LabelForm> ChosenLabelForm;
  // What a batch run says on standard error and goes on (UTF-8).
  std::vector<std::string> Warnings;
  // Held from the first work file written to the end of the run.
  platform::DirectoryLock FolderLock;
};

// Back to the start of a definition pass: nothing defined, numbering from 1.
inline void ResetFieldState(RunState& State) {
  State.FieldCount = 0;
  State.ListWidth = 0;
  State.FieldList.clear();
  State.FieldNumber = 1;
  State.FieldTable.clear();
  State.NamesGiven.clear();
}

}  // namespace generator
