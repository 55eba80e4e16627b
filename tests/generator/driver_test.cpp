/*
 * Runs the whole interactive generator against a scripted screen and keyboard on a virtual clock,
 * and checks the screen, the exit status and the files left behind. Keys are queued before the
 * program starts, because it takes them from the script as it asks. Where a test must look at the
 * screen in the middle of a run, it queues a step behind the keys, and that step types the keys
 * that let the run go on. Tests that repeat a run in a loop install a fresh script each time but
 * share one scratch directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>

#include "generator/genform.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

// In the order in which the run creates them, which the full run checks by their rows on the
// screen.
const std::vector<std::string> ClientPrograms = {"CLIEMENU.PRG", "CLIEADD.PRG",  "CLIEEDIT.PRG",
                                                 "CLIEDELT.PRG", "CLIEVIEW.PRG", "CLIEPRNT.PRG"};

// Header and Finish are both 53 characters long, so the two times begin at column 54, and START
// and FINISH both begin at column 47.
const std::string Header = "G E N  F O R M       IS BUILDING YOUR SYSTEM  START  ";
const std::string Finish = std::string(46, ' ') + "FINISH ";

// Checks the shape and not the range of the hour: 29:00:00 would pass.
bool IsTime(const std::string& Text) { return std::regex_match(Text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")); }

struct DriverTest : GeneratorTest {
  // Puts the sample screen file in place; tests that need another one write it over this or beside
  // it.
  void SetUp() override { Dir.WriteFile("CLIENTS.ASC", ClientScreenFile()); }
  std::string Blank() const { return std::string(80, ' '); }
  // Rows of the screen other than these are all blank.
  void ExpectOnlyRows(const std::vector<int>& Written) {
    // Takes all 25 rows of the screen, so a stray character in any row that is not listed fails
    // the test.
    for (int R = 1; R <= 25; ++R) {
      if (std::find(Written.begin(), Written.end(), R) != Written.end()) continue;
      EXPECT_EQ(Row(R), Blank()) << "row " << R;
    }
  }
};

TEST_F(DriverTest, AFullRunEndsWithTheFinishLineNoWorkFile) {
  TypeWorkScreen(WorkScreenAnswers{});
  TypeFields(ClientFields());
  // Answers the question whether the field table is correct.
  Enter("Y");
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(Text(1, 1, 53), Header);
  EXPECT_EQ(Text(2, 1, 53), Finish);
  EXPECT_TRUE(IsTime(Text(1, 54, 8))) << Row(1);
  EXPECT_EQ(Text(2, 54, 8), Text(1, 54, 8));  // no pause between them on the virtual clock
  // The opening screens took their time before; the clock started at 09:30:00.
  EXPECT_GE(Script.Elapsed(), 72.0);
  // Start time in seconds plus the time that has passed, cut to whole seconds: after 72 seconds it
  // would be 34272, shown as 09:31:12. The clock is read after the run, so this also holds only if
  // no pause follows the moment the time was shown.
  const int Seconds = 9 * 3600 + 30 * 60 + static_cast<int>(Script.Elapsed());
  char Expected[16];
  std::snprintf(Expected, sizeof Expected, "%02d:%02d:%02d", Seconds / 3600, Seconds / 60 % 60, Seconds % 60);
  EXPECT_EQ(Text(1, 54, 8), Expected);
  // The time ends at column 61, and the 19 columns up to 80 stay blank.
  EXPECT_EQ(Text(1, 62, 19), std::string(19, ' '));
  for (size_t I = 0; I < ClientPrograms.size(); ++I) {
    // Every second row from 5 on, so the six programs end at row 15.
    const int R = 5 + 2 * static_cast<int>(I);
    // CREATING and its blank take 9 columns, and the rest of the 80 is padding, 59 for
    // CLIEMENU.PRG.
    EXPECT_EQ(Row(R), "CREATING " + ClientPrograms[I] + std::string(80 - 9 - ClientPrograms[I].size(), ' '));
    EXPECT_EQ(Row(R + 1), Blank());
    EXPECT_TRUE(Dir.Exists(ClientPrograms[I])) << ClientPrograms[I];
  }
  EXPECT_EQ(Row(3), Blank());
  EXPECT_EQ(Row(4), Blank());
  EXPECT_EQ(Script.AttrAt(1, 1), 2);  // green on black since the first slot
  EXPECT_FALSE(AnyWorkFile());
  EXPECT_TRUE(Dir.Exists("CLIENTS.ASC"));
}

TEST_F(DriverTest, AMissingScreenFileStopsWithItsMessage) {
  WorkScreenAnswers Answers;
  // Typed in small letters; the message shows the name in capitals.
  Answers.ScreenFile = "nosuch.asc";
  TypeWorkScreen(Answers);
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(Row(12), "FILE NOSUCH.ASC NOT FOUND...." + std::string(51, ' '));
  EXPECT_EQ(Row(14), "PLEASE CHECK YOUR SCREEN FILE NAME.... THEN RESTART THE PROGRAM" + std::string(17, ' '));
  ExpectOnlyRows({12, 14});
  EXPECT_FALSE(AnyWorkFile());
}

TEST_F(DriverTest, ScreenFileTooBigIsRefusedAtItsName) {
  // Seven lines more than the 24 that can be used.
  Dir.WriteFile("BIGFILE.ASC", CrLfLines(std::vector<std::string>(31, "line")));
  WorkScreenAnswers Answers;
  Answers.ScreenFile = "BIGFILE.ASC";
  TypeWorkScreen(Answers);
  EXPECT_EQ(RunProgram(), 1);
  // The blank at the end is part of the comparison and shows that the message stops there.
  EXPECT_EQ(Text(12, 1, 58), "FILE BIGFILE.ASC HAS 31 LINES, AT MOST 24 CAN BE USED.... ");
  EXPECT_EQ(Text(14, 1, 59), "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM ");
  ExpectOnlyRows({12, 14});
  EXPECT_FALSE(AnyWorkFile());
}

// Told that screen files are UTF-8, a file that is not is refused like one
// too big, and the message says where the first wrong character stands.
TEST_F(DriverTest, ScreenFileNotUtf8IsRefusedUnderUtf8) {
  // The second line is valid up to the byte E9, which the colon after it cannot continue. The
  // column counts characters: the border, a blank and three letters come first, so it is 6,
  // although the border alone takes three bytes.
  Dir.WriteFile("LATIN1.ASC", CrLfLines({"\u2554\u2550\u2557", "\u2551 Caf\xE9: ____"}));
  WorkScreenAnswers Answers;
  Answers.ScreenFile = "latin1.asc";
  TypeWorkScreen(Answers);
  EXPECT_EQ(RunProgram({platform::TextEncoding::Utf8}), 1);
  EXPECT_EQ(Row(12), "FILE LATIN1.ASC LINE 2 COLUMN 6: BYTE E9 IS NOT UTF-8...." + std::string(23, ' '));
  EXPECT_EQ(Text(14, 1, 59), "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM ");
  ExpectOnlyRows({12, 14});
  EXPECT_FALSE(AnyWorkFile());
}

TEST_F(DriverTest, RejectedWorkScreenIsAskedAgainEmpty) {
  Dir.WriteFile("OTHERS.ASC", CrLfLines({"Name: ____"}));
  // The N refuses the work screen after all its questions are answered.
  TypeWorkScreen(WorkScreenAnswers{}, "N");
  // Runs when the keys of the first pass are used up and the program waits at the first question
  // again.
  Script.Then([&] {
    EXPECT_EQ(Text(1, 33, 14), "G E N  F O R M");
    // Plain text in light grey on black: nothing has set a colour yet.
    EXPECT_EQ(Attributes(1, 33, 14), Repeat(14, 7));
    EXPECT_EQ(Attributes(3, 18, 43), Repeat(43, 7));
    // The 25 columns of the entry are blank, so the name given in the first pass is not offered
    // again.
    EXPECT_EQ(Text(5, 1, 35), "Your Name " + std::string(25, ' '));
    EXPECT_EQ(Attributes(5, 11, 25), Repeat(25, 30));
    // Rows 1, 3 and 5 only: the questions that follow the name are not on the screen yet.
    ExpectOnlyRows({1, 3, 5});
    WorkScreenAnswers Second;
    Second.ScreenFile = "OTHERS.ASC";
    TypeWorkScreen(Second);
    TypeFields({{"NAME", ""}});
    Enter("Y");
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(Dir.Exists("OTHEMENU.PRG"));
  // The refused answers must leave no programs, only the second screen file's name counts.
  EXPECT_FALSE(Dir.Exists("CLIEMENU.PRG"));
}

TEST_F(DriverTest, RejectedFieldTableDefinesEveryFieldAgain) {
  TypeWorkScreen(WorkScreenAnswers{});
  TypeFields(ClientFields());
  Script.Then([&] {
    EXPECT_EQ(Text(1, 1, 10), "FIELD NAME");
    // The heading and an empty row come first, so the tenth field stands in row 12.
    EXPECT_EQ(Text(12, 1, 4), "WORK");
    // The screen file changes on the disk while the table is shown.
    Dir.WriteFile("CLIENTS.ASC", CrLfLines({"", "  Last Name: ________", " First Name: ______"}));
    Enter("N");
  });
  // The second pass shows the file as it now is on the disk, so it was read again and not kept
  // from the first pass.
  Script.Then([&] {
    // Shown again, now in the green that the first pass left in force.
    EXPECT_EQ(Text(2, 1, 21), "  Last Name: \x11_______");
    EXPECT_EQ(Attributes(2, 3, 10), Repeat(10, 2));
    EXPECT_EQ(Row(4), Blank());
    EXPECT_EQ(Text(24, 1, 13), "Field Name 1 ");
    // Names go to slots in the order typed, whatever the label says: FIRSTNAME gets the 8 wide
    // slot behind Last Name.
    TypeFields({{"FIRSTNAME", "X"}, {"LASTNAME", ""}});  // names of the rejected pass may be used again
  });
  Script.Then([&] {
    EXPECT_EQ(Text(3, 1, 30), "FIRSTNAME      8            X ");
    EXPECT_EQ(Text(4, 1, 30), "LASTNAME       6              ");
    EXPECT_EQ(Row(5), Blank());
    // Only the two lines of the second pass: the work files were started anew and hold nothing of
    // the ten fields before.
    EXPECT_EQ(Dir.ReadFile("POS1.DAT"),
              CrLfLines({"@  2, 14 GET M->FIRSTNAME PICTURE \"X\"", "@  3, 14 GET M->LASTNAME"}));
    EXPECT_EQ(Dir.ReadFile("SCREEN.DAT"), CrLfLines({"<", "  Last Name: ________<", " First Name: ______<"}));
    Enter("Y");
  });
  EXPECT_EQ(RunProgram(), 0);
  for (const std::string& Program : ClientPrograms) EXPECT_TRUE(Dir.Exists(Program)) << Program;  // answers kept
  EXPECT_FALSE(AnyWorkFile());
}

// A single slot too wide for the list leaves FieldList empty; the programs
// are written all the same.
TEST_F(DriverTest, OnlySlotTooWideForTheListStillFinishes) {
  // The smallest width that no longer fits the list, and a slot across the whole screen.
  for (const int Length : {79, 80}) {
    SCOPED_TRACE("slot of " + std::to_string(Length));
    StagedScript Fresh;
    platform::Install(Fresh);
    Dir.WriteFile("CLIENTS.ASC", CrLfLines({"Notes:", std::string(static_cast<size_t>(Length), '_')}));
    auto TypeLine = [&](const std::string& Text) { Fresh.Type(Text).Press(platform::keys::Enter); };
    // Nine answers for the work screen, the last one accepting it, then the field's name, an empty
    // picture and the Y for the field table.
    for (const char* A : {"Sample Maker", "CLIENTS.ASC", "CLIENTS", "CLIENTS.FRM", "CLIENTS.LBL", "NOTES",
                          "ENTER THE NOTES", "TITLE", "Y", "NOTES", "", "Y"})
      TypeLine(A);
    // No status the run is expected to return. If the keys run out, the exception is caught and -1
    // stays, so the check below fails and the loop can go on.
    int Status = -1;
    try {
      Status = generator::RunGenform();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Fresh.Text(2, 1, 53), Finish);
    for (const std::string& Program : ClientPrograms) EXPECT_TRUE(Dir.Exists(Program)) << Program;
    EXPECT_FALSE(AnyWorkFile());
  }
}

// A screen file that goes missing or grows too big while the table is shown
// stops the run when it is read again; the first pass's work files stay.
TEST_F(DriverTest, ARereadScreenFileCanStillStopTheRun) {
  struct Case {
    const char* Name;
    // Changes the screen file between the two passes, while the field table is on the screen.
    std::function<void(const testing_support::TempDir&)> Change;
    std::string Row12, Row14;
  };
  const Case Cases[] = {
      {"removed", [](const testing_support::TempDir& D) { fs::remove(D.Path() + "/CLIENTS.ASC"); },
       "FILE CLIENTS.ASC NOT FOUND....", "PLEASE CHECK YOUR SCREEN FILE NAME.... THEN RESTART THE PROGRAM"},
      {"too long",
       [](const testing_support::TempDir& D) {
         // One line over the limit of 24; the lines are empty, so only their number can be the
         // reason.
         D.WriteFile("CLIENTS.ASC", CrLfLines(std::vector<std::string>(25, "")));
       },
       "FILE CLIENTS.ASC HAS 25 LINES, AT MOST 24 CAN BE USED....",
       "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM"},
      {"too many fields",
       [](const testing_support::TempDir& D) {
         // One slot of 40 and twenty of 1 make 21 fields in two lines, so the limit on lines is
         // not reached.
         D.WriteFile("CLIENTS.ASC", CrLfLines({std::string(40, '_'), "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"}));
       },
       "FILE CLIENTS.ASC HAS 21 FIELDS, AT MOST 20 CAN BE USED....",
       "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    StagedScript Fresh;
    platform::Install(Fresh);
    // Written again for each case, because the one before removed or replaced it.
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    std::vector<std::string> FirstPass;
    auto TypeLine = [&](const std::string& Text) { Fresh.Type(Text).Press(platform::keys::Enter); };
    for (const char* A : {"Sample Maker", "CLIENTS.ASC", "CLIENTS", "CLIENTS.FRM", "CLIENTS.LBL", "LASTNAME",
                          "ENTER THE LAST NAME", "TITLE", "Y"})
      TypeLine(A);
    for (const FieldAnswer& F : ClientFields()) TypeLine(F.Name), TypeLine(F.Picture);
    // The order matters: the work files are read first, then the screen file changes, and only
    // then does N start the second pass. The step refers to local variables, which is fine because
    // it runs inside RunGenform below.
    Fresh.Then([&] {
      for (const std::string& Name : WorkFileNames()) FirstPass.push_back(Dir.ReadFile(Name));
      C.Change(Dir);
      TypeLine("N");
    });
    int Status = -1;
    try {
      Status = generator::RunGenform();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(Status, 1);
    EXPECT_EQ(Fresh.Text(12, 1, static_cast<int>(C.Row12.size()) + 1), C.Row12 + " ");
    EXPECT_EQ(Fresh.Text(14, 1, static_cast<int>(C.Row14.size()) + 1), C.Row14 + " ");
    // Also shows that the step was reached, since FirstPass is empty otherwise, and keeps the
    // index below in range.
    ASSERT_EQ(FirstPass.size(), WorkFileNames().size());
    for (size_t I = 0; I < FirstPass.size(); ++I) EXPECT_EQ(Dir.ReadFile(WorkFileNames()[I]), FirstPass[I]);
    EXPECT_TRUE(Dir.Exists("POS1.DAT"));
  }
}

}  // namespace
}  // namespace generator_test
