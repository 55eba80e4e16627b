/*
 * Plays scripted keystrokes into a runner::Screen that holds one or more GETs, runs READ, and
 * checks the cells shown, the values stored, the cursor, the beeps and the way the READ ended. A
 * test starts a ScriptSession, adds GETs built by FieldOf round a Variable, queues its keys, and
 * then reads; the keys must be queued first, because a READ that finds none left is stopped by an
 * exception. Through the GET's Store callback an accepted edit reaches the Variable, where VALID
 * callbacks and the checks look for it. The single-GET tests are tables run by RunCases, and the
 * ReadFixture tests cover several GETs, VALID, windows and failures. Positions given to the Screen
 * count from 0 and those asked of the script backend from 1, so a GET at 3,10 is looked for at
 * 4,11.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "runner/picture.h"
#include "runner/screen.h"
#include "tests/support/script_session.h"
#include "values/value.h"

// clang-format off

namespace {

namespace keys = platform::keys;
using values::Value;
using values::ValueType;
using runner::ReadEnd;
using testing_support::ScriptKeys;
using testing_support::ScriptSession;

// This and CtrlEnd end a READ as ReadEnd::Saved, like PgUp and PgDn.
const std::string CtrlW = "\x17";
const std::string CtrlEnd = platform::ExtendedKey(117);

// Turns a value into text that carries its type and, for a number, its decimals, so that comparing
// two texts also catches a wrong type. 12.5 with 2 decimals gives N12.500000/2; std::to_string
// prints six places, so a difference beyond the sixth does not show.
std::string Describe(const Value& V) {
  switch (V.Type) {
    case ValueType::Character: return "C\"" + V.Text + "\"";
    case ValueType::Numeric: return "N" + std::to_string(V.Number) + "/" + std::to_string(V.Decimals);
    case ValueType::Logical: return V.Logical ? "L.T." : "L.F.";
    case ValueType::Date: return "D" + std::to_string(V.Day);
  }
  // Reached only when Type holds none of the four values above.
  return "?";
}

// The text for an empty optional cannot equal that of a real value, so a case expecting no store
// fails as soon as one is made.
std::string Describe(const std::optional<Value>& V) { return V ? Describe(*V) : "nothing stored"; }

// A READ run until it ends or waits for a key the script does not hold.
struct ReadRun {
  // Stays empty when the keys run out, because RunRead's assignments are then skipped.
  std::optional<ReadEnd> End;  // nullopt: still reading
  bool Updated = false;
};

// Running out of keys is a normal result here: the exception leaves End empty and the screen,
// cursor and pending edit as they were, so a test can look at a READ in the middle. Any other
// exception passes through to the test.
ReadRun RunRead(runner::Screen& S) {
  ReadRun R;
  try {
    const runner::ReadResult Result = S.Read();
    R.End = Result.End;
    R.Updated = Result.Updated;
  } catch (const platform::ScriptExhausted&) {
  }
  return R;
}

// A variable as the executor keeps it: Store writes it, VALID reads it.
struct Variable {
  // The current value, which the VALID callbacks read.
  Value Held;
  // The stored values in order; empty means that READ never called Store, which is how the cases
  // tell an unedited GET from one stored with the same value.
  std::vector<Value> Stores;
};

// Builds a GET that starts from the value V holds at this moment and writes back through a
// reference, so V must stay alive, and in place, until the READ is over. Callers that need VALID
// set it on the returned field.
runner::GetField FieldOf(Variable& V, int Width, int Decimals, const std::string& Picture) {
  runner::GetField F;
  F.Value = V.Held;
  F.Width = Width;
  F.Decimals = Decimals;
  F.Picture = Picture;
  // Updates Held and the history together, so the last entry of Stores matches Held after a store.
  F.Store = [&V](const Value& New) {
    V.Held = New;
    V.Stores.push_back(New);
  };
  return F;
}

// A Julian day number: 1 January 2000 is 2451545, and this is the day before.
constexpr std::int32_t Dec31Of1999 = 2451544;

// ---- one GET: each template character, each picture function, the keys

struct Case {
  // Shown by SCOPED_TRACE when a check fails, so it should tell the case apart from its
  // neighbours.
  const char* Name;
  Value Start;
  int Width;  // 0: from the value
  std::string Picture;
  // An entry is either one named key or a run of characters to type. With no key that ends the
  // READ, the case stops in the middle of the edit and End must be nullopt.
  std::vector<std::string> Keys;
  std::string Shown;             // the GET's cells afterwards
  std::optional<Value> Stored;   // the value stored last
  std::optional<ReadEnd> End;    // nullopt: still reading
  // The members from here on have defaults and are given by position, so a case that sets a late
  // one must spell out those before it: 1, true, -1, true means one beep, BELL on, no decimals
  // given, CONFIRM on.
  int Beeps = 0;
  bool Bell = true;
  int Decimals = -1;
  bool Confirm = false;
};

// Runs each case as one GET in its own session and Screen, so that left-over keys, beeps and
// insert mode cannot reach the next case.
void RunCases(const std::vector<Case>& Cases) {
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScriptSession Session;
    runner::Screen S;
    S.SetBell(C.Bell);
    S.SetConfirm(C.Confirm);
    ScriptKeys(Session.Script(), C.Keys);
    Variable V{C.Start, {}};
    S.AddGet(3, 10, FieldOf(V, C.Width, C.Decimals, C.Picture));
    const ReadRun R = RunRead(S);
    // Compares as many cells as Shown is long; what stands to the right of them is not checked.
    EXPECT_EQ(Session.Script().Text(4, 11, static_cast<int>(C.Shown.size())), C.Shown);
    // Only the last store counts, not how many there were. The cast is needed because nullopt and
    // a Value have no common type for the conditional.
    EXPECT_EQ(Describe(V.Stores.empty() ? std::nullopt : std::optional<Value>(V.Stores.back())), Describe(C.Stored));
    EXPECT_EQ(R.End, C.End);
    EXPECT_EQ(Session.Script().BeepCount(), C.Beeps);
    // The whole GET must be in attribute 0x70, black on light grey. ASSERT returns from RunCases
    // at the first wrong cell, so the cases after it are not run.
    for (int I = 0; I < static_cast<int>(C.Shown.size()); ++I)
      ASSERT_EQ(Session.Script().AttrAt(4, 11 + I), 0x70) << "cell " << I << " not in the enhanced colour";
  }
}

Value Chars(const std::string& T) { return Value::Character(T); }

// A refused character beeps and leaves the cursor where it is: with 999, typing 1a2 places the 1,
// beeps at the a and puts the 2 in the second place, giving "12 ". Filling the last place also
// beeps, so a case's count is the sum of both kinds. The XXX case shows that a value longer than
// its template is not cut in the variable when nothing is typed.
TEST(GetRead, TemplateCharacters) {
  RunCases({
      {"X takes anything, and filling the last place ends the READ with a beep",
       Chars("     "), 0, "XXXXX", {"a1-b!"}, "a1-b!", Chars("a1-b!"), ReadEnd::Completed, 1},
      {"9 takes digits only", Chars("   "), 0, "999", {"1a2", keys::Enter}, "12 ", Chars("12 "), ReadEnd::Completed, 1},
      {"# takes digits, blanks, signs and points",
       Chars("    "), 0, "####", {"-1.x", keys::Enter}, "-1. ", Chars("-1. "), ReadEnd::Completed, 1},
      {"A takes letters only", Chars("   "), 0, "AAA", {"a1b", keys::Enter}, "ab ", Chars("ab "), ReadEnd::Completed, 1},
      {"N takes letters and digits", Chars("   "), 0, "NNN", {"a-1", keys::Enter}, "a1 ", Chars("a1 "),
       ReadEnd::Completed, 1},
      {"L takes T F Y N, upper-cased", Chars("  "), 0, "LL", {"tx", keys::Enter}, "T ", Chars("T "),
       ReadEnd::Completed, 1},
      {"Y takes Y or N, upper-cased", Chars("  "), 0, "YY", {"ty", keys::Enter}, "Y ", Chars("Y "),
       ReadEnd::Completed, 1},
      {"! takes anything, upper-cased", Chars("   "), 0, "!!!", {"a1", keys::Enter}, "A1 ", Chars("A1 "),
       ReadEnd::Completed},
      {"a template makes the GET as wide as itself", Chars("ABCDEFGH"), 0, "XXX", {keys::Enter}, "ABC", std::nullopt,
       ReadEnd::Completed},
      {"template letters in small letters, as a picture typed so", Chars("          "), 0, "!xxxxxxxxx",
       {"smith", keys::Enter}, "Smith     ", Chars("Smith     "), ReadEnd::Completed},
      {"small y and l", Chars("  "), 0, "yl", {"nt", keys::Enter}, "NT", Chars("NT"), ReadEnd::Completed, 1},
      {"the template's first character alone upper-cases", Chars("               "), 0, "!XXXXXXXXXXXXXX",
       {"smith", keys::Enter}, "Smith          ", Chars("Smith          "), ReadEnd::Completed},
  });
}

// Without @R a literal occupies a character of the value: 5551234567 under 999-XX9-9999 loses its
// fourth and eighth characters and shows as 555-234-67. With @R the value holds only the places,
// so 123456 fills 123-456 and is stored without the dash. In the refused insert, a 3 at the second
// place of 12ab would push the b onto a digit place, so nothing moves and nothing is stored.
TEST(GetRead, Literals) {
  RunCases({
      {"literals are shown, skipped by the cursor and stored",
       Chars("            "), 0, "999-XX9-9999", {"5551234567"}, "555-123-4567", Chars("555-123-4567"),
       ReadEnd::Completed, 1},
      {"a literal takes the place of the value's character", Chars("5551234567  "), 0, "999-XX9-9999",
       {"4", keys::Enter}, "455-234-67  ", Chars("455-234-67  "), ReadEnd::Completed},
      {"Left and Right step over literals", Chars("            "), 0, "999-XX9-9999",
       {"123", keys::Left, "9", keys::Right, "8"}, "129- 8 -    ", std::nullopt, std::nullopt},
      {"@R shows the literals without storing them", Chars("      "), 0, "@R 999-999", {"123456"}, "123-456",
       Chars("123456"), ReadEnd::Completed, 1},
      {"@R lays the value into the places around the literals", Chars("123456"), 0, "@R 999-999", {keys::Enter},
       "123-456", std::nullopt, ReadEnd::Completed},
      {"Del shifts within the run between literals", Chars("123456789012"), 0, "999-XX9-9999", {keys::Del, keys::Enter},
       "23 -567-9012", Chars("23 -567-9012"), ReadEnd::Completed},
      {"a shift that would put a letter on a digit place is refused", Chars("12ab  "), 0, "99XX99",
       {keys::Right, keys::Ins, "3", keys::Enter}, "12ab  ", std::nullopt, ReadEnd::Completed, 1},
  });
}

// The @! function changes characters as they are typed, not those already there: j over smith
// gives Jmith. With @S5, seven characters typed into a ten-wide value leave the cursor on the
// eighth place, so places four to eight show, "defg "; Enter scrolls back to the start and stores
// all ten.
TEST(GetRead, PictureFunctions) {
  const std::string Twenty = "smith               ";
  RunCases({
      {"@! on a 20-wide field upper-cases what is typed and keeps the width",
       Chars(Twenty), 20, "@!", {"j", keys::Enter}, "Jmith               ", Chars("Jmith               "),
       ReadEnd::Completed},
      {"@! stores nothing when nothing was typed", Chars(Twenty), 20, "@!", {keys::Enter}, Twenty, std::nullopt,
       ReadEnd::Completed},
      {"@A takes letters only", Chars("    "), 0, "@A", {"a1bc", keys::Enter}, "abc ", Chars("abc "),
       ReadEnd::Completed, 1},
      {"@S edits in n columns and scrolls", Chars("          "), 0, "@S5", {"abcdefg"}, "defg ", std::nullopt,
       std::nullopt},
      {"@S keeps the whole value", Chars("          "), 0, "@S5", {"abcdefg", keys::Enter}, "abcde",
       Chars("abcdefg   "), ReadEnd::Completed},
      {"functions then a template", Chars("   "), 0, "@! XXX", {"ab", keys::Enter}, "AB ", Chars("AB "),
       ReadEnd::Completed},
      {"other functions are accepted and ignored", Chars("   "), 0, "@BZ", {"ab", keys::Enter}, "ab ", Chars("ab "),
       ReadEnd::Completed},
  });
}

// With CONFIRM a filled GET stays current and beeps once for being filled; a further character
// beeps again and is dropped. From there Backspace clears the last place, so w gives xyw and a
// second beep for filling it, while after Left the w lands on the middle place and gives xwz. Esc
// brings back the old text without a store.
TEST(GetRead, EditingKeys) {
  RunCases({
      {"Backspace deletes to the left", Chars("abcde"), 0, "", {keys::End, keys::Backspace, keys::Enter}, "abce ",
       Chars("abce "), ReadEnd::Completed},
      {"Backspace at the first place changes nothing", Chars("abcde"), 0, "", {keys::Backspace, keys::Enter}, "abcde",
       std::nullopt, ReadEnd::Completed},
      {"Del deletes at the cursor", Chars("abcde"), 0, "", {keys::Del, keys::Enter}, "bcde ", Chars("bcde "),
       ReadEnd::Completed},
      {"Ctrl-Y blanks to the end", Chars("abcde"), 0, "", {keys::Right, keys::Right, keys::CtrlY, keys::Enter},
       "ab   ", Chars("ab   "), ReadEnd::Completed},
      {"Ins inserts, the last character dropping off", Chars("abcde"), 0, "", {keys::Ins, "X", keys::Enter}, "Xabcd",
       Chars("Xabcd"), ReadEnd::Completed},
      {"Ins twice is overwrite again", Chars("abcde"), 0, "", {keys::Ins, keys::Ins, "X", keys::Enter}, "Xbcde",
       Chars("Xbcde"), ReadEnd::Completed},
      {"Home and End", Chars("abcde"), 0, "", {keys::Home, "Y", keys::End, "Z"}, "YbcdZ",
       Chars("YbcdZ"), ReadEnd::Completed, 1},
      {"Right stops at the last place", Chars("abc"), 0, "", {keys::Right, keys::Right, keys::Right, "Z"}, "abZ",
       Chars("abZ"), ReadEnd::Completed, 1},
      {"filling the last place without BELL is silent", Chars("abc"), 0, "", {"xyz"}, "xyz", Chars("xyz"),
       ReadEnd::Completed, 0, false},
      {"filling the last place with BELL beeps", Chars("abc"), 0, "", {"xyz"}, "xyz", Chars("xyz"),
       ReadEnd::Completed, 1, true},
      {"with CONFIRM a filled GET waits, with its beep", Chars("abc"), 0, "", {"xyz"}, "xyz", std::nullopt,
       std::nullopt, 1, true, -1, true},
      {"with CONFIRM Enter leaves the filled GET", Chars("abc"), 0, "", {"xyz", keys::Enter}, "xyz", Chars("xyz"),
       ReadEnd::Completed, 1, true, -1, true},
      {"with CONFIRM typing past the end beeps and stays", Chars("abc"), 0, "", {"xyzw", keys::Enter}, "xyz",
       Chars("xyz"), ReadEnd::Completed, 2, true, -1, true},
      {"with CONFIRM Backspace past the end takes back the last place", Chars("abc"), 0, "",
       {"xyz", keys::Backspace, "w", keys::Enter}, "xyw", Chars("xyw"), ReadEnd::Completed, 2, true, -1, true},
      {"with CONFIRM Left past the end comes back to the last place", Chars("abc"), 0, "",
       {"xyz", keys::Left, "w", keys::Enter}, "xwz", Chars("xwz"), ReadEnd::Completed, 1, true, -1, true},
      {"Esc drops the edit", Chars("abc"), 0, "", {"xy", keys::Esc}, "abc", std::nullopt, ReadEnd::Escaped},
      {"PgDn keeps the edit", Chars("abc"), 0, "", {"x", keys::PageDown}, "xbc", Chars("xbc"), ReadEnd::Saved},
      {"PgUp keeps the edit", Chars("abc"), 0, "", {"x", keys::PageUp}, "xbc", Chars("xbc"), ReadEnd::Saved},
      {"Ctrl-W keeps the edit", Chars("abc"), 0, "", {"x", CtrlW}, "xbc", Chars("xbc"), ReadEnd::Saved},
      {"Ctrl-End keeps the edit", Chars("abc"), 0, "", {"x", CtrlEnd}, "xbc", Chars("xbc"), ReadEnd::Saved},
      {"Up on the only GET stays in it", Chars("abc"), 0, "", {keys::Up, "x"}, "xbc", std::nullopt, std::nullopt},
  });
}

// Logicals are one place wide, so an accepted letter fills the GET and beeps; x then n on a
// logical makes two beeps, one refused and one filled. Typing 023099 gives a day that does not
// exist: nothing is stored, the cursor returns to the start, and the 1 typed next turns 02/30/99
// into 12/30/99. A blank date is stored as day 0.
TEST(GetRead, OtherTypes) {
  RunCases({
      {"a number typed from the start replaces the one shown", Value::Numeric(7), 0, "", {"42", keys::Enter},
       "        42", Value::Numeric(42), ReadEnd::Completed},
      {"a number is shown right-aligned", Value::Numeric(7), 0, "", {keys::Enter}, "         7", std::nullopt,
       ReadEnd::Completed},
      {"a letter in a number is refused", Value::Numeric(0), 0, "", {"1x2", keys::Enter}, "        12",
       Value::Numeric(12), ReadEnd::Completed, 1},
      {"9 takes a sign in a number", Value::Numeric(0), 0, "", {"-5", keys::Enter}, "        -5", Value::Numeric(-5),
       ReadEnd::Completed},
      {"the point jumps to the decimals", Value::Numeric(0), 7, "", {"12.5", keys::Enter}, "  12.50",
       Value::Numeric(12.5, 2), ReadEnd::Completed, 0, true, 2},
      {"a template with separator and point", Value::Numeric(0), 0, "999,999.99", {"1234.5", keys::Enter},
       "  1,234.50", Value::Numeric(1234.5, 2), ReadEnd::Completed},
      {"a logical edits as T or F", Value::Boolean(false), 0, "", {"y"}, "T", Value::Boolean(true), ReadEnd::Completed,
       1},
      {"a logical refuses other letters", Value::Boolean(true), 0, "", {"x", "n"}, "F", Value::Boolean(false),
       ReadEnd::Completed, 2},
      {"a logical with picture Y edits as Y or N", Value::Boolean(false), 0, "Y", {"t", "y"}, "Y",
       Value::Boolean(true), ReadEnd::Completed, 2},
      {"a date edits as MM/DD/YY", Value::Date(0), 0, "", {"123199"}, "12/31/99", Value::Date(Dec31Of1999),
       ReadEnd::Completed, 1},
      {"a date that does not exist keeps the cursor at its start", Value::Date(0), 0, "", {"023099", "1"},
       "12/30/99", std::nullopt, std::nullopt, 2},
      {"a date's template is ignored", Value::Date(Dec31Of1999), 0, "XXX", {keys::Enter}, "12/31/99", std::nullopt,
       ReadEnd::Completed},
      {"Ctrl-Y blanks a date", Value::Date(Dec31Of1999), 0, "", {keys::CtrlY, keys::Enter}, "  /  /  ",
       Value::Date(0), ReadEnd::Completed},
  });
}

// ---- several GETs

struct ReadFixture : ::testing::Test {
  // Members are initialised in this order, and Script refers into Session, so Session must stay
  // first.
  ScriptSession Session;
  platform::ScriptBackend& Script = Session.Script();
  runner::Screen S;
  Variable A{Chars("aaa"), {}}, B{Chars("bbb"), {}}, C{Chars("ccc"), {}};
  // Puts A, B and C on rows 1 to 3 at column 0, with no picture and the width taken from the
  // value.
  void AddThree() {
    S.AddGet(1, 0, FieldOf(A, 0, -1, ""));
    S.AddGet(2, 0, FieldOf(B, 0, -1, ""));
    S.AddGet(3, 0, FieldOf(C, 0, -1, ""));
  }
};

// Runs each move on its own session, Screen and variables, not on the fixture's. The variables are
// compared by Held, so an edit still open when the keys run out, or dropped by Esc, shows as the
// old value: after 111 and 2 the second variable is still bbb, because its GET was never left.
TEST_F(ReadFixture, MovingBetweenGets) {
  struct Move {
    const char* Name;
    std::vector<std::string> Keys;
    std::string A, B, C;  // the variables afterwards
    std::optional<ReadEnd> End;
  };
  const std::vector<Move> Moves = {
      {"Enter goes to the next, leaving the last ends", {"1", keys::Enter, "2", keys::Enter, "3", keys::Enter},
       "1aa", "2bb", "3cc", ReadEnd::Completed},
      {"Down and Tab go to the next", {keys::Down, keys::Tab, "3", keys::Down}, "aaa", "bbb", "3cc",
       ReadEnd::Completed},
      {"Up goes back", {keys::Enter, keys::Up, "1", keys::Enter, keys::Enter, keys::Enter}, "1aa", "bbb", "ccc",
       ReadEnd::Completed},
      {"Shift-Tab goes back", {keys::Enter, keys::Enter, keys::ShiftTab, "2", keys::Enter, keys::Enter}, "aaa",
       "2bb", "ccc", ReadEnd::Completed},
      {"Up on the first stays there", {keys::Up, keys::Up, "1"}, "aaa", "bbb", "ccc", std::nullopt},
      {"filling a GET goes on to the next", {"111", "2"}, "111", "bbb", "ccc", std::nullopt},
      {"Esc keeps what the GETs left before held", {"1", keys::Enter, "2", keys::Esc}, "1aa", "bbb", "ccc",
       ReadEnd::Escaped},
      {"PgDn stores the current GET and ends", {"1", keys::Enter, "2", keys::PageDown}, "1aa", "2bb", "ccc",
       ReadEnd::Saved},
  };
  for (const Move& M : Moves) {
    SCOPED_TRACE(M.Name);
    ScriptSession Fresh;
    runner::Screen Screen;
    Variable X{Chars("aaa"), {}}, Y{Chars("bbb"), {}}, Z{Chars("ccc"), {}};
    Screen.AddGet(1, 0, FieldOf(X, 0, -1, ""));
    Screen.AddGet(2, 0, FieldOf(Y, 0, -1, ""));
    Screen.AddGet(3, 0, FieldOf(Z, 0, -1, ""));
    ScriptKeys(Fresh.Script(), M.Keys);
    const ReadRun R = RunRead(Screen);
    EXPECT_EQ(X.Held.Text, M.A);
    EXPECT_EQ(Y.Held.Text, M.B);
    EXPECT_EQ(Z.Held.Text, M.C);
    EXPECT_EQ(R.End, M.End);
    // A READ that ended must have dropped its GETs; for one that ran out of keys the count is not
    // checked.
    if (M.End) {
      EXPECT_EQ(Screen.PendingGets(), 0u);
    }
  }
}

// Enter moves to the GET at row 2 and Right to column 1, which the backend counts as row 3, column
// 2.
TEST_F(ReadFixture, CursorFollowsTheCurrentGet) {
  AddThree();
  ScriptKeys(Script, {keys::Enter, keys::Right});
  RunRead(S);
  EXPECT_EQ(Script.CursorRow(), 3);
  EXPECT_EQ(Script.CursorColumn(), 2);
}

// The menu's question: @ 20,31 SAY "Enter selection: " GET CHOICE PICTURE "!" VALID(CHOICE $ "ABCDEQ")
TEST_F(ReadFixture, ValidRefusesThenAccepts) {
  Variable Choice{Chars(" "), {}};
  runner::GetField F = FieldOf(Choice, 0, -1, "!");
  int Checks = 0;
  // Reads the variable and not the edit, so READ has to store the new value before it calls Valid.
  // A refused value is therefore in the variable for a while.
  F.Valid = [&] {
    ++Checks;
    return std::string("ABCDEQ").find(Choice.Held.Text) != std::string::npos && Choice.Held.Text != " ";
  };
  // Without BELL, filling the one-place GET is silent, so the two beeps counted below are the two
  // refusals.
  S.SetBell(false);
  S.Say(20, 31, "Enter selection: ");
  // The prompt is 17 characters long and one blank column follows it, so the GET lies at column
  // 49; the 19 cells checked below are prompt, blank and answer.
  S.AddGet(20, 31 + 17 + 1, F);
  ScriptKeys(Script, {keys::Enter, "z", "a"});
  const ReadRun R = RunRead(S);
  EXPECT_EQ(R.End, ReadEnd::Completed);
  EXPECT_EQ(Checks, 3);  // the blank, the Z, the A
  EXPECT_EQ(Script.BeepCount(), 2);
  EXPECT_EQ(Choice.Held.Text, "A");
  EXPECT_EQ(Script.Text(21, 32, 19), "Enter selection:  A");
}

// The cursor stands on the third place when Enter is pressed, so finding it at column 11 shows
// that the refusal moved it back. The five-wide GET is not full, which leaves the refusal as the
// one beep.
TEST_F(ReadFixture, ValidRefusalPutsTheCursorAtTheStart) {
  Variable Name{Chars("     "), {}};
  runner::GetField F = FieldOf(Name, 0, -1, "");
  F.Valid = [&] { return Name.Held.Text != "ab   "; };
  S.AddGet(5, 10, F);
  ScriptKeys(Script, {"ab", keys::Enter});
  RunRead(S);
  EXPECT_EQ(Script.CursorColumn(), 11);
  EXPECT_EQ(Script.BeepCount(), 1);
}

// Filling the GET stores new before VALID refuses it, so Esc has to restore the variable as well
// as the cells.
TEST_F(ReadFixture, EscAfterARefusedValidPutsTheVariableBack) {
  Variable Name{Chars("old"), {}};
  runner::GetField F = FieldOf(Name, 0, -1, "");
  F.Valid = [] { return false; };
  S.AddGet(5, 10, F);
  ScriptKeys(Script, {"new", keys::Esc});
  EXPECT_EQ(RunRead(S).End, ReadEnd::Escaped);
  EXPECT_EQ(Name.Held.Text, "old");
  EXPECT_EQ(Script.Text(6, 11, 3), "old");
}

TEST_F(ReadFixture, InsertModeShowsABlockCursor) {
  struct Shape {
    const char* Name;
    int VideoMode;
    std::vector<std::string> Keys;
    int Start, End;
  };
  for (const Shape& Case : std::vector<Shape>{{"overwrite, colour", 3, {"a"}, 6, 7},
                                           {"insert, colour", 3, {keys::Ins}, 0, 7},
                                           {"overwrite, monochrome", 7, {"a"}, 12, 13},
                                           {"insert, monochrome", 7, {keys::Ins}, 0, 13}}) {
    SCOPED_TRACE(Case.Name);
    ScriptSession Fresh;
    // The mode must be set before DetectDisplay looks at it, and both come before the Screen is
    // made and used.
    platform::SetVideoMode(Case.VideoMode);
    console::DetectDisplay();
    runner::Screen Screen;
    Variable X{Chars("abc"), {}};
    Screen.AddGet(1, 1, FieldOf(X, 0, -1, ""));
    ScriptKeys(Fresh.Script(), Case.Keys);
    RunRead(Screen);
    EXPECT_EQ(Fresh.Script().CursorStart(), Case.Start);
    EXPECT_EQ(Fresh.Script().CursorEnd(), Case.End);
  }
}

// The keys for both READs are queued at once: the first takes Ins and Enter, the second Z and
// Enter. Zab means that the Z was inserted and the c dropped off; overwriting would have given
// Zbc.
TEST_F(ReadFixture, InsertModeLastsIntoTheNextRead) {
  Variable X{Chars("abc"), {}};
  S.AddGet(1, 1, FieldOf(X, 0, -1, ""));
  ScriptKeys(Script, {keys::Ins, keys::Enter, "Z", keys::Enter});
  RunRead(S);
  // The first READ dropped its GET when it ended, so the same one is added again.
  S.AddGet(1, 1, FieldOf(X, 0, -1, ""));
  RunRead(S);
  EXPECT_EQ(X.Held.Text, "Zab");
}

// From column 75 of an 80-column screen five of the ten characters fit. The fifth one typed fills
// the last visible place and ends the READ, and the store must still carry fghij from the old
// value.
TEST_F(ReadFixture, AGetCutAtTheEdgeKeepsItsHiddenCharacters) {
  Variable X{Chars("abcdefghij"), {}};
  S.AddGet(2, 75, FieldOf(X, 0, -1, ""));
  EXPECT_EQ(Script.Text(3, 76, 5), "abcde");
  ScriptKeys(Script, {"12345"});
  const ReadRun R = RunRead(S);
  EXPECT_EQ(R.End, ReadEnd::Completed);
  EXPECT_EQ(X.Held.Text, "12345fghij");
}

// The window spans columns 10 to 19, so a GET at its column 7 has three visible places, followed
// by the frame's vertical line at column 20. End goes to the last visible place, so the Z replaces
// the c and the hidden defghij is kept.
TEST_F(ReadFixture, AGetCutAtAWindowsEdge) {
  S.DefineWindow("W", 5, 10, 7, 19, false);
  S.SelectSlot(1);
  S.UseWindow("W");
  Variable X{Chars("abcdefghij"), {}};
  S.AddGet(1, 7, FieldOf(X, 0, -1, ""));
  EXPECT_EQ(Script.Text(7, 18, 4), "abc" "\xb3");
  ScriptKeys(Script, {keys::End, "Z"});
  EXPECT_EQ(RunRead(S).End, ReadEnd::Completed);
  EXPECT_EQ(X.Held.Text, "abZdefghij");
}

// The window has three rows, so a GET at row 9 has no visible place. READ goes on to the next one
// without using a key, and the Z reaches Y.
TEST_F(ReadFixture, AGetOutsideItsWindowIsPassedBy) {
  S.DefineWindow("W", 5, 10, 7, 19, false);
  S.SelectSlot(1);
  S.UseWindow("W");
  Variable X{Chars("abc"), {}}, Y{Chars("def"), {}};
  S.AddGet(9, 0, FieldOf(X, 0, -1, ""));
  S.AddGet(0, 0, FieldOf(Y, 0, -1, ""));
  ScriptKeys(Script, {"Z", keys::Enter});
  EXPECT_EQ(RunRead(S).End, ReadEnd::Completed);
  EXPECT_EQ(X.Held.Text, "abc");
  EXPECT_EQ(Y.Held.Text, "Zef");
}

// The exception must reach the caller and both GETs must go, including the second, which was never
// entered; otherwise they would still be pending at the next READ.
TEST_F(ReadFixture, AReadEndedByAFailureDropsItsGets) {
  Variable X{Chars("abc"), {}};
  runner::GetField F = FieldOf(X, 0, -1, "");
  F.Valid = []() -> bool { throw std::runtime_error("Variable not found: NOSUCH"); };
  S.AddGet(1, 1, F);
  S.AddGet(2, 1, FieldOf(X, 0, -1, ""));
  ScriptKeys(Script, {keys::Enter});
  EXPECT_THROW(S.Read(), std::runtime_error);
  EXPECT_EQ(S.PendingGets(), 0u);
}

// No key is queued, so a READ that waited for one would throw instead of returning NoGets.
TEST_F(ReadFixture, ReadWithoutGetsReturnsAtOnce) { EXPECT_EQ(S.Read().End, ReadEnd::NoGets); }

// The GETs dropped by Clear hold references to the variables, and the READ afterwards must find
// none of them.
TEST_F(ReadFixture, ClearDropsPendingGets) {
  AddThree();
  S.Clear();
  EXPECT_EQ(S.PendingGets(), 0u);
  EXPECT_EQ(S.Read().End, ReadEnd::NoGets);
}

}  // namespace
