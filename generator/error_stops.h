// The ways a generator run stops early. They are thrown from wherever the
// trouble is found and caught once, in RunGenform, which shows the message and
// ends the run with a non-zero exit status. Failures of file operations come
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

// The messages, each on the screen as the run leaves it.
void ShowScreenFileMissing(const RunState& State);
void ShowScreenFileRefused(const RunState& State, const std::string& Reason);
// Whether "FILE ", the name and the reason fit on one row of the screen.
bool RefusalFitsItsRow(const std::string& ScreenFileName, const std::string& Reason);
void ShowDirectoryInUse();
// One line at the bottom of the screen; the rest of the screen stays as it was.
void ShowFailureReport(int ErrorNumber, const std::string& FileName);
void ShowFailureReport(const std::string& What);

}  // namespace generator
