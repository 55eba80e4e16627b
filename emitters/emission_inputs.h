// What the program emitters read of the generator's run state.
#pragma once

#include <optional>
#include <string>

#include "platform/pc.h"

namespace emitters {

struct EmissionInputs {
  std::string AuthorName;      // as typed
  std::string ScreenFileName;  // upper-cased
  std::string SystemPrefix;    // first four characters of ScreenFileName
  std::string DatabaseName;    // upper-cased
  std::string ReportFormName;  // upper-cased, ends in .FRM
  std::string LabelFormName;   // upper-cased, ends in .LBL
  std::string IndexKey;        // upper-cased
  std::string SearchPrompt;    // as typed
  std::string SystemTitle;     // as typed, may be empty
  int FieldCount = 0;          // slots defined; the programs take the first ten at most
  std::string FieldList;       // names joined by commas, without the last comma
  // The date and time line 3 of every program carries; when empty, the
  // clock's at the moment the line is written.
  std::optional<platform::TimeOfDay> ProgramDate;
};

}  // namespace emitters
