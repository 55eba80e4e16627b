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
// State cannot be used; empty when it can, and then its lines are in Lines
// (when given). The file is read once, so that what was checked is what is used.
// A screen file that Auto read as code page 437 although it is UTF-8 (see
// TextFileReader::Cp437LacksCharacter) gets a warning in Warning, to be shown
// on standard error: the run goes on.
std::string ScreenFileProblem(const RunState& State, std::vector<std::string>* Lines = nullptr,
                              std::string* Warning = nullptr);

// A field of the answers file, checked against its slot.
struct CheckedField {
  std::string Name;  // upper-cased
  std::string Picture;
  DeclaredShape Declared;  // the type and decimals the file gives, if any
};

// Checks every answer of a file ReadAnswersFile has read (Problems holds
// what the reading found), and the fields against the screen file it names;
// the answers go into State (with the screen file's lines as checked), the
// fields into Fields, and true when the file has no problem at all. An
// answers file that is one of the files the run writes or deletes, or the
// screen file itself, is a problem too.
bool CheckAnswers(const AnswersFile& File, RunState& State, std::vector<CheckedField>& Fields,
                  std::vector<AnswersProblem>& Problems);

// One line per problem on Err, in the order of their lines, those of the file
// as a whole last.
void ReportProblems(const std::string& FileName, std::vector<AnswersProblem> Problems, std::ostream& Err);

// One line on Err for each warning CheckAnswers left in State.
void ReportWarnings(const RunState& State, std::ostream& Err);

// The run of answers CheckAnswers has taken: the phases of a typed run, the
// progress lines on Out; an error stop (the screen file gone, changed or
// unusable since the checks, a file that cannot be written) is one line on
// Err and status 1. Then the warnings of system_warnings.h on Err, status 0.
// With State.Settings.CreateFiles the files of system_files.h follow, a
// CREATED line on Out for each file made; a file not made is a line on Err
// and status 1.
int RunCheckedAnswers(RunState& State, const std::vector<CheckedField>& Fields, std::ostream& Out, std::ostream& Err);

int RunBatch(const std::string& AnswersPath, const RunSettings& Settings, std::ostream& Out, std::ostream& Err);

}  // namespace generator
