#include "generator/error_stops.h"

#include <cstring>

#include "console/console.h"
#include "platform/pc.h"

namespace generator {

namespace {

void ShowTwoLines(const std::string& First, const std::string& Second) {
  console::ClearScreen();
  console::MoveTo(12, 1);
  console::PutText(First);
  console::EndLine();
  console::MoveTo(14, 1);
  console::PutText(Second);
  console::EndLine();
}

// The bottom row is free in every phase. The text stops one short of the last
// cell: writing that cell would scroll the whole screen up.
void ShowBottomLine(const std::string& Text) {
  const size_t Room = platform::ScreenColumns - 1;
  std::string Line = Text.substr(0, Room);
  Line.resize(Room, ' ');
  console::MoveTo(platform::ScreenRows, 1);
  console::PutText(Line);
}

}  // namespace

std::string ScreenFileMissingText(const std::string& ScreenFileName) {
  return "FILE " + ScreenFileName + " NOT FOUND....";
}

std::string ScreenFileRefusedText(const std::string& ScreenFileName, const std::string& Reason) {
  return "FILE " + ScreenFileName + Reason;
}

std::string FailureReportText(int ErrorNumber, const std::string& FileName) {
  return "ERROR " + std::to_string(ErrorNumber) + " ON FILE " + FileName + ": " + std::strerror(ErrorNumber);
}

std::string FailureReportText(const std::string& What) { return "GENFORM STOPPED: " + What; }

void ShowScreenFileMissing(const RunState& State) {
  ShowTwoLines(ScreenFileMissingText(State.ScreenFileName),
               std::string("PLEASE CHECK YOUR SCREEN FILE NAME....") + " THEN RESTART THE PROGRAM");
}

void ShowScreenFileRefused(const RunState& State, const std::string& Reason) {
  ShowTwoLines(ScreenFileRefusedText(State.ScreenFileName, Reason),
               "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM");
}

bool RefusalFitsItsRow(const std::string& ScreenFileName, const std::string& Reason) {
  return ScreenFileRefusedText(ScreenFileName, Reason).size() <= static_cast<size_t>(platform::ScreenColumns);
}

std::string DirectoryInUseText() { return "ANOTHER GENFORM IS RUNNING IN THIS DIRECTORY...."; }

void ShowDirectoryInUse() {
  ShowTwoLines(DirectoryInUseText(), "PLEASE WAIT UNTIL IT HAS FINISHED.... THEN RESTART THE PROGRAM");
}

void ShowFailureReport(int ErrorNumber, const std::string& FileName) {
  ShowBottomLine(FailureReportText(ErrorNumber, FileName));
}

void ShowFailureReport(const std::string& What) { ShowBottomLine(FailureReportText(What)); }

}  // namespace generator
