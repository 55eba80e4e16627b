// Test support for the generator: a script backend that can do something to
// the disk at the moment the program waits for a key, and a fixture that runs
// the program or one of its phases in a scratch directory.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/run_settings.h"
#include "platform/pc.h"
#include "platform/scan_codes.h"
#include "platform/script_backend.h"
#include "tests/support/script_session.h"

namespace generator_test {

// A script in stages: when the program waits for a key and the keys so far are
// used up, the next stage runs (after one empty poll, as a waiting program
// sees it); it may look at the screen, change files and script more keys.
// Every timed wait also takes a picture of row 24, for notices shown during it.
class StagedScript : public platform::ScriptBackend {
 public:
  struct Pause {
    double Seconds;
    std::string Row24;
    std::string Row24Attributes;
  };
  StagedScript& Then(std::function<void()> Stage);
  const std::vector<Pause>& Pauses() const { return PauseLog; }

  void CollectKeys(std::deque<std::string>& Queue) override;
  void Sleep(double Seconds) override;

 private:
  std::vector<std::function<void()>> Stages;
  size_t NextStage = 0;
  bool IdleGiven = false;
  std::vector<Pause> PauseLog;
};

// The answers of the work screen, each typed and ended with Enter.
struct WorkScreenAnswers {
  std::string Author = "Sample Maker";
  std::string ScreenFile = "CLIENTS.ASC";
  std::string Database = "CLIENTS";
  std::string Report = "CLIENTS.FRM";
  std::string Label = "CLIENTS.LBL";
  std::string Index = "LASTNAME";
  std::string Search = "ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR";
  std::string Title = "C L I E N T   N A M E S";
};

struct FieldAnswer {
  std::string Name;
  std::string Picture;
};

// The names and pictures typed for the ten slots of the client sample screen,
// the tutor's walk-through example; COMPANY, STREET1 and STREET2 get no picture.
std::vector<FieldAnswer> ClientFields();

// Bytes of a file of the given lines, each ended by CR LF.
std::string CrLfLines(const std::vector<std::string>& Lines);
// The sample client screen file of the examples folder.
std::string ClientScreenFile();

// genform --answers answers.toml --create-files, run in the current directory
// with Answers written to answers.toml and the programs dated Date; Out and
// Err are emptied first.
int BatchCreateFiles(const std::string& Answers, const platform::TimeOfDay& Date, std::ostringstream& Out,
                     std::ostringstream& Err);

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest();

  StagedScript& Keys() { return Script; }
  void Enter(const std::string& Text) { Script.Type(Text).Press(platform::keys::Enter); }
  void TypeWorkScreen(const WorkScreenAnswers& Answers, const std::string& Reply = "Y");
  void TypeFields(const std::vector<FieldAnswer>& Fields);

  // The program from its start. Returns the exit status, or -1 when it was
  // still waiting for a key at the end of the script.
  int RunProgram(const generator::RunSettings& Settings = {});
  // For a phase run on its own: the console as the driver leaves it set up.
  static void SetUpConsole();

  std::string Row(int R) const { return Script.RowText(R); }
  std::string Text(int R, int C, int Length) const { return Script.Text(R, C, Length); }
  std::string Attributes(int R, int C, int Length) const;  // one byte per cell
  bool AnyWorkFile() const;

  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  StagedScript Script;
};

// Attribute bytes of a run of cells, for comparing with std::string(n, attr).
inline std::string Repeat(int Count, int Attribute) {
  return std::string(static_cast<size_t>(Count), static_cast<char>(Attribute));
}

inline const std::vector<std::string>& WorkFileNames() {
  static const std::vector<std::string> Names = {"SCREEN.DAT", "POS1.DAT", "NS1.DAT",
                                                 "NS2.DAT",    "SAYS.DAT", "SAYS2.DAT"};
  return Names;
}

}  // namespace generator_test
