#include "emitters/program_variables.h"

#include <algorithm>

namespace emitters {

const std::vector<std::string>& ProgramVariableNames() {
  static const std::vector<std::string> Names = {
      "ANSWER",    "MAIN",     "RUNIT",     "CHOICE",     "LOOPIT",    "INDEXKEY",  "INDEXLN",
      "SEEKINFO",  "MAINLOOP", "SECOND",    "THIRDONE",   "TRYAGAIN",  "WANTIT",    "MOREEDITS",
      "PACKIT",    "DELETEIT", "SPACELEFT", "GETINFO",    "FILTEREXP", "NEWINDEX",  "INDEXCHANG",
      "SETFILTER", "INPUTOK",  "MORELIST",  "REPORTNAME", "LABELNAME", "PRINTTYPE",
  };
  return Names;
}

bool IsProgramVariable(const std::string& Name) {
  std::string Upper = Name;
  // ASCII only: no variable name has another letter, and a name that does
  // cannot match one however it is cased.
  for (char& C : Upper)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  const std::vector<std::string>& Names = ProgramVariableNames();
  return std::find(Names.begin(), Names.end(), Upper) != Names.end();
}

}  // namespace emitters
