// Golden cases for the program emitters. A case is a folder under
// tests/emitters/cases/ holding the answers of the work screen (inputs.txt),
// the work files GENFORM would have written from the case's screen file
// (NS2.DAT, POS1.DAT, SAYS.DAT, SAYS2.DAT) and, under expected/, the six
// programs GENFORM must write from them, byte for byte but for line 3's date
// and time.
//
// inputs.txt holds one Name=value line per emission input. The value is
// everything after the first '=' up to the line end, blanks and quotes
// included; "Name=" gives an empty value. Every name must appear once.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "emitters/emission_inputs.h"
#include "tests/support/script_session.h"

namespace golden {

// Every case folder, sorted by name.
std::vector<std::string> AllCaseNames();

// The folder of a case in the source tree.
std::string CaseFolder(const std::string& CaseName);

// A file's bytes; throws when it cannot be read.
std::string ReadBytes(const std::string& Path);

// The suffixes of the six programs in the order a run writes them: menu, add,
// edit, delete, view, print.
const std::vector<std::string>& ProgramSuffixes();

// Lines of a program with the given suffix ("MENU.PRG" and so on), for B
// background lines and F field lines copied from each field file.
int ExpectedLineCount(const std::string& Suffix, int BackgroundLines, int FieldLines);

// Progress row of the program with the given suffix: 5 for the menu, then
// every second row in the order of ProgramSuffixes().
int ProgressRow(const std::string& Suffix);

// One case, ready to run emitters in: a fresh program start on the script
// backend, a scratch current directory holding the case's work files, and
// the case's answers.
class GoldenCase {
 public:
  explicit GoldenCase(const std::string& CaseName);
  GoldenCase(const GoldenCase&) = delete;
  GoldenCase& operator=(const GoldenCase&) = delete;

  const std::string& Name() const { return CaseName; }
  // What the emitters are given; a test may change an answer before they run.
  emitters::EmissionInputs& Inputs() { return TheInputs; }
  // FieldCount as inputs.txt gives it.
  int InitialFieldCount() const { return FieldCountAtStart; }
  int BackgroundLineCount() const { return Background; }  // B: lines of NS2.DAT
  int FieldLineCount() const;                             // F = min(FieldCount at start, 10)
  testing_support::ScriptSession& Session() { return TheSession; }
  testing_support::TempDir& Dir() { return TheDir; }

  std::string ProgramFileName(const std::string& Suffix) const;  // SystemPrefix + Suffix
  std::string WrittenProgram(const std::string& Suffix) const;   // its bytes in the scratch directory

  // The written program against expected/<SystemPrefix + Suffix>, byte for
  // byte, except that line 3's date and time are only checked for their form.
  testing::AssertionResult MatchesExpected(const std::string& Suffix) const;
  // What holds for every program: CR LF after every line and nothing after
  // the last, no empty line, the line count, the file named from
  // SystemPrefix, line 3 naming it with a date and time.
  testing::AssertionResult FollowsProgramRules(const std::string& Suffix) const;
  // "CREATING " + the file name at column 1 of the program's progress row.
  testing::AssertionResult ShowsProgressLine(const std::string& Suffix);

 private:
  std::string CaseName;
  testing_support::ScriptSession TheSession;
  testing_support::TempDir TheDir;
  emitters::EmissionInputs TheInputs;
  int FieldCountAtStart = 0;
  int Background = 0;
};

}  // namespace golden
