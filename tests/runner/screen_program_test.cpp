// The screen through whole programs: lines taken as they are from the
// programs GENFORM writes for the sample (tests/emitters/cases/clients), run
// by the executor on the script backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "runner/executor.h"
#include "runner/session.h"
#include "tests/runner/screen_fixture.h"
#include "tests/support/sample_programs.h"
#include "tests/support/script_session.h"

namespace {

namespace keys = platform::keys;
using screen_fixture::Cells;
using screen_fixture::Center;
using screen_fixture::Differences;
using screen_fixture::ScreenNow;

std::vector<std::string> GoldenLines(const std::string& Program) {
  const std::string Bytes = testing_support::SampleProgram(Program);
  std::vector<std::string> Lines;
  for (std::size_t Start = 0; Start < Bytes.size();) {
    const std::size_t End = Bytes.find("\r\n", Start);
    Lines.push_back(Bytes.substr(Start, End - Start));
    if (End == std::string::npos) break;
    Start = End + 2;
  }
  return Lines;
}

// Lines First to Last (from 1) of a golden program, CR LF ended.
std::string LinesOf(const std::string& Program, int First, int Last) {
  const std::vector<std::string> Lines = GoldenLines(Program);
  EXPECT_GE(static_cast<int>(Lines.size()), Last) << Program;
  std::string Out;
  for (int I = First; I <= Last && I <= static_cast<int>(Lines.size()); ++I)
    Out += Lines[static_cast<std::size_t>(I - 1)] + "\r\n";
  return Out;
}

struct ProgramTest : ::testing::Test {
  testing_support::ScriptSession Session;
  platform::ScriptBackend& Script = Session.Script();
  testing_support::TempDir Dir;
  std::unique_ptr<runner::Session> Run = std::make_unique<runner::Session>();

