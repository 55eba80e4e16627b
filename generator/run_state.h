// Everything the phases of one generator run share.
#pragma once

#include <string>
#include <vector>

#include "emitters/emission_inputs.h"

namespace generator {

constexpr int MaxFieldSlots = 20;
constexpr int MaxScreenLines = 24;

struct FieldEntry {
  std::string FieldName;
  int FieldLength = 0;
  std::string Picture;
};

// The work-screen answers, FieldCount and FieldList are the emission inputs.
struct RunState : emitters::EmissionInputs {
  int FieldNumber = 1;
  int ListWidth = 0;
  std::vector<FieldEntry> FieldTable;    // up to MaxFieldSlots entries
  std::vector<std::string> NamesGiven;   // up to MaxFieldSlots entries
  std::vector<std::string> BackgroundLines;  // the lines of NS1.DAT
  int ScreenLineCount = 0;
  bool ErrorTrap = false;
};

}  // namespace generator
