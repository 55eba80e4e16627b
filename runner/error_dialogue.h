// The run-time error dialogue: rows 22 to 24 of the full screen, in the
// standard colour, show the message, the program and line with the line's
// text, and "Cancel or Ignore? (C/I)". I (or i) goes on and puts back what
// the dialogue covered; C, c or Esc cancels the run. Under SET CONSOLE OFF
// nothing is drawn, the key is still asked for. A name that does not exist,
// while a table is open, brings a row above them naming the table's fields,
// so that a typo in a typed expression (state = MA) shows what to type.
#pragma once

#include <string>

#include "runner/session.h"

namespace runner {

struct ErrorReport {
  std::string Message;
  std::string FileName;  // the program, as found on the disk
  int Line = 0;
  std::string Text;  // the command as written
};

enum class ErrorChoice { Cancel, Ignore };

ErrorChoice AskAfterError(Session& S, const ErrorReport& Report);

// The rows of the dialogue (code page 437 text, at most 80 columns each).
// NamesRow is empty when the message is not about a name or no table is open.
std::string NamesRow(Session& S, const std::string& Message);
std::string ErrorPlaceRow(const ErrorReport& Report);
inline constexpr const char* ErrorQuestion = "Cancel or Ignore? (C/I)";

// What a cancelled run writes on standard error (UTF-8, without the
// program's name), and what --check lists: "FILE:LINE: message: text", one
// line, control characters shown by their code page 437 pictures.
std::string DescribeForStandardError(const ErrorReport& Report);
// The same without the command's text: "FILE:LINE: message" (a run without
// a terminal, which stops at its first error).
std::string DescribePlace(const ErrorReport& Report);

}  // namespace runner
