/*
 * Turns the exception that ended a run into message text and puts it on the screen.
 * MessageOfCurrentStop chooses the text by the kind of exception, and ShowStop chooses the place
 * by whether the message has Advice. The text functions can also be called without an exception,
 * so that a check made before the run words a fault as the run would.
 */
#include "generator/error_stops.h"

#include <cerrno>
#include <cstring>

#include "console/console.h"
#include "platform/pc.h"
#include "platform/text_files.h"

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
  // The padding wipes what a prompt may have left on the row; longer text was cut above.
  Line.resize(Room, ' ');
  console::MoveTo(platform::ScreenRows, 1);
  console::PutText(Line);
}

}  // namespace

std::string ScreenFileMissingText(const std::string& ScreenFileName) {
  return "FILE " + ScreenFileName + " NOT FOUND....";
}

std::string ScreenFileRefusedText(const std::string& ScreenFileName, const std::string& Reason) {
  // No blank is put between name and Reason, so Reason must begin with its own.
  return "FILE " + ScreenFileName + Reason;
}

std::string FailureReportText(int ErrorNumber, const std::string& FileName) {
  return "ERROR " + std::to_string(ErrorNumber) + " ON FILE " + FileName + ": " + std::strerror(ErrorNumber);
}

std::string FailureReportText(const std::string& What) { return "GENFORM STOPPED: " + What; }

bool RefusalFitsItsRow(const std::string& ScreenFileName, const std::string& Reason) {
  // Counts bytes, one for each column in code page 437; a line exactly as wide as the screen still
  // fits.
  return ScreenFileRefusedText(ScreenFileName, Reason).size() <= static_cast<size_t>(platform::ScreenColumns);
}

std::string DirectoryInUseText() { return "ANOTHER GENFORM IS RUNNING IN THIS DIRECTORY...."; }

StopMessage MessageOfCurrentStop(const std::string& ScreenFileName) {
  try {
    // With no exception being handled this would end the program through std::terminate. Handlers
    // are tried from the top, so the one for std::exception must stay last.
    throw;
  } catch (const ScreenFileMissing&) {
    return {ScreenFileMissingText(ScreenFileName),
            std::string("PLEASE CHECK YOUR SCREEN FILE NAME....") + " THEN RESTART THE PROGRAM"};
  } catch (const ScreenFileRefused& Refusal) {
    return {ScreenFileRefusedText(ScreenFileName, Refusal.Reason),
            "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM"};
  } catch (const DirectoryInUse&) {
    return {DirectoryInUseText(), "PLEASE WAIT UNTIL IT HAS FINISHED.... THEN RESTART THE PROGRAM"};
  } catch (const platform::FileNotFound& Failure) {
    // A work file that has gone: reported with the file's own name.
    return {FailureReportText(ENOENT, Failure.Name), ""};
  } catch (const platform::FileFailure& Failure) {
    return {FailureReportText(Failure.ErrorNumber, Failure.Name), ""};
  } catch (const std::exception& Failure) {
    // Takes the exceptions without a handler of their own, such as "GENFORM STOPPED: the screen
    // file MENU.SCR has changed".
    return {FailureReportText(Failure.what()), ""};
  }
}

void ShowStop(const StopMessage& Message) {
  if (Message.Advice.empty())
    ShowBottomLine(Message.Line);
  else
    ShowTwoLines(Message.Line, Message.Advice);
}

}  // namespace generator
