/*
 * Drives runner::Screen directly, without a program or executor, and compares the text, attributes
 * and cursor it leaves with what the scripted backend holds. Rows and columns given to Screen, and
 * to the Cells helpers, count from 0, while those read through Script count from 1, so Say(5, 10)
 * is looked for at row 6, column 11. Tests of partial changes copy the screen, draw the expected
 * result into the copy and compare every cell, so a stray write elsewhere also fails. Keys are
 * scripted before the call that reads them. The Picture tests at the end need no screen: they
 * check how values are shown, how pictures are split and how typed dates are read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "platform/pc.h"
#include "runner/picture.h"
#include "runner/screen.h"
#include "tests/runner/screen_fixture.h"
#include "tests/support/script_session.h"
#include "values/calendar.h"
#include "values/value.h"

namespace {

namespace keys = platform::keys;
using screen_fixture::Cells;
using screen_fixture::Differences;
using screen_fixture::PutText;
using screen_fixture::ScreenNow;
using testing_support::ScriptSession;

// Members are built in this order: Session must come before Script, which refers to its backend,
// and S starts once the session is up.
struct ScreenTest : ::testing::Test {
  ScriptSession Session;
  platform::ScriptBackend& Script = Session.Script();
  runner::Screen S;
};

TEST_F(ScreenTest, ProgramStart) {
  EXPECT_EQ(Script.RowText(1), std::string(80, ' '));
  EXPECT_EQ(Script.AttrAt(25, 80), 0x07);
  EXPECT_EQ(Script.CursorRow(), 1);
  EXPECT_EQ(Script.CursorColumn(), 1);
  EXPECT_EQ(Script.CursorStart(), 6);
  EXPECT_TRUE(S.Console());
  EXPECT_TRUE(S.Bell());
}

TEST_F(ScreenTest, SetColor) {
  struct Case {
    const char* Definition;
    int Standard, Enhanced;
  };
  const std::vector<Case> Cases = {
      {"W/B,,B", 0x17, 0x70}, {"GR+/B", 0x1E, 0x70},         {"W+*/R", 0xCF, 0x70}, {"BG/RB", 0x53, 0x70},
      {"w/b", 0x17, 0x70},    {"W/B,GR+/R", 0x17, 0x4E},     {",W/R", 0x07, 0x47},  {"RG/GB", 0x36, 0x70},
      {"N/W", 0x70, 0x70},    {" W / B , , B ", 0x17, 0x70}, {"W", 0x07, 0x70},     {"/B", 0x10, 0x70},
      {"W/B+", 0x97, 0x70},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Definition);
    // Back to the defaults first, so that ",W/R" is checked against 0x07 and not against the
    // standard colour of the case before it.
    S.SetColour("");
    S.SetColour(C.Definition);
    EXPECT_EQ(S.StandardAttribute(), C.Standard);
    EXPECT_EQ(S.EnhancedAttribute(), C.Enhanced);
  }
  S.SetColour("W/B,GR/R");
  // An unknown letter, a second slash or a fourth part is refused with an error, and both
  // attributes stay as they were.
  for (const char* Bad : {"X/B", "W/B/R", "W/B,Q", "W/B,,B,W"}) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(S.SetColour(Bad), runner::ScreenError);
    EXPECT_EQ(S.StandardAttribute(), 0x17);
    EXPECT_EQ(S.EnhancedAttribute(), 0x46);
  }
  S.SetColour("");
  EXPECT_EQ(S.StandardAttribute(), 0x07);
  EXPECT_EQ(S.EnhancedAttribute(), 0x70);
}

// The menu's CLEAR after SET COLOR TO W/B,,B paints the whole screen blue.
TEST_F(ScreenTest, ClearPaintsTheStandardColour) {
  // The pattern has no blank cell, so a cell that Clear skipped would show its letter.
  screen_fixture::FillPattern();
  S.SetColour("W/B,,B");
  S.Clear();
  for (int Row = 1; Row <= 25; ++Row) {
    ASSERT_EQ(Script.RowText(Row), std::string(80, ' '));
    for (int Column = 1; Column <= 80; ++Column) ASSERT_EQ(Script.AttrAt(Row, Column), 0x17);
  }
  EXPECT_EQ(Script.CursorRow(), 1);
}

TEST_F(ScreenTest, SayIsCutAtTheRightEdge) {
  // Columns 75 to 79 hold five characters; the other five are dropped and do not wrap to the next
  // row.
  S.Say(2, 75, "0123456789");
  EXPECT_EQ(Script.Text(3, 76, 5), "01234");
  EXPECT_EQ(Script.RowText(4), std::string(80, ' '));
  S.Say(30, 0, "nowhere");  // below the screen: nothing shown
  S.Say(-1, 0, "nowhere");
  for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Script.RowText(Row).find("nowhere"), std::string::npos);
}

