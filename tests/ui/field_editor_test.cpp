/*
 * Feeds scripted keys to the field editor on a virtual screen and checks the text, the visible
 * window, the cursor, the beeps and the key that ended the edit. Most behaviour stands in tables
 * of Case rows, which RunCases plays one by one, each in a fresh session, through RunEdit. Tests
 * that need several edits in one session, another video mode or a look at the state between edits
 * use the EditorTest fixture instead. RedrawWatch replaces the usual backend where the question is
 * when the window is written. A session must exist and StartProgram must have run before an edit
 * starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "tests/support/script_session.h"
#include "ui/field_editor.h"

// clang-format off

namespace {

namespace keys = platform::keys;
using console::KeyBackspace, console::KeyCtrlY, console::KeyEnter, console::KeyEsc, console::KeyF1, console::KeyHome,
    console::KeyIns, console::KeyUp;
using testing_support::ScriptKeys;
using testing_support::ScriptSession;

// The edit as a test sees it: ExitKey 0 when the edit was still waiting for a
// key as the script ran out, and then the text as the edit last changed it.
using Outcome = ui::FieldResult;

// Runs one edit to its exit key or to the end of the script. When the script runs out, EditField
// throws and returns nothing, so the text has to come from the last OnChange call; without any
// change it is still F.Text as passed in. An OnChange set by the caller is replaced in the copy.
Outcome RunEdit(const ui::FieldOptions& F) {
  Outcome Out{F.Text};
  ui::FieldOptions Followed = F;
  Followed.OnChange = [&Out](const std::string& Text) { Out.Text = Text; };
  try {
    Out = ui::EditField(Followed);
  } catch (const platform::ScriptExhausted&) {
    // The throw came before the assignment to Out, so its text is still the one OnChange last
    // stored; only the key has to be set.
    Out.ExitKey = 0;
  }
  return Out;
}

// The window's width in cells: a field without a Width is as wide as its MaxLength. {.MaxLength =
// 10} gives 10, {.MaxLength = 20, .Width = 10} gives 10 as well, but that one scrolls.
int WidthOf(const ui::FieldOptions& F) { return F.Width.value_or(F.MaxLength); }

// Session must stay declared before Script: members are initialised in order, and Script is a
// reference taken from Session. A test that opens a second session must use that session's own
// Script(), since this reference stays with the first.
struct EditorTest : ::testing::Test {
  ScriptSession Session;
  platform::ScriptBackend& Script = Session.Script();
  void SetUp() override { StartProgram(); }
  // Static, so that RunCases can call it without a fixture object. It is called again after each
  // new session, and after SetVideoMode, so that the display is detected in the mode the test has
  // set.
  static void StartProgram() {
    console::DetectDisplay();
  }
};

// ---- the key paths, as tables of cases

struct Case {
  const char* Name;
  ui::FieldOptions F;
  // An entry is either one named key or a run of characters typed one after another, so {"ab"} is
  // two keys.
  std::vector<std::string> Keys;
  std::string Text;    // the text afterwards
  // Padded with blanks to the full width of the window, since it is compared with that many screen
  // cells.
  std::string Window;  // what the window shows
  // Counted from 1, so an empty field has its cursor in cell 1.
  int Cursor;          // the cursor's cell in the window
  int Beeps;
  // Also decides whether the cursor must be visible afterwards: shown while the edit still waits,
  // hidden once a key has ended it.
  int ExitKey = 0;     // 0: still editing when the keys ran out
};

// Plays each row in its own session. The rows count on starting in insert mode, while the mode set
// by Ins carries over from edit to edit within a session; were it kept from row to row, a row that
// presses Ins would turn overwrite mode off again for the next one that does the same.
void RunCases(const std::vector<Case>& Cases) {
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScriptSession Fresh;
    EditorTest::StartProgram();
    ScriptKeys(Fresh.Script(), C.Keys);
    const Outcome Out = RunEdit(C.F);
    EXPECT_EQ(Out.Text, C.Text);
    EXPECT_EQ(Fresh.Script().Text(C.F.Row, C.F.Column, WidthOf(C.F)), C.Window);
    // Turns the screen column into a cell of the window: with the field at column 30 and the
    // cursor at column 32, the cell is 3.
    EXPECT_EQ(Fresh.Script().CursorColumn() - C.F.Column + 1, C.Cursor);
    EXPECT_EQ(Fresh.Script().BeepCount(), C.Beeps);
    EXPECT_EQ(Out.ExitKey, C.ExitKey);
    EXPECT_EQ(Fresh.Script().CursorVisible(), C.ExitKey == 0);
    // The whole window must have the field's colour, blanks included. The ASSERT leaves RunCases
    // at the first wrong cell, so the rows after it are not run.
    for (int I = 0; I < WidthOf(C.F); ++I)
      ASSERT_EQ(Fresh.Script().AttrAt(C.F.Row, C.F.Column + I), C.F.Colour) << I;
  }
}

// The first key settles whether the old text is replaced or edited. A cursor key, Ins or a Tab
// that has nowhere to go chooses editing, while a key that beeps settles nothing: with "42" and
// digits allowed, "a" beeps and "7" still replaces the text. In the last row the cursor enters at
// 3, behind "ab"; Left takes it to 2 and "c" goes in there, which gives "acb" with its three
// trailing blanks kept and the cursor at 3.
TEST(FieldEditor, FirstKey) {
  RunCases({
      {"a character first replaces the text", {.MaxLength = 10, .Text = "HELLO"}, {"ab"}, "ab", "ab        ", 3, 0},
      {"kept text takes the first character at its end",
       {.MaxLength = 10, .KeepTextOnFirstKey = true, .Text = "HELLO"}, {"ab"}, "HELLOab", "HELLOab   ", 8, 0},
      {"Left first edits the text",
       {.MaxLength = 10, .Text = "HELLO"}, {keys::Left, "X"}, "HELLXO", "HELLXO    ", 6, 0},
      {"Home first edits the text",
       {.MaxLength = 10, .Text = "HELLO"}, {keys::Home, "X"}, "XHELLO", "XHELLO    ", 2, 0},
      {"Ins first edits the text", {.MaxLength = 10, .Text = "HELLO"}, {keys::Ins, "X"}, "HELLOX", "HELLOX    ", 7, 0},
      {"Tab that cannot move still counts",
       {.MaxLength = 10, .Text = "HELLO"}, {keys::Tab, "X"}, "HELLOX", "HELLOX    ", 7, 0},
      {"a refused character is not the first key",
       {.MaxLength = 10, .Allowed = "0123456789", .Text = "42"}, {"a", "7"}, "7", "7         ", 2, 1},
      {"a beeping key is not the first key",
       {.MaxLength = 10, .Text = "HELLO"}, {keys::Up, keys::F1, "x"}, "x", "x         ", 2, 2},
      {"entry puts the cursor after the last non-blank",
       {.MaxLength = 10, .Text = "ab   "}, {keys::Left, "c"}, "acb   ", "acb       ", 3, 0},
  });
}

// What happens at the last position. With five places, "abcdefg" in insert mode stores "abcde"
// silently, then refuses "f" and "g" with a beep each; in overwrite mode "f" and "g" each replace
// the fifth character and also beep. So a beep here does not tell whether the character was
// stored. With CursorPastEnd the cursor goes on to cell 6, which is why those rows have a window
// one cell wider than the text, and further characters are refused in both modes.
TEST(FieldEditor, EndOfTheField) {
  RunCases({
      {"one-char field beeps as it stores the first character",
       {.MaxLength = 1, .Width = 1}, {"y"}, "y", "y", 1, 1},
      {"one-char field refuses a second character in insert mode",
       {.MaxLength = 1, .Width = 1}, {"y", "n"}, "y", "y", 1, 2},
      {"five characters fill a five-char field silently",
       {.MaxLength = 5, .Width = 5}, {"abcde"}, "abcde", "abcde", 5, 0},
      {"insert mode refuses a sixth", {.MaxLength = 5, .Width = 5}, {"abcdefg"}, "abcde", "abcde", 5, 2},
      {"overwrite mode replaces the fifth and beeps",
       {.MaxLength = 5, .Width = 5}, {keys::Ins, "abcdef"}, "abcdf", "abcdf", 5, 1},
      {"overwrite mode beeps at every further character",
       {.MaxLength = 5, .Width = 5}, {keys::Ins, "abcdefg"}, "abcdg", "abcdg", 5, 2},
      {"insert mode takes one over a blank fifth character",
       {.MaxLength = 5, .Width = 5}, {"abcd f"}, "abcdf", "abcdf", 5, 1},
      {"cursor past the end: it passes the last character",
       {.MaxLength = 5, .Width = 6, .CursorPastEnd = true}, {"abcde"}, "abcde", "abcde ", 6, 0},
      {"cursor past the end: characters beyond are refused",
       {.MaxLength = 5, .Width = 6, .CursorPastEnd = true}, {"abcdefg"}, "abcde",
       "abcde ", 6, 2},
      {"cursor past the end: overwrite mode refuses too",
       {.MaxLength = 5, .Width = 6, .CursorPastEnd = true}, {keys::Ins, "abcdef"}, "abcde", "abcde ", 6, 1},
      {"Del on the last position clears the warning",
       {.MaxLength = 5, .Width = 5, .Text = "abcde"}, {keys::End, keys::Del, "x"}, "abcdx", "abcdx", 5, 0},
      {"without Del the full field warns at once",
       {.MaxLength = 5, .Width = 5, .Text = "abcde"}, {keys::End, keys::Ins, "x"}, "abcdx", "abcdx", 5, 1},
      {"a text longer than MaxLen is cut", {.MaxLength = 3, .Width = 5, .Text = "ABCDE"}, {keys::Enter}, "ABC",
       "ABC  ", 3, 0, KeyEnter},
      // The first key may type into a field that is full: it replaces the text,
      // or when the text is kept goes in at the end position and warns at once.
      {"a first character replaces a full field", {.MaxLength = 5, .Width = 5, .Text = "abcde"}, {"x"}, "x", "x    ", 2,
       0},
      {"kept text: a first character goes into a full field",
       {.MaxLength = 5, .Width = 5, .KeepTextOnFirstKey = true, .Text = "abcde"}, {"x"}, "abcdx", "abcdx", 5, 1},
      {"kept text: the character after it is refused",
       {.MaxLength = 5, .Width = 5, .KeepTextOnFirstKey = true, .Text = "abcde"}, {"xy"}, "abcdx", "abcdx", 5, 2},
  });
}

// The window moves only as far as the cursor forces it. Ten characters in a window of ten put the
// cursor at position 11, so the window starts at position 2 and shows "bcdefghij" and a blank.
// Left moves just the cursor until it passes the first cell, but Backspace in a scrolled window
// also takes the start back by one: after "abcdefghijk" the window starts at 3, three times Left
// puts the cursor at 9, and Backspace removes "h", leaving the cursor at 8 and the start at 2,
// hence cell 7.
TEST(FieldEditor, Scrolling) {
  RunCases({
      {"nine characters fit a window of ten",
       {.MaxLength = 20, .Width = 10}, {"abcdefghi"}, "abcdefghi", "abcdefghi ", 10, 0},
      {"the tenth character shifts the window",
       {.MaxLength = 20, .Width = 10}, {"abcdefghij"}, "abcdefghij", "bcdefghij ", 10, 0},
      {"Home shows the start again",
       {.MaxLength = 20, .Width = 10}, {"abcdefghij", keys::Home}, "abcdefghij", "abcdefghij", 1, 0},
      {"the window follows the cursor",
       {.MaxLength = 20, .Width = 10}, {"abcdefghijklmno"}, "abcdefghijklmno", "ghijklmno ", 10, 0},
      {"Left within the window does not scroll",
       {.MaxLength = 20, .Width = 10}, {"abcdefghijk", keys::Left, keys::Left}, "abcdefghijk", "cdefghijk ", 8, 0},
      {"Left past the first cell scrolls back by one",
       {.MaxLength = 20, .Width = 10},
       {"abcdefghijk", keys::Left, keys::Left, keys::Left, keys::Left, keys::Left, keys::Left, keys::Left,
                       keys::Left, keys::Left, keys::Left}, "abcdefghijk", "bcdefghijk", 1, 0},
      {"Home then Right keeps the start shown",
       {.MaxLength = 20, .Width = 10},
       {"abcdefghijk", keys::Home, keys::Right, keys::Right}, "abcdefghijk", "abcdefghij", 3, 0},
      {"Backspace in a scrolled window shifts it back",
       {.MaxLength = 20, .Width = 10}, {"abcdefghijk", keys::Backspace}, "abcdefghij", "bcdefghij ", 10, 0},
      {"Backspace inside a scrolled window",
       {.MaxLength = 20, .Width = 10},
       {"abcdefghijk", keys::Left, keys::Left, keys::Left, keys::Backspace}, "abcdefgijk",
       "bcdefgijk ", 7, 0},
      {"a long text opens scrolled to its end",
       {.MaxLength = 10, .Width = 3, .Text = "ABCDE"}, {keys::Tab}, "ABCDE", "DE ", 3,
       0},
      {"End scrolls to the end", {.MaxLength = 20, .Width = 5, .Text = "abcdefgh"}, {keys::Home, keys::End},
       "abcdefgh", "efgh ", 5, 0},
      {"Ctrl-Y scrolls back to the start", {.MaxLength = 20, .Width = 5, .Text = "abcdefgh"}, {"\x19"}, "",
       "     ", 1, 0},
  });
}

// A key that can do nothing beeps, except Del behind the text, which is silent. End looks for the
// last non-blank: in "ab  " it goes to 3, and the inserted "c" pushes the blanks along to give
// "abc  ". In the last row the field is full by length but ends in a blank, so an insert at the
// front is taken and that blank drops out.
TEST(FieldEditor, EditingKeys) {
  RunCases({
      {"Left at position 1 beeps", {.MaxLength = 10, .Text = "ab"}, {keys::Home, keys::Left}, "ab", "ab        ", 1, 1},
      {"Right moves within the text",
       {.MaxLength = 10, .Text = "abc"}, {keys::Home, keys::Right}, "abc", "abc       ", 2, 0},
      {"Right after the text beeps", {.MaxLength = 10, .Text = "ab"}, {keys::Right}, "ab", "ab        ", 3, 1},
      {"Right stops at MaxPos", {.MaxLength = 3, .Width = 3, .Text = "abc"}, {keys::Home, keys::Right, keys::Right,
       keys::Right}, "abc", "abc", 3, 1},
      {"Backspace deletes before the cursor",
       {.MaxLength = 10, .Text = "abc"}, {keys::Left, keys::Backspace}, "ac", "ac        ",
       2, 0},
      {"Backspace at position 1 beeps",
       {.MaxLength = 10, .Text = "abc"}, {keys::Home, keys::Backspace}, "abc", "abc       ", 1, 1},
      {"Del deletes under the cursor",
       {.MaxLength = 10, .Text = "abcdef"}, {keys::Home, keys::Del}, "bcdef", "bcdef     ", 1, 0},
      {"Del after the text does nothing", {.MaxLength = 10, .Text = "abc"}, {keys::Del}, "abc", "abc       ", 4, 0},
      {"End goes after the last non-blank", {.MaxLength = 10, .Text = "ab  "}, {keys::Home, keys::End, "c"}, "abc  ",
       "abc       ", 4, 0},
      {"End of a blank text is position 1",
       {.MaxLength = 10, .Text = "   "}, {keys::End, "x"}, "x   ", "x         ", 2, 0},
      {"End never passes MaxPos", {.MaxLength = 5, .Width = 5, .Text = "abcde"}, {keys::Home, keys::End}, "abcde",
       "abcde", 5, 0},
      {"Up, Down and F1 beep",
       {.MaxLength = 10, .Text = "ab"}, {keys::Up, keys::Down, keys::F1}, "ab", "ab        ", 3, 3},
      {"Enter beeps when it is not an exit key",
       {.MaxLength = 10, .ExitKeys = "\x1b", .Text = "ab"}, {keys::Enter, keys::Esc},
       "ab", "ab        ", 3, 1, KeyEsc},
      {"a control character beeps", {.MaxLength = 10, .Text = "ab"}, {"\x01"}, "ab", "ab        ", 3, 1},
      {"Ctrl-Y empties the field", {.MaxLength = 10, .Text = "HELLO"}, {keys::Left, "\x19"}, "", "          ", 1, 0},
      {"typing after Ctrl-Y edits the empty text",
       {.MaxLength = 10, .Text = "HELLO"}, {"\x19", "ab"}, "ab", "ab        ", 3, 0},
      {"insert in the middle",
       {.MaxLength = 10, .Text = "acd"}, {keys::Home, keys::Right, "b"}, "abcd", "abcd      ", 3, 0},
      {"overwrite in the middle", {.MaxLength = 10, .Text = "axc"}, {keys::Home, keys::Ins, keys::Right, "b"}, "abc",
       "abc       ", 3, 0},
      {"insert pushes the last character out of a full field",
       {.MaxLength = 4, .Width = 4, .Text = "abc "}, {keys::Home, "x"}, "xabc", "xabc", 2, 0},
  });
}

// Both keys move by five and are cut off at the limits without a beep, unlike Left and Right. From
// 1, Tab goes to 6 and 11, the place behind ten characters. In the second row Right then beeps
// there, Left goes to 10, and the last Tab covers only the one step back to 11.
TEST(FieldEditor, TabAndShiftTab) {
  // Ten characters in a field and window of twenty: the text's end is what stops Tab, and no
  // scrolling changes the cells.
  const ui::FieldOptions Long{.MaxLength = 20, .Width = 20, .Text = "abcdefghij"};
  RunCases({
      {"Tab moves five on", Long, {keys::Home, keys::Tab}, "abcdefghij", "abcdefghij          ", 6, 0},
      {"Tab stops after the text", Long, {keys::Home, keys::Tab, keys::Tab, keys::Right, keys::Left, keys::Tab},
       "abcdefghij", "abcdefghij          ", 11, 1},
      {"Tab at the end is silent", Long, {keys::Tab, keys::Tab}, "abcdefghij", "abcdefghij          ", 11, 0},
      {"Tab stops at MaxPos", {.MaxLength = 5, .Width = 5, .Text = "abcde"}, {keys::Home, keys::Tab, keys::Tab},
       "abcde", "abcde", 5, 0},
      {"Shift-Tab moves five back", Long, {keys::ShiftTab}, "abcdefghij", "abcdefghij          ", 6, 0},
      {"Shift-Tab stops at position 1", Long, {keys::ShiftTab, keys::ShiftTab, keys::ShiftTab, keys::Left},
       "abcdefghij", "abcdefghij          ", 1, 1},
      {"Shift-Tab from 3 goes to 1", Long, {keys::Home, keys::Right, keys::Right, keys::ShiftTab}, "abcdefghij",
       "abcdefghij          ", 1, 0},
  });
}

// Letters match the set in either case and are stored as typed. The "{" row guards the folding:
// "[" and "{" differ by 32 just as "A" and "a" do, so folding by that difference alone would let
// "{" in. In the first two rows the single beep comes from the one-character field taking its
// answer, not from a refusal.
TEST(FieldEditor, AllowedCharacters) {
  RunCases({
      {"lower y is taken for an allowed Y and kept lower", {.MaxLength = 1, .Width = 1, .Allowed = "YN"}, {"y"}, "y",
       "y", 1, 1},
      {"upper N is taken for an allowed n", {.MaxLength = 1, .Width = 1, .Allowed = "yn"}, {"N"}, "N", "N", 1, 1},
      {"a character outside the set beeps", {.MaxLength = 1, .Width = 1, .Allowed = "YN"}, {"x", "q"}, "", " ", 1, 2},
      {"the set is case-folded only for letters",
       {.MaxLength = 10, .Allowed = "[0"}, {"{", "0"}, "0", "0         ", 2, 1},
      {"an empty set takes every character", {.MaxLength = 10}, {"\x84\xDB~"}, "\x84\xDB~", "\x84\xDB~       ", 4, 0},
  });
}

// The list holds a plain key as one character and an extended key as a zero followed by its scan
// code. Up is the pair zero and "H", so a typed "H" must not match the second half of that pair.
// In "\0HH\r" the first "H" found belongs to the pair and the search goes no further, so the typed
// "H" is stored although a plain "H" follows; Enter then ends the edit.
TEST(FieldEditor, ExitKeys) {
  // The length of 2 is needed: without it the string would end at the leading zero and be empty.
  const std::string UpAndEnter = std::string("\0H", 2) + "\r";
  RunCases({
      {"Enter ends the edit", {.MaxLength = 10, .Text = "ab"}, {"x", keys::Enter}, "x", "x         ", 2, 0, KeyEnter},
      {"Esc ends the edit", {.MaxLength = 10, .Text = "ab"}, {"x", keys::Esc}, "x", "x         ", 2, 0, KeyEsc},
      {"an extended exit key",
       {.MaxLength = 10, .ExitKeys = UpAndEnter}, {"a", keys::Up}, "a", "a         ", 2, 0, KeyUp},
      {"the scan-code half of a pair is no exit key",
       {.MaxLength = 10, .ExitKeys = UpAndEnter}, {"H", keys::Enter}, "H",
       "H         ", 2, 0, KeyEnter},
      {"only the first occurrence of a character counts",
       {.MaxLength = 10, .ExitKeys = std::string("\0HH\r", 4)}, {"H", keys::Enter}, "H", "H         ", 2, 0, KeyEnter},
      {"a listed character ends the edit", {.MaxLength = 10, .ExitKeys = "Hq"}, {"aq"}, "a", "a         ", 2, 0, 'q'},
      {"the pair of another key does not match",
       {.MaxLength = 10, .ExitKeys = UpAndEnter}, {keys::Down, keys::Enter}, "",
       "          ", 1, 1, KeyEnter},
      {"a function key in the list",
       {.MaxLength = 10, .ExitKeys = std::string("\0;", 2)}, {"z", keys::F1}, "z", "z         ", 2, 0,
       KeyF1},
      // An exit key only ends the edit: its row comes before its own action.
      {"a listed Backspace deletes nothing",
       {.MaxLength = 10, .ExitKeys = "\b\r", .Text = "abc"}, {keys::Backspace}, "abc",
       "abc       ", 4, 0, KeyBackspace},
      {"a listed Ctrl-Y empties nothing",
       {.MaxLength = 10, .ExitKeys = "\x19", .Text = "abc"}, {"\x19"}, "abc", "abc       ", 4, 0,
       KeyCtrlY},
      {"a listed Home leaves the cursor",
       {.MaxLength = 10, .ExitKeys = std::string("\0G", 2), .Text = "abc"}, {keys::Home}, "abc",
       "abc       ", 4, 0, KeyHome},
  });
}

TEST_F(EditorTest, ListedInsEndsTheEditWithoutTogglingMode) {
  const ui::FieldOptions F{.MaxLength = 10, .ExitKeys = std::string("\0R", 2) + "\r", .Text = "abc"};
  Script.Press(keys::Ins);
  const Outcome Out = RunEdit(F);
  EXPECT_EQ(Out.ExitKey, KeyIns);
  EXPECT_FALSE(ui::Editor().OverwriteMode);
  EXPECT_EQ(Script.CursorStart(), 6);
}

// ---- return values

TEST_F(EditorTest, ChangedComparesWithTheTextAtEntry) {
  // Changed is judged by the text at the end, not by whether keys altered it on the way: typing
  // "abc" over "abc" passes through "a" and "ab" and still counts as unchanged. Leaving with Esc
  // does not undo anything, so "abd" is reported as a change.
  struct ChangeCase {
    std::string Text;
    std::vector<std::string> Keys;
    bool Changed;
  };
  const std::vector<ChangeCase> Cases = {
      {"abc", {keys::Enter}, false},
      {"abc", {"abc", keys::Enter}, false},  // typed over with the same text
      {"abc", {"abd", keys::Esc}, true},
      {"abc", {keys::Home, keys::Del, keys::Enter}, true},
      {"", {keys::Enter}, false},
  };
  for (const ChangeCase& C : Cases) {
    ScriptSession Fresh;
    StartProgram();
    ScriptKeys(Fresh.Script(), C.Keys);
    const Outcome Out = RunEdit({.MaxLength = 10, .Text = C.Text});
    // Makes sure the edit really ended: after a script that ran out, Changed would not come from
    // EditField and the next check would mean nothing.
    EXPECT_NE(Out.ExitKey, 0) << C.Text;
    EXPECT_EQ(Out.Changed, C.Changed) << C.Text << " -> " << Out.Text;
  }
}

TEST_F(EditorTest, DisplayOnlyReturnsAtOnce) {
  const ui::FieldOptions F{
      .MaxLength = 5, .Width = 5, .Row = 5, .Column = 20, .CursorPastEnd = true, .DisplayOnly = true, .Text = "ABCDE"};
  Script.Type("xyz");  // never read
  const Outcome Out = RunEdit(F);
  // Enter is reported although no such key was scripted, so a display-only field looks to its
  // caller like one that was accepted.
  EXPECT_EQ(Out.ExitKey, KeyEnter);
  EXPECT_FALSE(Out.Changed);
  EXPECT_EQ(Out.Text, "ABCDE");
  EXPECT_EQ(Script.Text(5, 20, 5), "ABCDE");  // display only never lets the cursor past the end, so no scroll
  EXPECT_EQ(Script.AttrAt(5, 24), 30);
  EXPECT_FALSE(Script.CursorVisible());
  EXPECT_FALSE(Script.ScriptUsedUp());
  // The first typed character is still in the queue, so the call took no key away from the next
  // reader.
  EXPECT_EQ(console::ReadKeyCode(), 'x');
}

TEST_F(EditorTest, DisplayOnlyCutsALongTextWithoutAChange) {
  // The window is wider than MaxLength, so that the cut shows as blanks in cells 4 to 6. The
  // returned text differs from the one passed in while Changed stays false: a caller cannot learn
  // of the cut from Changed.
  const ui::FieldOptions F{.MaxLength = 3, .Width = 6, .Row = 5, .Column = 20, .DisplayOnly = true, .Text = "ABCDEF"};
  const Outcome Out = RunEdit(F);
  EXPECT_EQ(Out.Text, "ABC");
  EXPECT_FALSE(Out.Changed);
  EXPECT_EQ(Script.Text(5, 20, 6), "ABC   ");
}

// ---- cursor

TEST_F(EditorTest, CursorStaysInWindowWhileEditingThenHides) {
  // The text fills columns 30 to 32 and the cursor enters behind it at 33, so one Left puts it at
  // 32.
  const ui::FieldOptions F{.MaxLength = 10, .Row = 8, .Column = 30, .Text = "abc"};
  Script.Press(keys::Left);
  RunEdit(F);  // waits for more keys
  EXPECT_TRUE(Script.CursorVisible());
  EXPECT_EQ(Script.CursorRow(), 8);
  EXPECT_EQ(Script.CursorColumn(), 32);
  EXPECT_EQ(Script.CursorStart(), 6);
  EXPECT_EQ(Script.CursorEnd(), 7);

  ScriptSession Again;
  StartProgram();
  Again.Script().Press(keys::Left).Press(keys::Enter);
  RunEdit(F);
  EXPECT_FALSE(Again.Script().CursorVisible());
  EXPECT_EQ(console::State().CursorRow, 8);  // remembered for the next SetCursor
  EXPECT_EQ(console::State().CursorColumn, 32);
  // With -1 for the place and the shape, SetCursor uses the remembered ones, so the edit has to
  // leave its last position in the console state even as it hides the cursor.
  console::SetCursor(-1, -1, 1, -1, -1);
  EXPECT_EQ(Again.Script().CursorRow(), 8);
  EXPECT_EQ(Again.Script().CursorColumn(), 32);
  EXPECT_EQ(Again.Script().CursorStart(), 6);
}

TEST_F(EditorTest, MonochromeCursorShape) {
  platform::SetVideoMode(7);
  StartProgram();
  const ui::FieldOptions F{.MaxLength = 10};
  Script.Type("a");
  RunEdit(F);
  EXPECT_EQ(Script.CursorStart(), 12);
  EXPECT_EQ(Script.CursorEnd(), 13);

  ScriptSession Again;
  // The second session starts with its own screen, so the mode has to be set again before
  // detection.
  platform::SetVideoMode(7);
  StartProgram();
  Again.Script().Press(keys::Ins);
  RunEdit(F);
  EXPECT_EQ(Again.Script().CursorStart(), 0);
  EXPECT_EQ(Again.Script().CursorEnd(), 13);
}

TEST_F(EditorTest, InsCarriesOverToTheNextEdit) {
  const ui::FieldOptions F{.MaxLength = 10, .Text = "abc"};
  Script.Press(keys::Ins);
  // Press only queues the key; the shape is still that of insert mode until the edit reads Ins.
  EXPECT_EQ(Script.CursorStart(), 6);
  Script.Press(keys::Enter);
  RunEdit(F);
  EXPECT_TRUE(ui::Editor().OverwriteMode);

  // Home comes first so that the "X" edits the text instead of replacing it as a first character
  // would.
  Script.Press(keys::Home).Type("X");
  const Outcome Second = RunEdit(F);
  EXPECT_EQ(Second.Text, "Xbc");  // typed over, not inserted
  EXPECT_TRUE(Script.CursorVisible());
  EXPECT_EQ(Script.CursorStart(), 0);
  EXPECT_EQ(Script.CursorEnd(), 7);

  // The second edit was left by the exception and not by an exit key, yet its overwrite mode still
  // holds: one Ins here brings insert mode back.
  Script.Press(keys::Ins).Type("Y");
  const Outcome Third = RunEdit(F);
  EXPECT_FALSE(ui::Editor().OverwriteMode);
  EXPECT_EQ(Script.CursorStart(), 6);
}

// ---- redrawing

// Between keys, writes a marker into the first cell of the window and notes
// whether the window was written since the last key.
class RedrawWatch : public platform::ScriptBackend {
 public:
  // Takes the field's row and column, which count from 1, and keeps them counted from 0 as
  // ScreenCell wants them.
  RedrawWatch(int Row, int Col) : Row0(Row - 1), Col0(Col - 1) {}
  std::vector<bool> Rewritten;  // one entry per key, and one for the end

  // Runs at each poll for keys. A first cell that no longer holds the marker means the window was
  // written since the last poll; the marker is then put back for the next round. When a key
  // arrives, the result so far is noted and cleared, so entry 0 tells of the first drawing and
  // entry n of what key n caused. The end of the script adds the entry for the last key and passes
  // the exception on, which RunEdit needs to finish.
  void CollectKeys(std::deque<std::string>& Queue) override {
    platform::Cell& Cell = platform::ScreenCell(Row0, Col0);
    // Polls that bring no key come through here too, so an earlier finding is kept until a key
    // arrives; otherwise the marker just put back would hide it.
    Pending = Pending || Cell.Char != Marker;
    Cell.Char = Marker;
    try {
      ScriptBackend::CollectKeys(Queue);
    } catch (const platform::ScriptExhausted&) {
      Rewritten.push_back(Pending);
      throw;
    }
    // One entry is made per poll that brings keys, not per key, which is why Space keeps the keys
    // apart.
    if (!Queue.empty()) {
      Rewritten.push_back(Pending);
      Pending = false;
    }
  }

  // Each key comes on its own, after an empty poll.
  void Space(const std::vector<std::string>& Keys) {
    // The keys come at seconds 1, 2, 3 and so on, so the editor has finished with one and polled
    // in vain before the next is there.
    double T = 1;
    for (const std::string& K : Keys) {
      At(T++);
      ScriptKeys(*this, {K});
    }
  }

 private:
  // Must differ from the characters the tests show in the first cell, or a redraw would pass
  // unnoticed.
  static constexpr unsigned char Marker = 1;
  int Row0, Col0;
  bool Pending = false;
};

TEST_F(EditorTest, RedrawsOnlyWhenTheVisibleTextChanges) {
  struct RedrawCase {
    const char* Name;
    ui::FieldOptions F;
    std::vector<std::string> Keys;
    // One entry more than there are keys. In "changes of the text", "x" replaces "abc", Left only
    // moves, Backspace at position 1 is refused, "y" gives "yx", the first Del removes the "x" and
    // the second finds nothing. That Del changes only cell 2 and is still seen in cell 1, because
    // a redraw writes the window from its start.
    std::vector<bool> Rewritten;  // first entry: the first drawing
  };
  const std::vector<RedrawCase> Cases = {
      {"cursor moves and refusals",
       {.MaxLength = 10, .Text = "abc"},
       {keys::Left, keys::Home, keys::Up, keys::End, keys::Ins, keys::Tab},
       {true, false, false, false, false, false, false}},
      {"changes of the text",
       {.MaxLength = 10, .Text = "abc"}, {"x", keys::Left, keys::Backspace, "y", keys::Del, keys::Del},
       {true, true, false, false, true, true, false}},
      {"a scrolled window redraws when the cursor moves it",
       {.MaxLength = 20, .Width = 5, .Text = "abcdefgh"},
       {keys::Left, keys::Home, keys::Right, keys::End},
       {true, false, true, false, true}},
      {"typing over with the same character", {.MaxLength = 10, .Text = "abc"}, {keys::Home, keys::Ins, "a", "z"},
       {true, false, false, false, true}},
      {"Ctrl-Y on an empty field", {.MaxLength = 10}, {"\x19"}, {true, false}},
  };
  for (const RedrawCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScriptSession Fresh;
    RedrawWatch Watch(C.F.Row, C.F.Column);
    // Must come before StartProgram and the edit, so that both work on the watched screen and not
    // on the session's own.
    platform::Install(Watch);
    StartProgram();
    Watch.Space(C.Keys);
    RunEdit(C.F);
    EXPECT_EQ(Watch.Rewritten, C.Rewritten);
  }
}

// ---- the prompt

TEST_F(EditorTest, PromptFieldWritesPromptAndEditsRightOfIt) {
  // Fills row 3 with dots, so that a prompt or field writing one cell too far would wipe out the
  // dot at column 9 or 24.
  for (int C = 1; C <= 80; ++C) platform::ScreenCell(2, C - 1) = {'.', 7};
  Script.Type("Bob");
  // The six characters of "Name: " take columns 10 to 15, so the field covers 16 to 23, and after
  // "Bob" the cursor stands at 19.
  const ui::FieldOptions Name{
      .MaxLength = 20, .Width = 8, .Row = 3, .Column = 10, .Colour = 0x70, .PromptColour = 0x1E};
  try {
    ui::PromptField("Name: ", Name);
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(Script.Text(3, 9, 16), ".Name: Bob     .");
  for (int C = 10; C <= 15; ++C) EXPECT_EQ(Script.AttrAt(3, C), 0x1E) << C;
  for (int C = 16; C <= 23; ++C) EXPECT_EQ(Script.AttrAt(3, C), 0x70) << C;
  EXPECT_EQ(Script.AttrAt(3, 24), 7);
  EXPECT_TRUE(Script.CursorVisible());
  EXPECT_EQ(Script.CursorRow(), 3);
  EXPECT_EQ(Script.CursorColumn(), 19);

  // The second call draws over the first one's row, so the longer "Bob" must be blanked out behind
  // "Al".
  Script.Press(keys::Enter);
  ui::FieldOptions Al = Name;
  Al.Text = "Al";
  const ui::FieldResult Out = ui::PromptField("Name: ", Al);
  EXPECT_EQ(Out.ExitKey, KeyEnter);
  EXPECT_FALSE(Out.Changed);
  EXPECT_EQ(Out.Text, "Al");
  EXPECT_EQ(Script.Text(3, 9, 16), ".Name: Al      .");  // the prompt stays
  EXPECT_FALSE(Script.CursorVisible());
}

TEST_F(EditorTest, ALongPasteIsHandledAtOnceWithOneBeep) {
  // A paste of 4,000 characters into a 25-character field, then Enter: the
  // refusals do not wait a tick each; they sound as one beep, once the pasted
  // keys are handled and before Enter comes.
  Script.Paste(std::string(4000, 'x')).Press(keys::Enter);
  const Outcome Out = RunEdit({.MaxLength = 25});
  EXPECT_EQ(Out.Text, std::string(25, 'x'));
  EXPECT_EQ(Out.ExitKey, KeyEnter);
  // 25 characters are stored and 3,975 refused. At a tick of 1/18.2 s for each refusal the paste
  // would hold up the clock for some 218 seconds; the check below allows a single tick.
  EXPECT_EQ(Script.BeepCount(), 1);
  EXPECT_DOUBLE_EQ(Script.Elapsed(), 1 / 18.2);
}

TEST_F(EditorTest, PromptFieldAsTheProgramsUseIt) {
  Script.Type("n").Press(keys::Enter);
  // The prompt's ten characters start at column 30, so the answer stands at column 40. The small
  // "n" passes for the allowed "N" and is returned as typed, so a caller has to expect either
  // case.
  const ui::FieldResult Out =
      ui::PromptField("Continue? ", {.MaxLength = 1, .Width = 1, .Allowed = "YN", .Row = 24, .Column = 30});
  EXPECT_EQ(Out.Text, "n");
  EXPECT_TRUE(Out.Changed);
  EXPECT_EQ(Out.ExitKey, KeyEnter);
  EXPECT_EQ(Script.Text(24, 30, 11), "Continue? n");
  EXPECT_EQ(Script.AttrAt(24, 30), 30);
  EXPECT_EQ(Script.AttrAt(24, 40), 30);
  EXPECT_EQ(Script.BeepCount(), 1);  // the one-character field warns as it takes the answer
}

}  // namespace
// clang-format on
