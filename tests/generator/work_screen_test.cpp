/*
 * Drives the work screen with scripted keys and checks both what it shows and what it stores. The
 * fixture provides an existing screen file, a test queues its keys, and AskWorkScreen then reads
 * them and fills RunState. When the keys run out, the console throws ScriptExhausted, which lets a
 * test stop in the middle of the questions and look at the screen as it stands. Tests that loop
 * over several inputs install a fresh script for each, so that no keys or screen text carry over.
 */
#include <gtest/gtest.h>

#include "generator/error_stops.h"
#include "generator/run_state.h"
#include "generator/work_screen.h"
#include "platform/pc.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {
namespace {

namespace keys = platform::keys;

struct WorkScreenTest : GeneratorTest {
  generator::RunState State;
  void SetUp() override {
    SetUpConsole();
    // The file must exist before the second question is answered, since a missing one ends the
    // questions with ScreenFileMissing.
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  }
  // Runs the work screen; false also when it was still waiting for a key.
  bool Ask() {
    // Just the end of the script is turned into false; another exception, such as
    // ScreenFileMissing, still reaches the test.
    try {
      return generator::AskWorkScreen(State);
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
};

TEST_F(WorkScreenTest, LayoutOfTitlesPromptsAndEntryAreas) {
  TypeWorkScreen(WorkScreenAnswers{});
  ASSERT_TRUE(Ask());
  EXPECT_EQ(Text(1, 33, 14), "G E N  F O R M");
  EXPECT_EQ(Attributes(1, 33, 14), Repeat(14, 7));
  EXPECT_EQ(Text(3, 18, 43), "A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER");
  EXPECT_EQ(Attributes(3, 18, 43), Repeat(43, 7));

  struct Question {
    int Row;
    std::string Prompt;
    int Width;
    std::string Shown;
  };
  const Question Questions[] = {
      {5, "Your Name ", 25, "Sample Maker"},
      {7, "Screen File Name with extension ", 12, "CLIENTS.ASC"},
      {9, "Database to use - without extension ", 8, "CLIENTS"},
      {11, "Report Form - with extension ", 12, "CLIENTS.FRM"},
      {13, "Label Form - with extension ", 12, "CLIENTS.LBL"},
      {15, "Index on ", 10, "LASTNAME"},
      {17, "Prompt for Search ", 60, "ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"},
      {19, "System Title ", 60, "C L I E N T   N A M E S"},
  };
  // Each entry starts in the column after its prompt. "Your Name " takes columns 1 to 10, so its
  // 25 cells are columns 11 to 35.
  for (const Question& Q : Questions) {
    SCOPED_TRACE(Q.Prompt);
    const int Prompt = static_cast<int>(Q.Prompt.size());
    EXPECT_EQ(Text(Q.Row, 1, Prompt), Q.Prompt);
    // The answer is padded to the full width, so leftover characters behind a short answer would
    // show up as a difference.
    std::string Entry = Q.Shown;
    Entry.resize(static_cast<size_t>(Q.Width), ' ');
    EXPECT_EQ(Text(Q.Row, Prompt + 1, Q.Width), Entry);
    EXPECT_EQ(Attributes(Q.Row, 1, Prompt + Q.Width), Repeat(Prompt + Q.Width, 30));
    // The cell after the entry must be back at attribute 7, which pins the width exactly. The
    // longest row ends at 18 + 60 = 78, so column 79 is looked at there.
    if (Prompt + Q.Width < 80) {
      EXPECT_EQ(Script.AttrAt(Q.Row, Prompt + Q.Width + 1), 7);
    }
  }
  EXPECT_EQ(Text(24, 1, 16), "CORRECT? (Y/N) Y");
  EXPECT_EQ(Script.BeepCount(), 0);
}

TEST_F(WorkScreenTest, AnswersStoredAsTypedOrUpperCased) {
  WorkScreenAnswers Answers;
  Answers.Author = "sample maker";
  Answers.ScreenFile = "clients.asc";
  // Upper-casing has to cover letters above 127 as well: \x84 is stored as \x8E. The author, the
  // search prompt and the title keep their case, as \x87 in the title shows.
  Answers.Database = "cli\x84nts";  // a-umlaut
  Answers.Report = "sales.frm";
  Answers.Label = "sales.lbl";
  Answers.Index = "lastname";
  Answers.Search = "enter the name ";
  Answers.Title = "Title \x87";  // c-cedilla
  TypeWorkScreen(Answers);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(State.AuthorName, "sample maker");
  EXPECT_EQ(State.ScreenFileName, "CLIENTS.ASC");
  // The prefix is the first four characters of the upper-cased screen file name.
  EXPECT_EQ(State.SystemPrefix, "CLIE");
  EXPECT_EQ(State.DatabaseName, "CLI\x8ENTS");
  EXPECT_EQ(State.ReportFormName, "SALES.FRM");
  EXPECT_EQ(State.LabelFormName, "SALES.LBL");
  EXPECT_EQ(State.IndexKey, "LASTNAME");
  EXPECT_EQ(State.SearchPrompt, "enter the name ");
  EXPECT_EQ(State.SystemTitle, "Title \x87");
}

TEST_F(WorkScreenTest, PrefixComesFromScreenFileNotDatabase) {
  Dir.WriteFile("CLIENT.SCR", ClientScreenFile());
  WorkScreenAnswers Answers;
  Answers.ScreenFile = "CLIENT.SCR";
  // Taken from the database name, the prefix would be CUST.
  Answers.Database = "CUSTOMERS";
  TypeWorkScreen(Answers);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(State.SystemPrefix, "CLIE");
}

// Refused answers are asked again with an empty entry, silently.
TEST_F(WorkScreenTest, RefusedAnswersAreAskedAgain) {
  Enter("");  // no author: the title is written again and question 1 asked anew
  Enter("Sample Maker");
  Enter("");
  Enter("ABCD.ASC");  // eight characters
  Enter("CLIENTS.ASC");
  Enter("");
  Enter("CLIENTS");
  // The report question refuses a name without extension, one ending in .REP and an empty one,
  // then takes sales.frm in lower case, so the extension is matched whatever its case.
  Enter("SALES");
  Enter("SALES.REP");
  Enter("");
  Enter("sales.frm");
  Enter("SALES.FRM ");  // the last four characters are "RM " here
  Enter("sales.lbl");
  // The index key and the search prompt each refuse an empty answer once here, which takes one
  // extra Enter each.
  Enter("");
  Enter("LASTNAME");
  Enter("");
  Enter("  ");  // blanks are an answer
  Enter("");    // the title may be empty
  Enter("Y");
  ASSERT_TRUE(Ask());
  EXPECT_EQ(State.AuthorName, "Sample Maker");
  EXPECT_EQ(State.ScreenFileName, "CLIENTS.ASC");
  EXPECT_EQ(State.ReportFormName, "SALES.FRM");
  EXPECT_EQ(State.LabelFormName, "SALES.LBL");
  EXPECT_EQ(State.SearchPrompt, "  ");
  EXPECT_EQ(State.SystemTitle, "");
  EXPECT_EQ(Script.BeepCount(), 0);
}

TEST_F(WorkScreenTest, ARefusedAnswerLeavesEmptyEntryWaiting) {
  Enter("Sample Maker");
  Enter("ABCD.ASC");
  EXPECT_FALSE(Ask());  // waiting at question 2 again
  // The refused text is wiped from the entry. The prompt is 32 characters long, so the cursor
  // waits in column 33, the first entry cell.
  EXPECT_EQ(Text(7, 1, 44), "Screen File Name with extension " + std::string(12, ' '));
  EXPECT_EQ(Attributes(7, 33, 12), Repeat(12, 30));
  EXPECT_EQ(Script.CursorRow(), 7);
  EXPECT_EQ(Script.CursorColumn(), 33);
  EXPECT_EQ(Row(9), std::string(80, ' '));
}

TEST_F(WorkScreenTest, NineToTwelveCharFileNamesAreTaken) {
  // These are the two ends of the accepted range: 5 + 4 = 9 and 8 + 4 = 12 characters.
  for (const std::string Name : {"ABCDE.ASC", "ABCDEFGH.ASC"}) {
    SCOPED_TRACE(Name);
    StagedScript Fresh;
    platform::Install(Fresh);
    Dir.WriteFile(Name, "x\r\n");
    Fresh.Type("A").Press(keys::Enter).Type(Name).Press(keys::Enter);
    generator::RunState Local;
    // The script holds two answers, so running out of keys is the expected end. The database
    // prompt in row 9 then proves that the name was taken.
    EXPECT_THROW(generator::AskWorkScreen(Local), platform::ScriptExhausted);
    EXPECT_EQ(Local.ScreenFileName, Name);
    EXPECT_EQ(Fresh.Text(9, 1, 36), "Database to use - without extension ");
  }
}

TEST_F(WorkScreenTest, EscEndsAnEntryAndKeepsTheText) {
  // No Enter follows, so Esc alone must finish the entry and lead to the next question.
  Script.Type("Sample").Press(keys::Esc);
  Script.Type("CLIENTS.ASC").Press(keys::Esc);
  EXPECT_FALSE(Ask());
  EXPECT_EQ(State.AuthorName, "Sample");
  EXPECT_EQ(State.ScreenFileName, "CLIENTS.ASC");
}

TEST_F(WorkScreenTest, LongSearchPromptFills60ColsNoScroll) {
  WorkScreenAnswers Answers;
  Answers.Search = std::string(60, 'S');
  Answers.Title = std::string(60, 'T');
  TypeWorkScreen(Answers);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(State.SearchPrompt, std::string(60, 'S'));
  // Sixty characters fill columns 19 to 78 completely; the check would fail if the last one moved
  // the screen up.
  EXPECT_EQ(Text(17, 19, 60), std::string(60, 'S'));
  EXPECT_EQ(Text(19, 14, 60), std::string(60, 'T'));
}

TEST_F(WorkScreenTest, ANameLongerThanItsEntryIsCutAtMaximum) {
  WorkScreenAnswers Answers;
  Answers.Database = "CLIENTSXYZ";  // at most 8 characters are taken
  TypeWorkScreen(Answers);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(State.DatabaseName, "CLIENTSX");
}

TEST_F(WorkScreenTest, OnlyYConfirms) {
  struct Case {
    std::string Reply;
    bool Confirms;
  };
  // Blanks before the reply are skipped and a comma ends it, so "  Y" and "y,no" confirm. A blank
  // behind the letter counts, so "Y " does not.
  const Case Cases[] = {{"y", true},  {"Y", true}, {"  Y", true}, {"YES", false},
                        {"N", false}, {"", false}, {"Y ", false}, {"y,no", true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE("reply '" + C.Reply + "'");
    StagedScript Fresh;
    platform::Install(Fresh);
    Fresh.Type(C.Reply).Press(keys::Enter);
    EXPECT_EQ(generator::AskConfirmation(), C.Confirms);
    EXPECT_EQ(Fresh.Text(24, 1, 15), "CORRECT? (Y/N) ");
  }
}

TEST_F(WorkScreenTest, MissingScreenFileStopsBeforeDatabase) {
  Enter("Sample Maker");
  Enter("nosuch.asc");
  // This answer is queued so that a run which wrongly went on would consume it instead of stopping
  // for lack of keys.
  Enter("CLIENTS");
  EXPECT_THROW(generator::AskWorkScreen(State), generator::ScreenFileMissing);
  // The name is stored in upper case before the file is looked for, so it is available after the
  // exception.
  EXPECT_EQ(State.ScreenFileName, "NOSUCH.ASC");
  EXPECT_EQ(Row(9), std::string(80, ' '));  // the database question was never shown
  EXPECT_FALSE(Script.ScriptUsedUp());      // and its answer never read
}

}  // namespace
}  // namespace generator_test