TEST_F(ScreenTest, SayMovesTheCursorAfterItsText) {
  S.Say(5, 10, "abc");
  EXPECT_EQ(S.CursorRow(), 5);
  EXPECT_EQ(S.CursorColumn(), 13);
  EXPECT_EQ(Script.CursorRow(), 6);
  EXPECT_EQ(Script.CursorColumn(), 14);
}

TEST_F(ScreenTest, BoxesAndLines) {
  S.SetColour("W/B");
  S.Box(1, 0, 3, 79, true);  // the heading box of every program
  EXPECT_EQ(Script.CharAt(2, 1), 0xC9);
  EXPECT_EQ(Script.CharAt(2, 80), 0xBB);
  EXPECT_EQ(Script.CharAt(4, 1), 0xC8);
  EXPECT_EQ(Script.CharAt(4, 80), 0xBC);
  EXPECT_EQ(Script.CharAt(2, 40), 0xCD);
  EXPECT_EQ(Script.CharAt(3, 1), 0xBA);
  EXPECT_EQ(Script.CharAt(3, 2), ' ');
  EXPECT_EQ(Script.AttrAt(2, 1), 0x17);
  S.Box(10, 10, 12, 20, false);
  EXPECT_EQ(Script.CharAt(11, 11), 0xDA);
  EXPECT_EQ(Script.CharAt(13, 21), 0xD9);
  EXPECT_EQ(Script.CharAt(11, 15), 0xC4);
  EXPECT_EQ(Script.CharAt(12, 11), 0xB3);
  // Both corners belong to the box. When they share a row or a column it shrinks to a plain line
  // without corner characters: columns 5 to 9 give five cells.
  S.Box(15, 5, 15, 9, false);
  EXPECT_EQ(Script.Text(16, 6, 5), std::string(5, static_cast<char>(0xC4)));
  S.Box(17, 5, 19, 5, true);
  EXPECT_EQ(Script.CharAt(19, 6), 0xBA);
}

TEST_F(ScreenTest, ClearingParts) {
  screen_fixture::FillPattern();
  S.SetColour("W/B");
  const Cells Before = ScreenNow();
  S.ClearRect(24, 1, 24, 78);  // @ 24,1 CLEAR TO 24,78
  S.ClearFrom(14, 22);         // the first cell to the edge, as @ 14,22 CLEAR TO 14,79
  // ClearRect includes its last column, so 1 to 78 is 78 blanks; ClearFrom runs to column 79, so
  // from 22 it is 80 - 22 = 58.
  Cells Expected = Before;
  PutText(Expected, 24, 1, std::string(78, ' '), 0x17);
  PutText(Expected, 14, 22, std::string(58, ' '), 0x17);
  EXPECT_EQ(Differences(ScreenNow(), Expected), "");
}

TEST_F(ScreenTest, ClearFromStopsAtTheWindowsEdge) {
  screen_fixture::FillPattern();
  // The bounds are the writable inside, 3 rows by 10 columns, with the frame one cell outside.
  // Once the window is in use, positions count from its top left corner, so row 1 here is screen
  // row 6.
  S.DefineWindow("W", 5, 10, 7, 19, true);
  S.SelectSlot(1);
  S.UseWindow("W");
  // Copied after the window opens, so its frame and blank inside are part of the expected screen.
  // Say fills columns 10 to 19 and ClearFrom(1, 4) blanks 14 to 19 again, which leaves only "0123"
  // as a difference.
  const Cells Before = ScreenNow();
  S.Say(1, 0, "0123456789");
  S.ClearFrom(1, 4);
  Cells Expected = Before;
  PutText(Expected, 6, 10, "0123", 0x07);
  EXPECT_EQ(Differences(ScreenNow(), Expected), "");
}

// ---- stream output

TEST_F(ScreenTest, TheFirstLineAfterClearLandsOnRowOne) {
  S.Clear();
  // StreamLine moves to a new line before it writes, not after, so row 0 stays empty; StreamText
  // goes on where the cursor stands.
  S.StreamLine("first");
  S.StreamText(" and more");
  EXPECT_EQ(Script.Text(2, 1, 14), "first and more");
  EXPECT_EQ(Script.CursorRow(), 2);
  EXPECT_EQ(Script.CursorColumn(), 15);
}

TEST_F(ScreenTest, StreamScrollsTheFullScreen) {
  S.SetColour("W/B");
  S.Clear();
  for (int Line = 1; Line <= 30; ++Line) S.StreamLine("line " + std::to_string(Line));
  EXPECT_EQ(Script.Text(1, 1, 7), "line 6 ");
  EXPECT_EQ(Script.Text(25, 1, 8), "line 30 ");
  EXPECT_EQ(Script.AttrAt(25, 80), 0x17);  // the row that opened
}

