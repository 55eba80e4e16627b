/*
 * Opens windows on a scripted screen through runner::Screen and compares the cells shown with a
 * picture painted by hand. The main test copies a patterned background, lets RunSays send the
 * texts of a question to the Screen, and has ExpectFrame and ExpectSays paint the same question
 * onto the copy. Closing must bring the background back cell for cell. The shorter tests take up
 * overlaps, slots, clearing, titles, cutting at the screen's edge and errors. A ScriptSession
 * comes before the Screen in each test, and a window is defined, its slot selected and the window
 * then used, in that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "runner/screen.h"
#include "tests/runner/screen_fixture.h"
#include "tests/support/script_session.h"
#include "values/value.h"

namespace {

namespace keys = platform::keys;
using runner::TitleAlignment;
using screen_fixture::Cells;
using screen_fixture::Center;
using screen_fixture::Differences;
using screen_fixture::Put;
using screen_fixture::PutText;
using screen_fixture::ScreenNow;
using testing_support::ScriptSession;

// In an attribute byte the high four bits are the background and the low four the foreground: 0x17
// is light grey (7) on blue (1).
constexpr int Blue = 0x17;      // SET COLOR TO W/B,,B, as every generated program starts
constexpr int Enhanced = 0x70;  // N/W

// Row and Column count from 0 at the inside's top left corner: {1, 2} in a window whose inside
// starts at 21, 30 lands on screen row 22, column 32.
struct Say {
  int Row, Column;
  std::string Text;
  bool GetAfter = false;  // a one-character GET follows the text, as "... (Y/N) " GET ANSWER PICTURE "Y"
};

// Screen coordinates from 0, both ends included, so 30 to 50 is 21 columns wide. A frame lies
// outside them, one cell further on each side.
struct Inside {
  int Top, Left, Bottom, Right;
};

// A window question of the generated programs, with the coordinates of
// their own lines.
struct Question {
  const char* Name;
  Inside Window;
  // Selected before the window is used. Each question gets a Screen of its own, so equal slot
  // numbers in the table do not meet.
  int Slot;
  std::optional<std::string> Title;
  TitleAlignment Alignment = TitleAlignment::Left;
  std::vector<Say> Says;
  std::optional<Inside> Resized{};  // WSET SIZE TO, then ResizedSays
  std::vector<Say> ResizedSays{};
};

// The frame one cell round the inside, double lines, with the title on its
// top line; the inside blank; all in the standard colour.
void ExpectFrame(Cells& Screen, const Inside& W, const std::optional<std::string>& Title, TitleAlignment Alignment) {
  // The edges run over the inside's columns and rows only; the four corners are put separately
  // below.
  for (int Column = W.Left; Column <= W.Right; ++Column) {
    Put(Screen, W.Top - 1, Column, 0xCD, Blue);
    Put(Screen, W.Bottom + 1, Column, 0xCD, Blue);
  }
  for (int Row = W.Top; Row <= W.Bottom; ++Row) {
    Put(Screen, Row, W.Left - 1, 0xBA, Blue);
    Put(Screen, Row, W.Right + 1, 0xBA, Blue);
    // The picture starts as the background pattern, so the inside has to be blanked here or the
    // pattern would be expected to show through the window.
    for (int Column = W.Left; Column <= W.Right; ++Column) Put(Screen, Row, Column, ' ', Blue);
  }
  // For the inside 21, 30, 23, 50 the corners fall on rows 20 and 24, columns 29 and 51.
  Put(Screen, W.Top - 1, W.Left - 1, 0xC9, Blue);
  Put(Screen, W.Top - 1, W.Right + 1, 0xBB, Blue);
  Put(Screen, W.Bottom + 1, W.Left - 1, 0xC8, Blue);
  Put(Screen, W.Bottom + 1, W.Right + 1, 0xBC, Blue);
  if (!Title) return;
  // " PRINT LABELS " has 14 characters: in the inside 9 to 70 (62 wide) it starts at 9 + 24 = 33,
  // and after the resize to 19 to 60 (42 wide) at 19 + 14 = 33 again.
  const int Width = W.Right - W.Left + 1, Length = static_cast<int>(Title->size());
  const int Column = Alignment == TitleAlignment::Center ? W.Left + (Width - Length) / 2 : W.Left;
  PutText(Screen, W.Top - 1, Column, *Title, Blue);
}

// The SAYs must lie inside the frame: a text that reached the frame would
// show in the comparison as a broken frame.
void ExpectSays(Cells& Screen, const Inside& W, const std::vector<Say>& Says) {
  for (const Say& S : Says) {
    PutText(Screen, W.Top + S.Row, W.Left + S.Column, S.Text, Blue);
    // The GET stands one blank cell after the text. "CORRECT? (Y/N) " has 15 characters from
    // column 2 in a window starting at 30, so its Y is expected at 30 + 2 + 15 + 1 = 48. The blank
    // cell itself comes from ExpectFrame, which must therefore run first.
    if (S.GetAfter) Put(Screen, W.Top + S.Row, W.Left + S.Column + static_cast<int>(S.Text.size()) + 1, 'Y', Enhanced);
  }
}

// Drives the Screen with the same list that ExpectSays paints, so the column sum for the GET must
// stay the same in both. The GETs are only added here; they wait for the caller's Read.
void RunSays(runner::Screen& S, const std::vector<Say>& Says, values::Value& Answer) {
  for (const Say& Line : Says) {
    S.Say(Line.Row, Line.Column, Line.Text);
    if (!Line.GetAfter) continue;
    runner::GetField Get;
    Get.Value = Answer;
    Get.Picture = "Y";
    // Store writes through the caller's Answer when Read runs, after this function has returned,
    // so Answer must outlive the Read.
    Get.Store = [&Answer](const values::Value& V) { Answer = V; };
    S.AddGet(Line.Row, Line.Column + static_cast<int>(Line.Text.size()) + 1, Get);
  }
}

// Built once, at the first call, and kept for the whole run, so the reference stays valid.
const std::vector<Question>& Questions() {
  static const std::vector<Question> All = {
      {"ISITOK (add)", {21, 30, 23, 50}, 1, std::nullopt, TitleAlignment::Left, {{1, 2, "CORRECT? (Y/N) ", true}}},
      {"ADDRECORD (add)",
       {21, 28, 23, 52},
       2,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "SAVE THIS RECORD? ", true}}},
      {"ADDANOTHER (add)",
       {21, 28, 23, 52},
       3,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "ADD ANOTHER RECORD", true}}},
      {"NOSUCH (edit, delete)",
       {10, 21, 12, 58},
       1,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "No such record. Try again? (Y/N)", true}}},
      {"WANTIT (edit, delete)",
       {21, 20, 23, 60},
       2,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "IS THIS THE RECORD YOU WANT? (Y/N)", true}}},
      {"EDITMORE (edit)",
       {10, 24, 12, 56},
       3,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "Edit another record? (Y/N) ", true}}},
      {"DELETEIT (delete)",
       {21, 24, 23, 55},
       3,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, " DELETE THIS RECORD? (Y/N)", true}}},
      {"EDITMORE (delete)",
       {10, 23, 12, 57},
       4,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "Delete another record? (Y/N) ", true}}},
      {"PACKIT (delete)",
       {9, 21, 13, 59},
       5,
       std::nullopt,
       TitleAlignment::Left,
       {{1, 2, "REMOVING DELETED RECORDS FROM FILE"}, {2, 0, Center("PLEASE WAIT.....", 38)}}},
      {"indexwind (view, print)",
       {5, 1, 8, 64},
       1,
       " INDEX INFORMATION ",
       TitleAlignment::Left,
       {{0, 0, "Would you like to view the file with a different index? (Y/N)", true},
        {1, 1, Center("ENTER A VALID INDEX EXPRESSION", 63)},
        {2, 2, Center("SORRY... NO ROOM FOR ANOTHER INDEX FILE ON THIS DISK.", 63)},
        {3, 1, Center("CREATING INDEX... PLEASE WAIT", 64)}}},
      {"SETFILTER (view, print)",
       {10, 5, 13, 68},
       2,
       " FILTER INFORMATION ",
       TitleAlignment::Left,
       {{0, 0, "WOULD YOU LIKE TO SET A FILTER? (Y/N)", true}, {1, 1, Center("ENTER A VALID FILTER EXPRESSION", 63)}}},
      {"INPUTOK (view)",
       {15, 9, 17, 72},
       3,
       " VERIFY INFORMATION ",
       TitleAlignment::Left,
       {{1, 13, "IS THIS INFORMATION CORRECT? (Y/N)", true}}},
      {"PRINTTYPE (print)",
       {15, 9, 17, 72},
       3,
       " PRINTING INFORMATION ",
       TitleAlignment::Left,
       {{0, 1, "DO YOU WANT TO PRINT LABELS OR A REPORT (L/R)", true},
        {1, 1, Center("YOU HAVE ELECTED TO PRINT A REPORT.", 63)}}},
      {"INPUTOK (print)",
       {19, 13, 21, 76},
       4,
       " VERIFY INFORMATION ",
       TitleAlignment::Left,
       {{1, 13, "IS THIS INFORMATION CORRECT? (Y/N)", true}}},
      {"OKTOPRINT with WSET SIZE (print)",
       {11, 9, 13, 70},
       5,
       " PRINT LABELS ",
       TitleAlignment::Center,
       {{1, 1, Center("TURN THE PRINTER ON... PRESS ANY KEY WHEN PRINTER IS READY", 61)}},
       Inside{11, 19, 13, 60},
       {{1, 1, Center("PRINTING...", 40)}}},
      {"PROGRAMMER, the menu's title window",
       {8, 8, 12, 72},
       1,
       std::nullopt,
       TitleAlignment::Left,
       {{0, 0, Center("C L I E N T   N A M E S", 64)},
        {2, 0, Center("SYSTEM CREATED BY Sample Maker", 64)},
        {4, 0, Center("COPYRIGHT 2026 Sample Maker", 64)}}},
  };
  return All;
}

// Each question is drawn, compared, resized if it has a second size, answered if it has a GET, and
// closed, on a fresh session and Screen.
TEST(Windows, EveryQuestionDrawsInItsFrameAndClosesAsFound) {
  for (const Question& Q : Questions()) {
    SCOPED_TRACE(Q.Name);
    ScriptSession Session;
    runner::Screen S;
    S.SetColour("W/B,,B");
    screen_fixture::FillPattern();
    const Cells Before = ScreenNow();
    values::Value Answer = values::Value::Character("Y");

    S.DefineWindow("Q", Q.Window.Top, Q.Window.Left, Q.Window.Bottom, Q.Window.Right, true);
    S.SelectSlot(Q.Slot);
    S.UseWindow("Q", Q.Title, Q.Alignment);
    RunSays(S, Q.Says, Answer);
    // Starting from the background, not from the drawn screen, makes a stray cell outside the
    // frame count as a difference too.
    Cells Expected = Before;
    ExpectFrame(Expected, Q.Window, Q.Title, Q.Alignment);
    ExpectSays(Expected, Q.Window, Q.Says);
    EXPECT_EQ(Differences(ScreenNow(), Expected), "");

    if (Q.Resized) {
      const Inside& N = *Q.Resized;
      S.SetWindowSize(N.Top, N.Left, N.Bottom, N.Right);
      RunSays(S, Q.ResizedSays, Answer);
      // Starts again from the background because the smaller window must uncover what the larger
      // one hid: going from 9 to 70 to 19 to 60, columns 8 to 17 and 62 to 71 show the pattern
      // again.
      Expected = Before;
      ExpectFrame(Expected, N, Q.Title, Q.Alignment);
      ExpectSays(Expected, N, Q.ResizedSays);
      EXPECT_EQ(Differences(ScreenNow(), Expected), "") << "after WSET SIZE";
    }
    // Windows that only show a message have no GET and skip the Read. Where there is one, the
    // single key fills the one-character field and ends the Read without Enter, and the picture
    // turns n into N.
    if (S.PendingGets() > 0) {
      testing_support::ScriptKeys(Session.Script(), {"n"});
      EXPECT_EQ(S.Read().End, runner::ReadEnd::Completed);
      EXPECT_EQ(Answer.Text, "N");
    }
    S.CloseWindow(Q.Slot);
    EXPECT_EQ(Differences(ScreenNow(), Before), "") << "after WCLOSE";
  }
}

// The view and print programs open their dialogs one below the other,
// sharing frame rows, and close them from the last.
TEST(Windows, OverlapsClosedInReverseGiveTheScreenBack) {
  struct Order {
    const char* Name;
    std::vector<int> Close;  // slots in the order closed; empty: CLEAR ALL
  };
  for (const Order& O : std::vector<Order>{{"WCLOSE 4, 3, 2, 1", {4, 3, 2, 1}}, {"CLEAR ALL", {}}}) {
    SCOPED_TRACE(O.Name);
    ScriptSession Session;
    runner::Screen S;
    S.SetColour("W/B,,B");
    screen_fixture::FillPattern();
    const Cells Before = ScreenNow();
    // The frames share rows 9, 14 and 18: the bottom edge of one window lies on the row of the
    // next one's top edge.
    S.DefineWindow("indexwind", 5, 1, 8, 64, true);
    S.DefineWindow("SETFILTER", 10, 5, 13, 68, true);
    S.DefineWindow("PRINTTYPE", 15, 9, 17, 72, true);
    S.DefineWindow("INPUTOK", 19, 13, 21, 76, true);
    // The case differs from the definitions on purpose: window names are found whatever their
    // case.
    const char* Names[] = {"INDEXWIND", "setfilter", "PRINTTYPE", "INPUTOK"};
    for (int Slot = 1; Slot <= 4; ++Slot) {
      S.SelectSlot(Slot);
      S.UseWindow(Names[Slot - 1], " TITLE ", TitleAlignment::Left);
      S.Say(0, 0, "SLOT " + std::to_string(Slot));
    }
    // The later frame overwrites the earlier where they share a row.
    EXPECT_EQ(platform::ScreenCell(9, 4).Char, 0xC9);
    // The second frame starts at column 4, so column 1 of the shared row still shows the first
    // window's bottom edge.
    EXPECT_EQ(platform::ScreenCell(9, 1).Char, 0xCD);
    if (O.Close.empty())
      S.ClearAll();
    else
      for (int Slot : O.Close) S.CloseWindow(Slot);
    EXPECT_EQ(Differences(ScreenNow(), Before), "");
  }
}

// Say counts from the current slot's output area, while the script's Text counts from 1 on the
// whole screen: cell 0, 0 is read at 1, 1, and the same cell of window A, at 2, 2, is read at 3,
// 3.
TEST(Windows, OutputFollowsTheCurrentSlot) {
  ScriptSession Session;
  runner::Screen S;
  S.DefineWindow("A", 2, 2, 4, 20, false);
  S.SelectSlot(1);
  S.UseWindow("A");
  EXPECT_EQ(S.OutputArea().Top, 2);
  S.SelectSlot(2);  // no window open there: the full screen
  EXPECT_EQ(S.OutputArea().Top, 0);
  S.Say(0, 0, "full");
  EXPECT_EQ(Session.Script().Text(1, 1, 4), "full");
  S.SelectSlot(1);
  S.Say(0, 0, "in A");
  EXPECT_EQ(Session.Script().Text(3, 3, 4), "in A");
  S.CloseWindow(1);  // the current one: output goes to the full screen
  EXPECT_EQ(S.OutputArea().Left, 0);
}

TEST(Windows, ClearClearsTheInsideOnly) {
  ScriptSession Session;
  runner::Screen S;
  S.SetColour("W/B");
  screen_fixture::FillPattern();
  S.DefineWindow("A", 2, 2, 4, 20, true);
  S.SelectSlot(1);
  S.UseWindow("A");
  S.Say(1, 1, "text");
  const Cells Drawn = ScreenNow();
  S.Clear();
  Cells Expected = Drawn;
  // The rest of the inside was blank already, so only the four cells of the text change, and the
  // frame stays. Position 1, 1 in the window is screen cell 3, 3.
  PutText(Expected, 3, 3, "    ", Blue);
  EXPECT_EQ(Differences(ScreenNow(), Expected), "");
  EXPECT_EQ(S.CursorRow(), 0);
  EXPECT_EQ(S.CursorColumn(), 0);
}

TEST(Windows, WuseAgainInTheSameSlotPutsBackTheFirst) {
  ScriptSession Session;
  runner::Screen S;
  screen_fixture::FillPattern();
  const Cells Before = ScreenNow();
  S.DefineWindow("A", 2, 2, 4, 20, true);
  S.DefineWindow("B", 10, 10, 12, 30, false);
  S.SelectSlot(1);
  S.UseWindow("A");
  S.UseWindow("B");
  // Cell 1, 1 was the corner of A's frame and lies outside B, so it must show the pattern as soon
  // as B replaces A. Cells are indexed as row * 80 + column.
  EXPECT_EQ(platform::ScreenCell(1, 1), Before[1 * 80 + 1]);
  S.CloseWindow(1);
  EXPECT_EQ(Differences(ScreenNow(), Before), "");
}

TEST(Windows, TitleAlignments) {
  // The inside 10 to 19 is 10 wide and TITLE has 5 letters: centred it starts at 10 + (10 - 5) / 2
  // = 12, at the right at 19 - 5 + 1 = 15.
  struct Case {
    TitleAlignment Alignment;
    int Column;  // where the title starts
  };
  for (const Case& C :
       std::vector<Case>{{TitleAlignment::Left, 10}, {TitleAlignment::Center, 12}, {TitleAlignment::Right, 15}}) {
    ScriptSession Session;
    runner::Screen S;
    S.DefineWindow("A", 5, 10, 7, 19, true);
    S.SelectSlot(1);
    S.UseWindow("A", "TITLE", C.Alignment);
    EXPECT_EQ(Session.Script().Text(5, C.Column + 1, 5), "TITLE");
  }
}

// The inside is the whole screen, so the frame and its title fall on row -1 or 25 and column -1 or
// 80, and nothing of them may be drawn.
TEST(Windows, AFrameOffTheScreenIsCut) {
  ScriptSession Session;
  runner::Screen S;
  screen_fixture::FillPattern();
  const Cells Before = ScreenNow();
  S.DefineWindow("ALL", 0, 0, 24, 79, true);
  S.SelectSlot(1);
  S.UseWindow("ALL", "T");
  // From column 70 only ten columns are left, so ABC is cut off and must not wrap.
  S.Say(24, 70, "0123456789ABC");
  EXPECT_EQ(Session.Script().Text(25, 71, 10), "0123456789");
  S.CloseWindow(1);
  EXPECT_EQ(Differences(ScreenNow(), Before), "");
}

TEST(Windows, Failures) {
  ScriptSession Session;
  runner::Screen S;
  S.DefineWindow("A", 2, 2, 4, 20, true);
  struct Case {
    const char* Name;
    std::function<void()> Run;
  };
  // The cases share one Screen and run in order, so a slot selected by one is still current in the
  // next; those that depend on a slot select it themselves.
  const std::vector<Case> Cases = {
      {"WUSE of a window never defined", [&] { S.SelectSlot(1), S.UseWindow("NOSUCH"); }},
      {"WUSE in slot 0", [&] { S.SelectSlot(0), S.UseWindow("A"); }},
      {"WSELECT past the slots", [&] { S.SelectSlot(runner::Screen::SlotCount + 1); }},
      {"WSELECT below 0", [&] { S.SelectSlot(-1); }},
      {"WCLOSE 0", [&] { S.CloseWindow(0); }},
      {"a window past the screen", [&] { S.DefineWindow("B", 20, 0, 25, 10, false); }},
      {"a window upside down", [&] { S.DefineWindow("B", 10, 0, 5, 10, false); }},
      {"WSET SIZE with no window in use", [&] { S.SelectSlot(2), S.SetWindowSize(1, 1, 2, 2); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_THROW(C.Run(), runner::ScreenError);
  }
  S.SelectSlot(3);
  EXPECT_NO_THROW(S.CloseWindow(3));  // a slot not open is left alone
}

}  // namespace
