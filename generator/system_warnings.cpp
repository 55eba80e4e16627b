/*
 * Words the warnings about a system from two sources: the program files on disk, found by prefix
 * and suffix, and the index key in State. The functions change neither State nor any file; they
 * return finished UTF-8 text, empty when there is nothing to say. When they are called matters,
 * because ReplacedProgramsWarning reads the headers of the old programs and ProgramLineWarnings
 * the text of the new ones, under the same names.
 */
#include "generator/system_warnings.h"

#include <fstream>

#include "emitters/emitters.h"
#include "generator/field_expressions.h"
#include "language/program_check.h"
#include "platform/cp437.h"
#include "platform/file_lookup.h"

namespace generator {

namespace {

constexpr const char* Warning = "warning: ";

// The program's header comment names its database on the first line that
// begins so; only the first lines are read.
constexpr const char* CreatedLine = "*  THIS PROGRAM WAS CREATED WITH GENFORM";
constexpr const char* DatabaseLine = "*  THIS PRG FILE ";
constexpr int HeaderLines = 8;

std::string Utf8(const std::string& Cp437) { return platform::Cp437TextToUtf8(Cp437); }

// The database (X of "... X.DBF") a program of ours was written for; empty
// for a file that is not one.
std::string DatabaseOf(const std::string& FileName) {
  // Binary mode keeps the carriage return on every platform, and the loop strips it. A file that
  // cannot be opened yields no line and so counts as none of ours.
  std::ifstream In(FileName, std::ios::binary);
  std::string Line;
  for (int Number = 0; Number < HeaderLines && std::getline(In, Line); ++Number) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // The first line must match in full, so a user's own program under the same name is not taken
    // for a generated one.
    if (Number == 0 && Line != CreatedLine) return "";
    if (Line.rfind(DatabaseLine, 0) != 0 || Line.size() < 4 || Line.compare(Line.size() - 4, 4, ".DBF") != 0) continue;
    // The name lies between the last blank and ".DBF"; the 5 is that blank plus the four
    // characters of the ending. A line of 30 characters ending in " CUST.DBF" has Blank at 21, and
    // 30 - 21 - 5 = 4 characters give CUST. A blank is sure to be found, as DatabaseLine holds
    // some.
    const size_t Blank = Line.rfind(' ');
    return Line.substr(Blank + 1, Line.size() - Blank - 5);
  }
  return "";
}

}  // namespace

std::string ReplacedProgramsWarning(const RunState& State) {
  std::string Programs, Database;
  for (const emitters::ProgramEmitter& Program : emitters::ProgramEmitters) {
    const std::optional<std::string> Found = platform::FindFile(State.SystemPrefix + Program.Suffix);
    if (!Found) continue;
    const std::string WrittenFor = DatabaseOf(*Found);
    // Files that are not ours, and programs written for this same database, are passed over, so
    // running a system again gives no warning.
    if (WrittenFor.empty() || WrittenFor == State.DatabaseName) continue;
    Programs += (Programs.empty() ? "" : ", ") + Utf8(*Found);
    Database = WrittenFor;
  }
  if (Programs.empty()) return "";
  return Warning + Programs + ", written for " + Utf8(Database) + ".DBF, replaced by the programs for " +
         Utf8(State.DatabaseName) + ".DBF: a system's programs are named by the first four letters of its screen " +
         "file, " + Utf8(State.SystemPrefix) + ", which another screen file shares";
}

std::vector<std::string> ProgramLineWarnings(const RunState& State) {
  std::vector<std::string> Names;
  for (const emitters::ProgramEmitter& Program : emitters::ProgramEmitters)
    if (const auto Found = platform::FindFile(State.SystemPrefix + Program.Suffix)) Names.push_back(*Found);
  std::vector<std::string> Warnings;
  // The programs are already written by now, so a failure to read them back becomes one more
  // warning and does not end the run.
  try {
    for (const std::string& Line : language::LinesThatCannotRun(Names, platform::TextEncoding::Auto))
      Warnings.push_back(Warning + Line);
  } catch (const std::exception& Failure) {
    Warnings.push_back(std::string(Warning) + "the programs written cannot be read back: " + Failure.what());
  }
  return Warnings;
}

std::string IndexKeyWarning(const RunState& State) {
  const std::string Why = ExpressionProblem(State.IndexKey, FormFieldsOf(State.FieldTable));
  if (Why.empty()) return "";
  // One operand has to be a std::string, because Warning and the literal are both char pointers
  // and cannot be added.
  return Warning + std::string("the index key ") + Utf8(State.IndexKey) + " is no expression over the fields of " +
         Utf8(State.DatabaseName) + ".DBF (" + Utf8(Why) + "): the programs stop at their INDEX ON";
}

}  // namespace generator