TEST_F(ScreenTest, StreamScrollsInsideAWindow) {
  screen_fixture::FillPattern();
  S.SetColour("W/B");
  S.DefineWindow("W", 5, 10, 7, 19, true);
  S.SelectSlot(1);
  S.UseWindow("W");
  const Cells Opened = ScreenNow();
  for (int Line = 1; Line <= 5; ++Line) S.StreamLine("line " + std::to_string(Line));
  Cells Expected = Opened;
  PutText(Expected, 5, 10, "line 3", 0x17);
  PutText(Expected, 6, 10, "line 4", 0x17);
  PutText(Expected, 7, 10, "line 5", 0x17);
  EXPECT_EQ(Differences(ScreenNow(), Expected), "");
}

TEST_F(ScreenTest, AStreamLineWiderThanTheWindowWraps) {
  S.DefineWindow("W", 5, 10, 9, 19, false);
  S.SelectSlot(1);
  S.UseWindow("W");
  // The window is 10 columns wide, so the 15 characters split into 10 and 5, starting on window
  // row 1 because of the new line.
  S.StreamLine("0123456789abcde");
  EXPECT_EQ(Script.Text(7, 11, 10), "0123456789");
  EXPECT_EQ(Script.Text(8, 11, 10), "abcde     ");
}

TEST_F(ScreenTest, ConsoleOffStopsStreamOutputButNotSay) {
  S.SetConsole(false);
  S.StreamLine("hidden");
  S.StreamText("hidden");
  S.Say(3, 0, "shown");
  for (int Row = 1; Row <= 25; ++Row) EXPECT_EQ(Script.RowText(Row).find("hidden"), std::string::npos);
  EXPECT_EQ(Script.Text(4, 1, 5), "shown");
  EXPECT_EQ(S.CursorColumn(), 5);
}

