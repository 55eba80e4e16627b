// The ways a generator run stops early. They are thrown from wherever the
// trouble is found and caught once, in RunGenform (which shows the message)
// or RunBatch (which writes it on standard error); either ends the run with a
// non-zero exit status. Failures of file operations come
// as platform::FileFailure and platform::FileNotFound.
#pragma once

#include <stdexcept>
#include <string>

#include "generator/run_state.h"

namespace generator {

// The screen file named on the work screen is not in the current directory.
struct ScreenFileMissing : std::runtime_error {
  ScreenFileMissing() : std::runtime_error("screen file not found") {}
};

// The screen file does not fit the screen or the run state. Reason follows
// "FILE " and the file name on the message line, e.g. " HAS 31 LINES, AT MOST
// 24 CAN BE USED....".
struct ScreenFileRefused : std::runtime_error {
  explicit ScreenFileRefused(const std::string& Why) : std::runtime_error(Why), Reason(Why) {}
  std::string Reason;
};

// Another run holds the current directory: its work files are in use.
struct DirectoryInUse : std::runtime_error {
  DirectoryInUse() : std::runtime_error("another GENFORM run is using this directory") {}
};

// The first (or only) line of each message, as a run without a screen reports it.
std::string ScreenFileMissingText(const std::string& ScreenFileName);
std::string ScreenFileRefusedText(const std::string& ScreenFileName, const std::string& Reason);
std::string DirectoryInUseText();
std::string FailureReportText(int ErrorNumber, const std::string& FileName);
std::string FailureReportText(const std::string& What);

// What a stop says. A stop of the screen file or the directory shows Line on
// row 12 and Advice on row 14 of a cleared screen; a failure report has no
// Advice and takes the bottom row, the rest of the screen staying as it was.
struct StopMessage {
  std::string Line;
  std::string Advice;
};

// The message of the stop being handled: call it only inside a catch block,
// whose exception it looks at again.
StopMessage MessageOfCurrentStop(const std::string& ScreenFileName);
void ShowStop(const StopMessage& Message);

// Whether "FILE ", the name and the reason fit on one row of the screen.
bool RefusalFitsItsRow(const std::string& ScreenFileName, const std::string& Reason);

}  // namespace generator
