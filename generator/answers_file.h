// The answers file of a batch run: a TOML file with the eight answers of the
// work screen and one [[field]] table per slot of the screen file, in reading
// order, with the slot's name and an optional picture:
//
//   author = "Sample Maker"
//   screen_file = "CLIENTS.ASC"
//   ...
//   [[field]]
//   name = "FIRSTNAME"
//   picture = "!XXXXXXXXXXXXXX"
//   type = "N"           # optional: "C", "N", "L" or "D" (field_types.h)
//   decimals = 2         # optional, for N
//
// An optional [report] and [label] (given_forms.h) choose the forms that
// --create-files makes. Strings are taken exactly as written; their characters become code page
// 437 as typed characters do.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "generator/answer_checks.h"
#include "generator/field_types.h"
#include "generator/given_forms.h"

namespace generator {

// The file's key for each question of the work screen.
const std::array<std::string, 8>& AnswerKeys();

struct GivenField {
  GivenAnswer Name, Picture;
  DeclaredShape Declared;  // type and decimals, each when given
  int Line = 0;  // of the [[field]] header
};

// Which file of the disk an answers file is (st_dev, st_ino), so that a run
// can tell that it would write or delete the very file it reads.
struct FileIdentity {
  bool Known = false;
  unsigned long long Device = 0, Inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// No answers file needs more: a file over it is refused before it is parsed,
// and no more of it is read.
inline constexpr size_t MaxAnswersFileBytes = 1024 * 1024;

// How deeply tables and arrays may nest: the file has three levels (the
// [report] table, its [[report.column]] tables and their keys). A file that nests deeper is refused
// before it is parsed, so no input can make the parser recurse without end.
inline constexpr int MaxAnswersNesting = 8;

struct AnswersFile {
  std::string FileName;                // as named on the command line, for the messages
  FileIdentity Identity;               // of the file read; not Known for bytes given
  bool Parsed = false;                 // read and TOML
  std::array<GivenAnswer, 8> Answers;  // by question
  std::vector<GivenField> Fields;
  GivenReport Report;
  GivenLabel Label;
  int LastLine = 0;  // the line of the last key of the file
};

// One problem of the file: its line (0 for the file as a whole) and what is wrong.
struct AnswersProblem {
  int Line = 0;
  std::string What;
};

// Reads the file: any file that can be read (a pipe too), of at most
// MaxAnswersFileBytes. Syntax, nesting deeper than MaxAnswersNesting,
// unknown or missing keys, wrong types and characters that cannot be typed
// are problems; so are a file that cannot be read (a directory, a read
// error) and one too big. True when there is none. (The answers themselves
// are checked by the batch run.)
bool ReadAnswersFile(const std::string& Path, AnswersFile& File, std::vector<AnswersProblem>& Problems);

// The same for the file's bytes, already read; FileName names it in the
// messages. ReadAnswersFile reads the file and hands its bytes to this.
bool ReadAnswersText(const std::string& Bytes, const std::string& FileName, AnswersFile& File,
                     std::vector<AnswersProblem>& Problems);

// A string of an answers file (UTF-8) as code page 437 text, each character
// as the keyboard gives it; false, with Problem naming the first character
// that no key gives.
bool AnswerTextToCp437(const std::string& Utf8, std::string& Text, std::string& Problem);

// "FILE:LINE: WHAT", or "FILE: WHAT" for the file as a whole; UTF-8.
std::string ProblemLine(const std::string& FileName, const AnswersProblem& Problem);

}  // namespace generator