TEST_F(ScreenTest, WaitShowsPromptOnANewLineAndEchoesNothing) {
  struct Case {
    const char* Name;
    std::optional<std::string> Prompt;
    bool Console;
    std::string Row2;  // what row 2 shows afterwards
  };
  const std::vector<Case> Cases = {
      {"the default prompt", std::nullopt, true, "Press any key to continue..."},
      {"a prompt of its own", "Go on? ", true, "Go on? "},
      {"under SET CONSOLE OFF it still waits", std::nullopt, false, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScriptSession Fresh;
    runner::Screen Screen;
    Screen.SetConsole(C.Console);
    Fresh.Script().Type("x");
    EXPECT_EQ(Screen.Wait(C.Prompt), 'x');
    // Padded to the full width, so an echo of the typed x after the prompt would fail the
    // comparison.
    std::string Row = C.Row2;
    Row.resize(80, ' ');
    EXPECT_EQ(Fresh.Script().RowText(2), Row);
    // Shows that the key was really taken, also with the console off, where no prompt appears.
    EXPECT_TRUE(Fresh.Script().ScriptUsedUp());
  }
}

// The edit program's last-record notice: @ 23,1 SAY "" then WAIT.
TEST_F(ScreenTest, AWaitOnTheLastRowDoesNotScroll) {
  S.Say(0, 0, "top row");
  // An empty text still moves the cursor. The new line of the prompt then goes from row 23 to 24,
  // the last row, without a scroll; one row lower and the top row would be lost.
  S.Say(23, 1, "");
  Script.Press(keys::Enter);
  EXPECT_EQ(S.Wait(std::nullopt), console::KeyEnter);
  EXPECT_EQ(Script.Text(1, 1, 7), "top row");
  EXPECT_EQ(Script.Text(25, 1, 28), "Press any key to continue...");
  EXPECT_EQ(Script.CursorRow(), 25);
  EXPECT_EQ(Script.CursorColumn(), 29);
}

TEST_F(ScreenTest, AcceptLineEchoesAndTakesBack) {
  // Backspace must take the x off both the screen and the result, or the row would read "abxc".
  testing_support::ScriptKeys(Script, {"abx", keys::Backspace, "c", keys::Enter});
  EXPECT_EQ(S.AcceptLine("Name: "), "abc");
  EXPECT_EQ(Script.Text(2, 1, 10), "Name: abc ");
}

// ---- FormatSay and the date texts

TEST(Picture, FormatSay) {
  using values::Value;
  // Gives a value the width of a field's slot, which then replaces the default layout: 3.5 with
  // two decimals takes 8 columns instead of 13.
  auto InSlot = [](Value V, int Width) {
    V.Width = Width;
    return V;
  };
  struct Case {
    const char* Name;
    Value V;
    std::string Picture, Shown;
  };
  // Without @R a literal uses up the character it covers: in 5551234567 the first dash replaces
  // the 1 and the second the 5, giving 555-234-67. With @R literals are inserted and no character
  // is lost. A number that does not fit fills its whole width with asterisks, and a separator with
  // no digit to its left becomes a blank.
  const std::vector<Case> Cases = {
      {"text without a picture", Value::Character("abc "), "", "abc "},
      {"@! upper-cases", Value::Character("abc"), "@!", "ABC"},
      {"a template's literals replace the value's characters", Value::Character("5551234567  "), "999-XX9-9999",
       "555-234-67  "},
      {"@R inserts the literals", Value::Character("5551234567"), "@R 999-999-9999", "555-123-4567"},
      {"! upper-cases its place only", Value::Character("abcd"), "!XXX", "Abcd"},
      {"template letters in small letters", Value::Character("smith"), "!xxxx", "Smith"},
      {"a small letter that is no template letter is a literal", Value::Character("abc"), "XbX", "abc"},
      {"a template longer than the text", Value::Character("ab"), "XXXX", "ab  "},
      {"a whole number without a picture", Value::Numeric(42), "", "        42"},
      {"a number with decimals of its own", Value::Numeric(3.5, 2), "", "         3.50"},
      {"a number into a template with a point", Value::Numeric(3.14159), "999.99", "  3.14"},
      {"a separator with a digit to its left", Value::Numeric(1234), "9,999", "1,234"},
      {"a separator without one", Value::Numeric(12), "9,999", "   12"},
      {"a negative number", Value::Numeric(-5), "999", " -5"},
      {"a number too wide for its template", Value::Numeric(123), "99", "**"},
      {"a literal in a numeric template", Value::Numeric(5), "$999", "$  5"},
      {"a logical without a picture", Value::Boolean(true), "", ".T."},
      {"a field's number in the field's slot", InSlot(Value::Numeric(3.5, 2), 8), "", "    3.50"},
      {"a field's whole number in its slot", InSlot(Value::Numeric(7, 0), 6), "", "     7"},
      {"a field's number too wide for its slot", InSlot(Value::Numeric(123456, 0), 5), "", "*****"},
      {"a field's logical in one column", InSlot(Value::Boolean(true), 1), "", "T"},
      {"a field's logical with picture Y", InSlot(Value::Boolean(false), 1), "Y", "N"},
      {"a logical with picture Y", Value::Boolean(false), "Y", "N"},
      {"a date", Value::Date(2451544), "", "12/31/99"},
      {"the blank date", Value::Date(0), "", "  /  /  "},
  };
  for (const Case& C : Cases) EXPECT_EQ(runner::FormatSay(C.V, C.Picture), C.Shown) << C.Name;
}

TEST(Picture, Functions) {
  // Function letters, in either case, run from the @ to the first blank, and digits after S are
  // the scroll width. The rest is the template, which is empty for "@A"; without an @ the whole
  // picture is the template.
  const runner::Picture P = runner::ParsePicture("@!RS12 XX-XX");
  EXPECT_TRUE(P.Upper);
  EXPECT_TRUE(P.Raw);
  EXPECT_FALSE(P.Letters);
  EXPECT_EQ(P.ScrollWidth, 12);
  EXPECT_EQ(P.Template, "XX-XX");
  EXPECT_EQ(runner::ParsePicture("@A").Template, "");
  EXPECT_TRUE(runner::ParsePicture("@a").Letters);
  EXPECT_EQ(runner::ParsePicture("999").Template, "999");
}

TEST(Picture, DatesThatExist) {
  struct Case {
    const char* Text;
    std::int32_t Day;  // -1: no such date
  };
  // Days are Julian day numbers. Year 00 is read as 2000, so 02/29/00 exists, while 70 to 99 here
  // fall in the 1900s. A blank may stand for a leading zero, and an entirely blank date is 0, not
  // the -1 of a wrong one.
  const std::vector<Case> Cases = {
      {"12/31/99", 2451544}, {"01/01/70", 2440588}, {"02/29/96", 2450143}, {"02/29/00", 2451604}, {"02/30/99", -1},
      {"13/01/99", -1},      {"00/10/99", -1},      {"  /  /  ", 0},       {" 1/ 5/99", 2451184}, {"1a/01/99", -1},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(runner::EnteredDate(C.Text), C.Day) << C.Text;
    // Only real days go through DateText and back; 0 and -1 stand for no day.
    if (C.Day > 0) {
      EXPECT_EQ(runner::EnteredDate(values::DateText(C.Day)), C.Day) << C.Text;
    }
  }
}

}  // namespace
