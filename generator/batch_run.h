// A generation without a terminal, from an answers file: every answer is
// checked as the work screen and the field dialog check it, and against the
// screen file, before any file is written; a file with problems gets one
// line per problem on Err and exit status 1, and nothing is written. Then the
// run goes through the same phases as a typed one, with the progress lines
// on Out, and an error stop is one line on Err with exit status 1.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "generator/answers_file.h"
#include "generator/genform.h"

namespace generator {

// What the screen would say, in its first line, when the screen file of
// State cannot be used; empty when it can.
std::string ScreenFileProblem(const RunState& State);

// A field of the answers file, checked against its slot.
struct CheckedField {
  std::string Name;  // upper-cased
  std::string Picture;
};

// Checks every answer of a file ReadAnswersFile has read (Problems holds
// what the reading found), and the fields against the screen file it names;
// the answers go into State, the fields into Fields, and true when the file
// has no problem at all.
bool CheckAnswers(const AnswersFile& File, RunState& State, std::vector<CheckedField>& Fields,
                  std::vector<AnswersProblem>& Problems);

// One line per problem on Err, in the order of their lines, those of the file
// as a whole last.
void ReportProblems(const std::string& FileName, std::vector<AnswersProblem> Problems, std::ostream& Err);

int RunBatch(const std::string& AnswersPath, const RunSettings& Settings, std::ostream& Out, std::ostream& Err);

}  // namespace generator
