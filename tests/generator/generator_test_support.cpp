/*
 * Drives the generator with scripted keys and builds the inputs that tests feed it. The fixture
 * installs its StagedScript as the platform backend, so what the typing helpers queue reaches the
 * program when it polls CollectKeys, which also runs the stages. Keys and stages must be set up
 * before a run starts, because the test gets control back only when the run returns or the script
 * gives out; RunProgram turns the second case into a status.
 */
#include "tests/generator/generator_test_support.h"

#include <fstream>
#include <iterator>

#include "console/console.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "platform/pc.h"

namespace generator_test {

StagedScript& StagedScript::Then(std::function<void()> Stage) {
  Stages.push_back(std::move(Stage));
  return *this;
}

void StagedScript::CollectKeys(std::deque<std::string>& Queue) {
  // A stage that scripts no keys leaves the script used up, so the loop goes round and gives
  // another empty poll before the next stage. Two such stages make three polls: empty; stage 1,
  // then empty; stage 2, then on to the base class.
  while (ScriptUsedUp() && NextStage < Stages.size()) {
    // One empty poll first, so that the program has drawn what it shows while it waits.
    if (!IdleGiven) {
      IdleGiven = true;
      return;
    }
    IdleGiven = false;
    Stages[NextStage++]();
  }
  ScriptBackend::CollectKeys(Queue);
}

void StagedScript::Sleep(double Seconds) {
  std::string Attrs;
  for (int C = 1; C <= platform::ScreenColumns; ++C) Attrs += static_cast<char>(AttrAt(24, C));
  // Logged before the wait is passed on, so the picture shows row 24 as it stood when the wait
  // began.
  PauseLog.push_back({Seconds, RowText(24), Attrs});
  ScriptBackend::Sleep(Seconds);
}

std::vector<FieldAnswer> ClientFields() {
  return {{"FIRSTNAME", "!XXXXXXXXXXXXXX"},
          {"LASTNAME", "!XXXXXXXXXXXXXXXXXXX"},
          {"COMPANY", ""},
          {"STREET1", ""},
          {"STREET2", ""},
          {"CITY", "!XXXXXXXXXXXXXXXXXXXXXXXX"},
          {"STATE", "!!"},
          {"ZIPCODE", "99999XXXXX"},
          {"HOME", "999-XX9-9999"},
          {"WORK", "999-XX9-9999"}};
}

int BatchCreateFiles(const std::string& Answers, const platform::TimeOfDay& Date, std::ostringstream& Out,
                     std::ostringstream& Err) {
  // The temporary stream closes at the end of this statement, so the answers are on disk before
  // RunBatch opens them.
  std::ofstream("answers.toml", std::ios::binary) << Answers;
  Out.str("");
  Err.str("");
  generator::RunSettings Settings;
  Settings.ProgramDate = Date;
  Settings.CreateFiles = true;
  return generator::RunBatch("answers.toml", Settings, Out, Err);
}

std::string CrLfLines(const std::vector<std::string>& Lines) {
  std::string Bytes;
  for (const std::string& Line : Lines) Bytes += Line + "\r\n";
  return Bytes;
}

std::string ClientScreenFile() {
  std::ifstream In(std::string(GENFORM_SOURCE_DIR) + "/examples/CLIENTS.ASC", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

GeneratorTest::GeneratorTest() { platform::Install(Script); }

void GeneratorTest::TypeWorkScreen(const WorkScreenAnswers& Answers, const std::string& Reply) {
  for (const std::string* Answer : {&Answers.Author, &Answers.ScreenFile, &Answers.Database, &Answers.Report,
                                    &Answers.Label, &Answers.Index, &Answers.Search, &Answers.Title})
    Enter(*Answer);
  Enter(Reply);
}

void GeneratorTest::TypeFields(const std::vector<FieldAnswer>& Fields) {
  for (const FieldAnswer& Field : Fields) {
    Enter(Field.Name);
    Enter(Field.Picture);
  }
}

int GeneratorTest::RunProgram(const generator::RunSettings& Settings) {
  try {
    return generator::RunGenform(Settings);
  } catch (const platform::ScriptExhausted&) {
    return -1;
  }
}

void GeneratorTest::SetUpConsole() { console::DetectDisplay(); }

std::string GeneratorTest::Attributes(int R, int C, int Length) const {
  std::string Attrs;
  // Cells past the right edge are left out: on 80 columns, C = 78 with Length 10 gives 3 bytes,
  // not 10.
  for (int I = C; I < C + Length && I <= platform::ScreenColumns; ++I) Attrs += static_cast<char>(Script.AttrAt(R, I));
  return Attrs;
}

bool GeneratorTest::AnyWorkFile() const {
  for (const std::string& Name : WorkFileNames())
    if (Dir.Exists(Name)) return true;
  return false;
}

}  // namespace generator_test
