/*
 * Drives the console functions against a scripted keyboard, screen and clock, with no real
 * terminal. A test queues its keys first, then calls the console, and last reads back the cells,
 * attributes, cursor, tones and elapsed seconds the script recorded. Tests that go through a table
 * mostly open a new ScriptSession for each case; the console calls after that act on the new
 * session, so results are read from it and not from the fixture's. Console and script positions
 * count from 1, while platform::ScreenCell counts from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "platform/pc.h"
#include "tests/support/script_session.h"

namespace {

namespace keys = platform::keys;
using testing_support::ScriptSession;

struct ConsoleTest : ::testing::Test {
  ScriptSession Session;
  // Bound to the backend inside Session, so Session must stay declared before it: members are
  // initialised in the order they are declared.
  platform::ScriptBackend& Script = Session.Script();

  // Fills the screen with a recognisable pattern: row r holds the letter 'A' + r - 1.
  void FillRows() {
    // These indexes count from 0, so R = 0 is screen row 1 with 'A', and R = 24 is row 25 with
    // 'Y'. A row that scrolls therefore shows by its letter where it came from.
    for (int R = 0; R < platform::ScreenRows; ++R)
      for (int C = 0; C < platform::ScreenColumns; ++C)
        platform::ScreenCell(R, C) = {static_cast<unsigned char>('A' + R), 7};
  }
};

// ---- key codes

TEST_F(ConsoleTest, ReadKeyCodeGivesTheCodeOfEachKey) {
  // A plain character gives its own byte value, also above 127: "\x84" must give 132, not a
  // negative number. A key without a character gives 255 plus its scan code, so Left, scan code
  // 75, gives 330.
  struct Case {
    std::string Key;
    int Code;
  };
  const std::vector<Case> Cases = {
      {keys::Left, 330}, {keys::Enter, 13},  {keys::ShiftTab, 270}, {"a", 97},        {"\x84", 0x84},
      {keys::Home, 326}, {keys::Right, 332}, {keys::Del, 338},      {keys::Ins, 337}, {keys::F1, 255 + 59},
  };
  // All the keys are queued before the first is read, so the second loop also checks that they
  // come out in order.
  for (const Case& C : Cases) Script.Press(C.Key);
  for (const Case& C : Cases) EXPECT_EQ(console::ReadKeyCode(), C.Code) << "key of code " << C.Code;
}

TEST_F(ConsoleTest, ReadKeyCodeWithNoKeyWaitingGives255) {
  // The key is set for a later time, so the first poll finds nothing. The second finds it with no
  // Delay between them: an empty poll is enough to bring the script on to its next key.
  Script.At(1).Type("x");
  EXPECT_EQ(console::ReadKeyCode(), 255);
  EXPECT_EQ(console::ReadKeyCode(), 'x');
}

TEST_F(ConsoleTest, PollKeyGivesCharactersAsTheQueueHasThem) {
  Script.Type("q").Press(keys::Up);
  EXPECT_EQ(console::PollKey(), "q");
  // The length 2 is needed, as a string made from the bare literal would end at the zero byte. 'H'
  // is 72, which ReadKeyCode turns into 255 + 72 = 327.
  EXPECT_EQ(console::PollKey(), std::string("\0H", 2));
}

TEST_F(ConsoleTest, NamedKeyCodesAreWhatReadKeyCodeGives) {
  struct Case {
    int Named;
    int Code;
    std::string Key;
  };
  // clang-format off
  const std::vector<Case> Cases = {
      {console::KeyBackspace, 8, keys::Backspace}, {console::KeyTab, 9, keys::Tab},
      {console::KeyEnter, 13, keys::Enter},        {console::KeyCtrlY, 25, keys::CtrlY},
      {console::KeyEsc, 27, keys::Esc},            {console::KeyShiftTab, 270, keys::ShiftTab},
      {console::KeyHome, 326, keys::Home},         {console::KeyUp, 327, keys::Up},
      {console::KeyLeft, 330, keys::Left},         {console::KeyRight, 332, keys::Right},
      {console::KeyEnd, 334, keys::End},           {console::KeyDown, 335, keys::Down},
      {console::KeyIns, 337, keys::Ins},           {console::KeyDel, 338, keys::Del},
      {console::KeyF1, 255 + 59, keys::F1},
  };
  // clang-format on
  EXPECT_EQ(console::KeyOffset, 255);
  // The same number serves as "no key" and as the offset of the extended keys. The two do not
  // meet, because the extended codes listed here all lie above 255.
  EXPECT_EQ(console::KeyNone, 255);
  for (const Case& C : Cases) {
    // The constant and the code read at run time are both held against the same literal, so
    // neither can change unnoticed along with the other.
    EXPECT_EQ(C.Named, C.Code);
    Script.Press(C.Key);
    EXPECT_EQ(console::ReadKeyCode(), C.Code) << "key of code " << C.Code;
  }
}

// ---- SetCursor

TEST_F(ConsoleTest, SetCursorHidesAndShowsKeepingPlaceShape) {
  console::SetCursor(3, 10, 1, 6, 7);
  EXPECT_TRUE(Script.CursorVisible());
  EXPECT_EQ(Script.CursorRow(), 3);
  EXPECT_EQ(Script.CursorColumn(), 10);
  EXPECT_EQ(Script.CursorStart(), 6);
  EXPECT_EQ(Script.CursorEnd(), 7);

  // Hiding moves the real cursor below the screen, yet leaves its column and shape alone.
  console::SetCursor(-1, -1, 0, -1, -1);
  EXPECT_FALSE(Script.CursorVisible());
  EXPECT_EQ(platform::Pc().CursorRow, 43);  // parked on row 44, below the screen
  EXPECT_EQ(Script.CursorColumn(), 10);
  EXPECT_EQ(Script.CursorStart(), 6);
  EXPECT_EQ(Script.CursorEnd(), 7);

  // No row is given here, so row 3 can only come back if the console remembers the row asked for
  // apart from the row where the hidden cursor is parked.
  console::SetCursor(-1, -1, 1, -1, -1);
  EXPECT_TRUE(Script.CursorVisible());
  EXPECT_EQ(Script.CursorRow(), 3);
  EXPECT_EQ(Script.CursorColumn(), 10);
  EXPECT_EQ(Script.CursorStart(), 6);
}

TEST_F(ConsoleTest, SetCursorKeepsEachValueGivenAsMinusOne) {
  console::SetCursor(5, 20, 1, 12, 13);
  // Only -1 means "keep". The 0 given for the start line is a real value and replaces 12, while
  // the end line stays 13.
  console::SetCursor(-1, 30, -1, 0, -1);
  EXPECT_EQ(Script.CursorRow(), 5);
  EXPECT_EQ(Script.CursorColumn(), 30);
  EXPECT_EQ(Script.CursorStart(), 0);
  EXPECT_EQ(Script.CursorEnd(), 13);
}

TEST_F(ConsoleTest, SetCursorTreatsRowAndColumnZeroAsOne) {
  console::SetCursor(0, 0, 1, 6, 7);
  EXPECT_EQ(Script.CursorRow(), 1);
  EXPECT_EQ(Script.CursorColumn(), 1);
  console::SetCursor(9, 0, 1, -1, -1);
  EXPECT_EQ(Script.CursorRow(), 9);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, SetCursorBeforeAnyPlaceStartsFromZeros) {
  // Nothing has been set yet, so the kept row and column are 0 and come out as 1 by the rule of
  // the test above. The shape has no such rule and stays 0 to 0.
  console::SetCursor(-1, -1, 1, -1, -1);
  EXPECT_EQ(Script.CursorRow(), 1);
  EXPECT_EQ(Script.CursorColumn(), 1);
  EXPECT_EQ(Script.CursorStart(), 0);
  EXPECT_EQ(Script.CursorEnd(), 0);
}

// ---- AskLine

TEST_F(ConsoleTest, AskLineParsesTheReply) {
  struct Case {
    std::vector<std::string> Keys;
    std::string Reply;
  };
  // Blanks and tabs before the reply are skipped, those after it are kept ("Y "), and a comma ends
  // it. A quote counts only as the first character: it then protects commas up to the closing
  // quote, or to the end of the line if there is none. Left rubs out like Backspace: "abc", two
  // Lefts and "X" leave "aX", with no "c" behind it. Backspace on an empty line does nothing, and
  // Esc starts the line again.
  const std::vector<Case> Cases = {
      {{"  y,more"}, "y"},
      {{"Y "}, "Y "},
      {{"\t  x"}, "x"},
      {{"\"a,b\" c"}, "a,b"},
      {{"  \"quoted"}, "quoted"},
      {{"a\"b,c"}, "a\"b"},
      {{",x"}, ""},
      {{""}, ""},
      {{"abc", keys::Backspace, "d"}, "abd"},
      {{"abc", keys::Left, keys::Left, "X"}, "aX"},
      {{keys::Backspace, "z"}, "z"},
      {{"abc", keys::Esc, "xy"}, "xy"},
      {{"ab", keys::Up, keys::F1, "\x19", "c"}, "abc"},  // keys without a meaning here are ignored
  };
  for (const Case& C : Cases) {
    ScriptSession Fresh;
    for (const std::string& K : C.Keys) {
      // Extended keys are two bytes that begin with zero and must go in as one key press; typed as
      // text they would arrive as two characters. Backspace and Esc are single bytes, so Type
      // serves for them.
      if (K.size() == 2 && K[0] == '\0')
        Fresh.Script().Press(K);
      else
        Fresh.Script().Type(K);
    }
    Fresh.Script().Press(keys::Enter);
    EXPECT_EQ(console::AskLine(""), C.Reply) << "keys " << ::testing::PrintToString(C.Keys);
  }
}

TEST_F(ConsoleTest, AskLineEchoesAndGoesToNextRowAfterEnter) {
  Script.Type("abc").Press(keys::Backspace).Type("d");
  console::MoveTo(5, 3);
  console::SetTextColour(14, 1);
  Script.Press(keys::Enter);
  EXPECT_EQ(console::AskLine("NAME? "), "abd");
  // The prompt starts in column 3 and takes 6 cells, so the echo lies in columns 9 to 11. The "d"
  // stands where the "c" was rubbed out.
  EXPECT_EQ(Script.Text(5, 1, 14), "  NAME? abd   ");
  EXPECT_EQ(Script.AttrAt(5, 9), 30);  // the prompt and the echo are in the text colour
  EXPECT_EQ(Script.AttrAt(5, 11), 30);
  EXPECT_EQ(Script.CursorRow(), 6);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, AskLineEscWipesTheEcho) {
  Script.Type("hello").Press(keys::Esc).Type("ok").Press(keys::Enter);
  console::MoveTo(2, 1);
  EXPECT_EQ(console::AskLine("? "), "ok");
  // "hello" filled columns 3 to 7. Esc must blank all five cells and go back to column 3 without
  // touching the prompt, or "llo" would be left after "ok".
  EXPECT_EQ(Script.Text(2, 1, 9), "? ok     ");
}

TEST_F(ConsoleTest, AskLineTakesAtMost255Characters) {
  Script.Type(std::string(300, 'w')).Press(keys::Enter);
  // The 45 characters too many are dropped, but the Enter after them must still be taken.
  EXPECT_EQ(console::AskLine(""), std::string(255, 'w'));
}

TEST_F(ConsoleTest, AskLineWaitsForEnter) {
  Script.Type("abc");
  // The script has no Enter, so it runs out while AskLine is still reading. A normal return here
  // would mean that the line ended without one.
  EXPECT_THROW(console::AskLine("> "), platform::ScriptExhausted);
}

// ---- text output

TEST_F(ConsoleTest, PutTextWritesInTheTextColourAndAdvances) {
  console::SetTextColour(18, 0);
  console::MoveTo(3, 5);
  console::PutText("HI");
  EXPECT_EQ(Script.Text(3, 5, 2), "HI");
  // Foreground 18 is 16 + 2: the 16 becomes the blink bit, 128, and colour 2 is added to it.
  EXPECT_EQ(Script.AttrAt(3, 5), 130);
  EXPECT_EQ(Script.CursorRow(), 3);
  EXPECT_EQ(Script.CursorColumn(), 7);
}

TEST_F(ConsoleTest, PutTextWraps) {
  struct Case {
    int Row, Column, Length;
    int FirstRow, FirstColumn;  // where the text starts
    int EndRow, EndColumn;      // the cursor afterwards
  };
  // Text moves to the next row as a whole when it is too long for the rest of its row but fits a
  // full one. From column 60 there are 21 cells: 21 characters stay, 30 move. Text over 80
  // characters is split where it stands: 90 from column 50 put 31 on row 2 and 59 on row 3, which
  // leaves the cursor in column 60.
  const std::vector<Case> Cases = {
      {3, 60, 30, 4, 1, 4, 31},  // does not fit the rest of the row: starts on the next
      {3, 60, 21, 3, 60, 4, 1},  // fills the row exactly: the cursor goes on to the next row
      {3, 60, 20, 3, 60, 3, 80},  {3, 1, 80, 3, 1, 4, 1},
      {2, 1, 100, 2, 1, 3, 21},   // longer than a row: continues on the next row
      {2, 50, 90, 2, 50, 3, 60},  // wider than the screen: starts where the cursor is
      {10, 80, 1, 10, 80, 11, 1}, {10, 80, 2, 11, 1, 11, 3},
  };
  for (const Case& C : Cases) {
    ScriptSession Fresh;
    std::string Text;
    // The letters repeat every 26, which does not divide 80, so text shifted by a whole row would
    // not match.
    for (int I = 0; I < C.Length; ++I) Text += static_cast<char>('a' + I % 26);
    console::MoveTo(C.Row, C.Column);
    console::PutText(Text);
    const std::string Where =
        "at " + std::to_string(C.Row) + "," + std::to_string(C.Column) + " length " + std::to_string(C.Length);
    // Walk the cells from the start as the text must lie in them.
    int R = C.FirstRow, Col = C.FirstColumn;
    for (int I = 0; I < C.Length; ++I) {
      ASSERT_EQ(Fresh.Script().CharAt(R, Col), static_cast<unsigned char>(Text[I])) << Where << " char " << I;
      if (++Col > 80) Col = 1, ++R;
    }
    // When the text moved down, the cells it skipped, from the old cursor to column 80, must still
    // be blank.
    if (C.FirstRow != C.Row || C.FirstColumn != C.Column) {
      EXPECT_EQ(Fresh.Script().Text(C.Row, C.Column, 81 - C.Column), std::string(81 - C.Column, ' ')) << Where;
    }
    EXPECT_EQ(Fresh.Script().CursorRow(), C.EndRow) << Where;
    EXPECT_EQ(Fresh.Script().CursorColumn(), C.EndColumn) << Where;
  }
}

TEST_F(ConsoleTest, PutTextScrollsAfterTheLastCell) {
  FillRows();
  console::SetTextColour(7, 1);
  console::MoveTo(25, 75);
  console::PutText("123456");
  // The six characters end in the last cell of the screen. The cursor then has to go on, which
  // scrolls at once: the text is now on row 24 and the new row 25 is blank in the current colour,
  // 7 + 1 * 16 = 0x17.
  EXPECT_EQ(Script.Text(24, 75, 6), "123456");
  EXPECT_EQ(Script.RowText(25), std::string(80, ' '));
  EXPECT_EQ(Script.AttrAt(25, 1), 0x17);
  EXPECT_EQ(Script.CharAt(1, 1), 'B');
  EXPECT_EQ(Script.CursorRow(), 25);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, EndLineMovesToTheNextRow) {
  console::MoveTo(7, 33);
  console::EndLine();
  EXPECT_EQ(Script.CursorRow(), 8);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, EndLineOnTheLastRowScrollsUp) {
  FillRows();
  console::MoveTo(25, 5);
  console::EndLine();
  // Row R now shows what row R + 1 held, which is the letter 'A' + R.
  for (int R = 1; R <= 24; ++R) EXPECT_EQ(Script.CharAt(R, 40), 'A' + R) << "row " << R;
  EXPECT_EQ(Script.RowText(25), std::string(80, ' '));
  EXPECT_EQ(Script.CursorRow(), 25);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, TabToWritesBlanksUpToTheColumn) {
  FillRows();
  console::MoveTo(4, 3);
  console::PutText("AB");
  console::TabTo(10);
  // The blanks cover columns 5 to 9 only; the target column keeps its "D".
  EXPECT_EQ(Script.Text(4, 1, 11), "DDAB     DD");
  EXPECT_EQ(Script.CursorColumn(), 10);
  console::TabTo(6);  // already past it
  EXPECT_EQ(Script.CursorColumn(), 10);
  EXPECT_EQ(Script.CursorRow(), 4);
}

TEST_F(ConsoleTest, NextZoneGoesToTheNextPrintZone) {
  struct Case {
    int Column, EndRow, EndColumn;
  };
  // Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. A cursor already on a zone's
  // start still moves on, from 15 to 29. From 57 on, the next start would be 71, which leaves only
  // 10 columns, so the cursor goes to the next row.
  const std::vector<Case> Cases = {{1, 5, 15},  {2, 5, 15},  {14, 5, 15}, {15, 5, 29}, {28, 5, 29},
                                   {29, 5, 43}, {43, 5, 57}, {56, 5, 57}, {57, 6, 1},  {70, 6, 1}};
  for (const Case& C : Cases) {
    ScriptSession Fresh;
    FillRows();
    console::MoveTo(5, C.Column);
    console::NextZone();
    EXPECT_EQ(Fresh.Script().CursorRow(), C.EndRow) << "from column " << C.Column;
    EXPECT_EQ(Fresh.Script().CursorColumn(), C.EndColumn) << "from column " << C.Column;
    // Moving along the row writes blanks over the cells passed, but moving to the next row leaves
    // the rest of the old one as it was, here row 5's "E".
    if (C.EndRow == 5)
      EXPECT_EQ(Fresh.Script().Text(5, C.Column, C.EndColumn - C.Column), std::string(C.EndColumn - C.Column, ' '))
          << "from column " << C.Column;
    else
      EXPECT_EQ(Fresh.Script().Text(5, C.Column, 81 - C.Column), std::string(81 - C.Column, 'E'))
          << "from column " << C.Column;
  }
}

TEST_F(ConsoleTest, PutNumberWritesThePrintForm) {
  // A number that is not negative has a blank in place of the sign, and each form ends in a blank.
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before it
  // is negated.
  const std::vector<std::pair<int, std::string>> Cases = {
      {5, " 5 "},
      {12, " 12 "},
      {0, " 0 "},
      {-3, "-3 "},
      {-120, "-120 "},
      {2147483647, " 2147483647 "},
      {-2147483647 - 1, "-2147483648 "},
  };
  for (const auto& [Number, Form] : Cases) {
    ScriptSession Fresh;
    FillRows();
    console::MoveTo(2, 10);
    console::PutNumber(Number);
    // Reads one cell more than the form is long; it must still hold row 2's "B", so nothing was
    // written past the final blank.
    EXPECT_EQ(Fresh.Script().Text(2, 10, static_cast<int>(Form.size()) + 1), Form + "B") << Number;
    EXPECT_EQ(Fresh.Script().CursorColumn(), 10 + static_cast<int>(Form.size())) << Number;
  }
}

TEST_F(ConsoleTest, ClearScreenFillsWithTheTextColour) {
  FillRows();
  console::MoveTo(12, 40);
  console::SetTextColour(14, 1);
  console::ClearScreen();
  for (int R = 1; R <= 25; ++R)
    for (int C = 1; C <= 80; ++C) {
      // ASSERT ends the test at the first wrong cell, where EXPECT could report 2000 of them.
      ASSERT_EQ(Script.CharAt(R, C), ' ');
      ASSERT_EQ(Script.AttrAt(R, C), 30);
    }
  EXPECT_EQ(Script.CursorRow(), 1);
  EXPECT_EQ(Script.CursorColumn(), 1);
}

TEST_F(ConsoleTest, TextColourBecomesAnAttributeByte) {
  struct Case {
    int Foreground, Background, Attribute;
  };
  // The attribute is the low four bits of the foreground, plus 16 times the background, plus 128
  // when the foreground is 16 or more. For 31 on 7 that is 15 + 112 + 128 = 255.
  const std::vector<Case> Cases = {{7, 0, 7}, {18, 0, 130}, {14, 1, 30}, {15, 4, 79}, {31, 7, 255}, {16, 0, 128}};
  // Has to come before the first SetTextColour, as it checks the colour a new session starts with.
  EXPECT_EQ(console::TextAttribute(), 7);  // program start: light grey on black
  for (const Case& C : Cases) {
    console::SetTextColour(C.Foreground, C.Background);
    EXPECT_EQ(console::TextAttribute(), C.Attribute) << C.Foreground << " on " << C.Background;
    console::MoveTo(1, 1);
    console::PutText("x");
    EXPECT_EQ(Script.AttrAt(1, 1), C.Attribute) << C.Foreground << " on " << C.Background;
  }
}

// ---- sound and time

TEST_F(ConsoleTest, BeepIsTwoTonesOfHalfATick) {
  console::Beep();
  const auto& Tones = Script.Tones();
  ASSERT_EQ(Tones.size(), 2u);
  EXPECT_EQ(Tones[0].Frequency, 540);
  // There are 18.2 ticks to the second, so the two halves make a beep one tick long.
  EXPECT_DOUBLE_EQ(Tones[0].Seconds, 0.5 / 18.2);
  EXPECT_EQ(Tones[1].Frequency, 380);
  EXPECT_DOUBLE_EQ(Tones[1].Seconds, 0.5 / 18.2);
  EXPECT_EQ(Script.BeepCount(), 1);
}

// Reads every key there is, refusing each one with a beep, as a full field does.
int RefuseEveryKey() {
  int Count = 0;
  // The poll that ends the loop matters too: finding no key is what sounds a beep still owed.
  while (console::ReadKeyCode() != 255) {
    ++Count;
    console::Beep();
  }
  return Count;
}

TEST_F(ConsoleTest, RefusedKeysArrivingTogetherSoundOneBeep) {
  // A beep asked for while more keys wait is held back, and several held back become one. Typed
  // keys come singly, so three refusals take three ticks and six tones; pasted, they take one tick
  // and two tones.
  struct Case {
    const char* Name;
    bool Pasted;
    int Beeps;
  };
  for (const Case& C :
       std::vector<Case>{{"typed one at a time: a beep each", false, 3}, {"pasted: one beep for all", true, 1}}) {
    SCOPED_TRACE(C.Name);
    ScriptSession Fresh;
    if (C.Pasted)
      Fresh.Script().Paste("abc");
    else
      Fresh.Script().Type("abc");
    EXPECT_EQ(RefuseEveryKey(), 3);
    EXPECT_EQ(Fresh.Script().BeepCount(), C.Beeps);
    EXPECT_EQ(Fresh.Script().Tones().size(), 2u * C.Beeps);  // whole beeps, each waiting its tick
    EXPECT_DOUBLE_EQ(Fresh.Script().Elapsed(), C.Beeps / 18.2);
  }
}

TEST_F(ConsoleTest, OwedBeepSoundsBeforeAWaitOrTheNextBeep) {
  // The refusal of the first of two pasted keys is owed while the second waits;
  // the second is taken without a refusal. What comes next sounds the owed beep first.
  struct Case {
    const char* Name;
    void (*Next)();
    std::vector<double> Frequencies;
    double Elapsed;
  };
  const double Tick = 1 / 18.2;
  // Delay counts in seconds but PlayTone in ticks, so the delay case lasts a tick plus a second
  // and the tone case two ticks.
  const std::vector<Case> Cases = {
      {"a poll that finds no key", [] { EXPECT_EQ(console::ReadKeyCode(), 255); }, {540, 380}, Tick},
      {"a delay", [] { console::Delay(1); }, {540, 380}, Tick + 1},
      {"a tone", [] { console::PlayTone(1000, 1); }, {540, 380, 1000}, 2 * Tick},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScriptSession Fresh;
    Fresh.Script().Paste("ab");
    EXPECT_EQ(console::ReadKeyCode(), 'a');
    console::Beep();
    EXPECT_EQ(console::ReadKeyCode(), 'b');
    EXPECT_TRUE(Fresh.Script().Tones().empty()) << "owed while b waited";
    C.Next();
    std::vector<double> Frequencies;
    // The order matters as well as the set: the owed 540 and 380 must come before the 1000.
    for (const platform::ToneRecord& T : Fresh.Script().Tones()) Frequencies.push_back(T.Frequency);
    EXPECT_EQ(Frequencies, C.Frequencies);
    EXPECT_DOUBLE_EQ(Fresh.Script().Elapsed(), C.Elapsed);
  }
}

TEST_F(ConsoleTest, KeyQueueDropsKeysPastItsLimitWithABeep) {
  const std::size_t Pasted = platform::KeyQueueLimit + 500;
  Script.Paste(std::string(Pasted, 'x'));
  std::size_t Taken = 0;
  while (console::ReadKeyCode() == 'x') ++Taken;
  // Keys past the limit are lost, the earlier ones are kept, and the 500 dropped make one beep
  // between them.
  EXPECT_EQ(Taken, platform::KeyQueueLimit);
  EXPECT_EQ(Script.BeepCount(), 1);
  EXPECT_TRUE(Script.ScriptUsedUp()) << "the dropped keys are gone, not held back";
}

TEST_F(ConsoleTest, PlayToneLastsItsTicks) {
  console::PlayTone(1000, 18.2);
  ASSERT_EQ(Script.Tones().size(), 1u);
  EXPECT_DOUBLE_EQ(Script.Tones()[0].Seconds, 1.0);
  EXPECT_DOUBLE_EQ(Script.Elapsed(), 1.0);
}

TEST_F(ConsoleTest, DelayAdvancesTheClock) {
  console::Delay(0.2);
  EXPECT_DOUBLE_EQ(Script.Elapsed(), 0.2);
  console::Delay(15);
  EXPECT_DOUBLE_EQ(Script.Elapsed(), 15.2);
}

TEST_F(ConsoleTest, KeysTypedDuringADelayWaitForLaterPolls) {
  // "b" and Left fall due at 3 seconds and "c" at 9, all within the 15 second delay, so they are
  // waiting in that order when it ends.
  Script.Type("a").At(3).Type("b").Press(keys::Left).At(9).Type("c");
  EXPECT_EQ(console::ReadKeyCode(), 'a');
  console::Delay(15);
  EXPECT_EQ(console::ReadKeyCode(), 'b');
  EXPECT_EQ(console::ReadKeyCode(), 330);
  EXPECT_EQ(console::ReadKeyCode(), 'c');
}

TEST_F(ConsoleTest, DelayLeavesWaitingKeysInTheQueue) {
  Script.Paste("xy");
  EXPECT_EQ(console::ReadKeyCode(), 'x');  // 'y' is now in the queue
  console::Delay(1);
  EXPECT_EQ(console::ReadKeyCode(), 'y');
}

TEST_F(ConsoleTest, TimeAndDateTexts) {
  EXPECT_EQ(console::TimeText(), "09:30:00");
  EXPECT_EQ(console::DateText(), "05-14-1988");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The 15 hours added below pass midnight, so
  // the date must go on by a day as the time starts again.
  console::Delay(3725);
  EXPECT_EQ(console::TimeText(), "10:32:05");
  console::Delay(15 * 3600);
  EXPECT_EQ(console::TimeText(), "01:32:05");
  EXPECT_EQ(console::DateText(), "05-15-1988");
}

// ---- display

TEST_F(ConsoleTest, DetectDisplayFollowsTheVideoMode) {
  const std::vector<std::pair<int, bool>> Cases = {{3, true}, {0, true}, {6, true}, {7, false}, {15, false}};
  for (const auto& [Mode, Colour] : Cases) {
    platform::SetVideoMode(Mode);
    console::DetectDisplay();
    EXPECT_EQ(console::GetVideoMode(), Mode);
    EXPECT_EQ(console::ColourDisplay(), Colour) << "mode " << Mode;
  }
}

TEST_F(ConsoleTest, DisplayKindIsFixedWhenDetected) {
  platform::SetVideoMode(7);
  console::DetectDisplay();
  platform::SetVideoMode(3);
  // Mode 3 alone would count as colour, but the answer is the one found at mode 7. It changes only
  // when DetectDisplay is called again after the mode is set.
  EXPECT_FALSE(console::ColourDisplay());
}

}  // namespace
