// The golden cases of the emitters (tests/emitters/cases), used here as whole
// runs: the case's screen file, answers and field definitions typed into
// GENFORM, and the programs it writes compared with the case's expected ones.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/generator/generator_test_support.h"

namespace generator_test {

struct GoldenCase {
  std::string Name;
  std::string Folder;
  std::map<std::string, std::string> Inputs;  // inputs.txt: emission input by name
  std::vector<FieldAnswer> Fields;            // fields.txt
  WorkScreenAnswers Answers() const;
};

std::vector<GoldenCase> AllGoldenCases();
std::string ReadSourceFile(const std::string& Path);
std::vector<std::string> ProgramSuffixes();
// What a run tells on standard output as it writes the programs of a system:
// one CREATING line for each, in the order they are written.
std::string CreatingLines(const std::string& Prefix);
// Standard error's lines without those that warn ("genform: warning: ..."),
// and those lines alone.
std::string WithoutWarnings(const std::string& Lines);
std::string WarningsOf(const std::string& Lines);

// Text with its first From replaced by To; a From that is not there is a
// fault of the test itself, so that throws.
std::string Replaced(std::string Text, const std::string& From, const std::string& To);

// Differences between a written program and the expected one, line by line;
// line 3's date and time are compared with the run's own.
std::string ProgramDifferences(const std::string& Written, const std::string& Expected, const std::string& Date,
                               const std::string& Time);

}  // namespace generator_test
