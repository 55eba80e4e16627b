// What every program of the project writes on standard error, in one form:
// one line, "NAME: what happened", in the manner of GNU tools. A value taken
// from outside (a file name, an option's argument, an environment variable,
// a string of a file) is shown through ShownValue, so that neither a
// terminal command, a control that reorders the line nor an endless value
// reaches the user's terminal as it is.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The name that starts every line on standard error; the name the program is
// invoked by until a program sets its own.
void SetProgramName(const std::string& Name);
const std::string& ProgramName();

// Text as a message may show it: every control character (C0, DEL, C1),
// every character that changes the direction or the breaking of the line
// (U+061C, U+200E, U+200F, U+2028 to U+202E, U+2066 to U+2069) as \uXXXX,
// and every byte that is not UTF-8 as \xNN. Escaped text escapes to itself.
std::string EscapeText(const std::string& Utf8);

// How many characters of a value a message shows at most.
inline constexpr std::size_t MaxShownCharacters = 80;

// A value as a message shows it: escaped, and cut after MaxShownCharacters
// characters of its escaped form (never inside an escape) with "...".
std::string ShownValue(const std::string& Utf8);

// "NAME: Message", escaped; no line end.
std::string MessageLine(const std::string& Message);
// MessageLine and a line end on standard error.
void Complain(const std::string& Message);

// Flushes standard output and tells whether everything written to it (with
// stdio or std::cout) got there; when not, Complain()s once, with the
// reason. A program that printed its answer (help, version, a template)
// ends with status 1 when this is false.
bool FinishStandardOutput();

}  // namespace platform