  // Runs MAIN.PRG until it ends or waits for a key the script does not
  // hold; true when it ended.
  bool RunMain(const std::string& Source) {
    Dir.WriteFile("MAIN.PRG", Source);
    try {
      runner::Executor(*Run).RunProgram("MAIN");
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
    return true;
  }
};

// The menu's title window writes rows 0, 2 and 4 inside its frame; SET
// CONSOLE OFF keeps the WAIT that holds the program there off the window.
TEST_F(ProgramTest, TheMenusTitleWindow) {
  EXPECT_FALSE(RunMain(LinesOf("CLIEMENU.PRG", 9, 21) + "SET CONSOLE OFF\r\nWAIT\r\n"));
  const std::string Frame = "\xc9" + std::string(65, '\xcd') + "\xbb";
  EXPECT_EQ(Script.Text(8, 8, 67), Frame);
  auto Inside = [](const std::string& Text) {
    std::string Row = Center(Text, 64);
    Row.resize(65, ' ');
    return Row;
  };
  const std::string Year = std::to_string(platform::ScriptBackend::StartTime().Year);
  EXPECT_EQ(Script.Text(9, 9, 65), Inside("C L I E N T   N A M E S"));
  EXPECT_EQ(Script.Text(10, 9, 65), std::string(65, ' '));
  EXPECT_EQ(Script.Text(11, 9, 65), Inside("SYSTEM CREATED BY Sample Maker"));
  EXPECT_EQ(Script.Text(12, 9, 65), std::string(65, ' '));
  EXPECT_EQ(Script.Text(13, 9, 65), Inside("COPYRIGHT " + Year + " Sample Maker"));
  EXPECT_EQ(Script.Text(14, 8, 67), "\xc8" + std::string(65, '\xcd') + "\xbc");
  EXPECT_EQ(Script.CharAt(9, 8), 0xBA);
  EXPECT_EQ(Script.CharAt(13, 74), 0xBA);
  EXPECT_EQ(Script.AttrAt(9, 9), 0x17);
  EXPECT_EQ(Script.AttrAt(1, 1), 0x07);  // outside the window the screen is as genrun started it
}

TEST_F(ProgramTest, TheTitleWindowClosesAsItFound) {
  EXPECT_FALSE(RunMain(LinesOf("CLIEMENU.PRG", 9, 23) + "SET CONSOLE OFF\r\nWAIT\r\n"));
  for (int Row = 1; Row <= 25; ++Row) {
    ASSERT_EQ(Script.RowText(Row), std::string(80, ' '));
    for (int Column = 1; Column <= 80; ++Column) ASSERT_EQ(Script.AttrAt(Row, Column), 0x07);
  }
}

// The whole menu program; its index exists, so it builds none.
TEST_F(ProgramTest, TheMenuRefusesAChoiceItDoesNotOffer) {
  Dir.WriteFile("CLIENTS.NDX", "");
  Dir.WriteFile("CLIEMENU.PRG", LinesOf("CLIEMENU.PRG", 1, 69));
  Script.Type("z");
  EXPECT_FALSE(RunMain("DO CLIEMENU\r\n"));
  EXPECT_EQ(Script.Text(21, 32, 19), "Enter selection:  Z");
  EXPECT_EQ(Script.AttrAt(21, 50), 0x70);
  EXPECT_EQ(Script.AttrAt(21, 49), 0x17);
  EXPECT_EQ(Script.CursorRow(), 21);
  EXPECT_EQ(Script.CursorColumn(), 50);
  EXPECT_EQ(Script.BeepCount(), 2);  // the GET filled with BELL on, then VALID refusing
  EXPECT_EQ(Script.Text(3, 1, 32), "\xba" + std::string(28, ' ') + "C L");
  EXPECT_EQ(Script.AttrAt(25, 80), 0x17);  // the CLEAR after SET COLOR TO W/B painted it all
}

TEST_F(ProgramTest, TheMenuEndsWithQ) {
  Dir.WriteFile("CLIENTS.NDX", "");
  Dir.WriteFile("CLIEMENU.PRG", LinesOf("CLIEMENU.PRG", 1, 69));
  Script.Type("q");
  EXPECT_TRUE(RunMain("DO CLIEMENU\r\n"));
  EXPECT_EQ(Script.RowText(21), std::string(80, ' '));
  EXPECT_EQ(Script.AttrAt(21, 50), 0x17);
}

// A question window of the add program and one with VALID from the delete
// program, answered and closed.
TEST_F(ProgramTest, QuestionWindowsAnsweredAndClosed) {
  struct Case {
    const char* Name;
    std::string Lines;
    std::vector<std::string> Keys;
    const char* Variable;
    std::string Answer;
    int Beeps;
  };
  const std::vector<Case> Cases = {
      {"ISITOK of the add program",
       LinesOf("CLIEADD.PRG", 10, 10) + LinesOf("CLIEADD.PRG", 38, 43),
       {"n"},
       "ANSWER",
       "N",
       1},
      {"NOSUCH of the delete program, Y or N only",
       "SET BELL OFF\r\n" + LinesOf("CLIEDELT.PRG", 29, 36),
       {"x", "n"},
       "TRYAGAIN",
       "N",
       1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    testing_support::ScriptSession Fresh;
    *Run = runner::Session();
    runner::Session& S = *Run;
    S.Display.SetColour("W/B,,B");
    S.Display.Clear();
    S.Display.Say(22, 5, "under the window");
    const Cells Before = ScreenNow();
    testing_support::ScriptKeys(Fresh.Script(), C.Keys);
    // What the program leaves is checked before its variables are released.
    Dir.WriteFile("SUB.PRG", C.Lines + "PUBLIC SEEN\r\nSEEN = " + C.Variable + "\r\n");
    EXPECT_TRUE(RunMain("DO SUB\r\n"));
    EXPECT_EQ(Fresh.Script().BeepCount(), C.Beeps);
    EXPECT_EQ(Differences(ScreenNow(), Before), "");
    const values::Value* Seen = S.Memory.Find("SEEN");
    ASSERT_NE(Seen, nullptr);
    EXPECT_EQ(Seen->Text, C.Answer);
  }
}

// The add program's entry loop on the sample's memory variables: its ten
// GETs at their places with their pictures, then ISITOK.
struct AddEntry : ProgramTest {
  const std::string Variables =
      "PUBLIC FIRSTNAME, LASTNAME, COMPANY, STREET1, STREET2, CITY, STATE, ZIPCODE, HOME, WORK, ANSWER\r\n"
      "STORE SPACE(15) TO FIRSTNAME\r\nSTORE SPACE(20) TO LASTNAME\r\nSTORE SPACE(30) TO COMPANY\r\n"
      "STORE SPACE(25) TO STREET1, STREET2, CITY\r\nSTORE SPACE(2) TO STATE\r\nSTORE SPACE(10) TO ZIPCODE\r\n"
      "STORE SPACE(12) TO HOME, WORK\r\nSET COLOR TO W/B,,B\r\n";
  std::string Program() const {
    return Variables + LinesOf("CLIEADD.PRG", 8, 8) + LinesOf("CLIEADD.PRG", 10, 24) + LinesOf("CLIEADD.PRG", 26, 48);
  }
  std::string Memory(const char* Name) const {
    const values::Value* V = Run->Memory.Find(Name);
    return V ? V->Text : "(none)";
  }
};

const std::vector<std::string> OneRecord = {"john",      keys::Enter, "smith",      keys::Enter,
                                            keys::Enter, keys::Enter, keys::Enter,  keys::Enter,
                                            "ny",        keys::Enter, "5551234567", keys::PageDown};

TEST_F(AddEntry, TheRecordIsTypedThenQuestioned) {
  testing_support::ScriptKeys(Script, OneRecord);
  EXPECT_FALSE(RunMain(Program()));
  EXPECT_EQ(Script.Text(5, 1, 44), "  First Name: John" + std::string(13, ' ') + "Last Name: Sm");
  EXPECT_EQ(Script.AttrAt(5, 15), 0x70);
  EXPECT_EQ(Script.Text(13, 15, 40), " Home: 555-123-4567  Work:    -   -     ");
  EXPECT_EQ(Script.Text(21, 30, 23), "\xc9" + std::string(21, '\xcd') + "\xbb");
  // The GET one blank after the SAY text, which ends in a blank of its own.
  EXPECT_EQ(Script.Text(23, 31, 21), "  CORRECT? (Y/N)  Y  ");
  EXPECT_EQ(Script.CursorRow(), 23);
  EXPECT_EQ(Script.CursorColumn(), 49);
  EXPECT_EQ(Script.BeepCount(), 2);  // STATE and HOME filled
}

TEST_F(AddEntry, NoGoesRoundAgainWithTheValuesTyped) {
  std::vector<std::string> Keys = OneRecord;
  for (const std::string& K : {std::string("n"), keys::Down, std::string("Jones"), keys::PageDown, std::string("y")})
    Keys.push_back(K);
  testing_support::ScriptKeys(Script, Keys);
  EXPECT_TRUE(RunMain(Program()));
  EXPECT_EQ(Memory("FIRSTNAME"), "John           ");
  EXPECT_EQ(Memory("LASTNAME"), "Jones" + std::string(15, ' '));
  EXPECT_EQ(Memory("STATE"), "NY");
  EXPECT_EQ(Memory("HOME"), "555-123-4567");
  EXPECT_EQ(Memory("WORK"), std::string(12, ' '));  // never typed into: stored nothing, not even its dashes
  EXPECT_EQ(Memory("ANSWER"), "Y");
  EXPECT_EQ(Script.RowText(21), " " + std::string(79, ' '));  // ISITOK gone, the screen under it back
}

}  // namespace
