// Hostile screen commands: coordinates out of every range, windows used in
// every wrong order, colours and pictures of every odd shape. Each row is a
// program that must end normally or with the error dialogue (answered with
// Cancel, status 1), never crash or write outside the screen.
#include <gtest/gtest.h>

#include <string>

#include "runner/executor.h"
#include "runner/session.h"
#include "tests/runner/attack_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/script_session.h"

namespace {

using attack_fixture::Ending;

// The text is held ready made, as no program here is long: where a huge string is needed, the
// program builds it itself with SPACE or REPLICATE.
struct ScreenAttack {
  const char* Name;
  std::string Source;
  Ending Expected;
  // Rows that leave this out get Esc. The two GetValid rows give Enter instead, because the field
  // must be accepted for its VALID to be evaluated; Esc would end the READ before the faulty
  // condition was met.
  const char* Keys = "\x1b";  // Esc leaves a READ at once
};

// A position a little outside the screen is legal and an enormous one is not: row 25 and column 80
// end normally, a coordinate of 10^300 in the error dialogue. Windows are stricter than boxes: 0,0
// to 99,999 is Normal as a box and Cancelled as a window. Slots 1 to 9 take a window, WSELECT 0 is
// accepted too, and 99 and -1 are refused. TenThousandGets uses MOD(N, 25) to stay on rows 0 to
// 24, so it tests the number of GETs and not their place.
const ScreenAttack Cases[] = {
    {"SayNegativeRow", "@ -1,0 SAY \"x\"\r\n", Ending::Normal},
    {"SayNegativeColumn", "@ 0,-1 SAY \"x\"\r\n", Ending::Normal},
    {"SayHugeRow", "@ 10^300,0 SAY \"x\"\r\n", Ending::Cancelled},
    {"SayHugeColumn", "@ 0,10^300 SAY \"x\"\r\n", Ending::Cancelled},
    {"SayMinusHugeColumn", "@ 0,-(10^300) SAY \"x\"\r\n", Ending::Cancelled},
    {"SayRowPastScreen", "@ 25,0 SAY \"x\"\r\n", Ending::Normal},
    {"SayColumnPastScreen", "@ 0,80 SAY \"x\"\r\n", Ending::Normal},
    {"SayFractional", "@ 1.7,2.9 SAY \"x\"\r\n", Ending::Normal},
    {"SayNan", "@ VAL(\"x\")/VAL(\"x\"),0 SAY \"x\"\r\n", Ending::Cancelled},
    {"SayCharacterRow", "@ \"a\",0 SAY \"x\"\r\n", Ending::Cancelled},
    {"SayLongText", "@ 0,0 SAY SPACE(65535)\r\n", Ending::Normal},
    {"SayLongPicture", "@ 0,0 SAY \"abc\" PICTURE REPLICATE(\"X\", 65535)\r\n", Ending::Normal},
    {"SayNumberPicture", "@ 0,0 SAY 10^300 PICTURE \"999\"\r\n", Ending::Normal},
    {"ClearRowNegative", "@ -5,0\r\n", Ending::Normal},
    {"ClearRowHuge", "@ 0,10^300\r\n", Ending::Cancelled},
    {"BoxInverted", "@ 20,70 TO 2,3 DOUBLE\r\n", Ending::Normal},
    {"BoxOffScreen", "@ 0,0 TO 99,999\r\n", Ending::Normal},
    {"BoxNegative", "@ -3,-3 TO 5,5\r\n", Ending::Normal},
    {"BoxHuge", "@ 0,0 TO 10^300,10^300\r\n", Ending::Cancelled},
    {"ClearToInverted", "@ 20,70 CLEAR TO 2,3\r\n", Ending::Normal},
    {"ClearToOffScreen", "@ 0,0 CLEAR TO 99,999\r\n", Ending::Normal},
    {"WindowInverted", "WSET WINDOW W TO 20,70,2,3\r\nWSELECT 1\r\nWUSE W\r\n@ 0,0 SAY \"x\"\r\nWCLOSE 1\r\n",
     Ending::Cancelled},
    {"WindowOffScreen", "WSET WINDOW W TO 0,0,99,999\r\nWSELECT 1\r\nWUSE W\r\n@ 0,0 SAY \"x\"\r\n", Ending::Cancelled},
    {"WindowOnFrameRow", "WSET WINDOW W TO 0,0,24,79\r\nWSELECT 1\r\nWUSE W\r\n@ 0,0 SAY \"x\"\r\nWCLOSE 1\r\n",
     Ending::Normal},
    {"WindowHuge", "WSET WINDOW W TO 10^300,0,10^300,5\r\nWSELECT 1\r\nWUSE W\r\n", Ending::Cancelled},
    {"WindowOneCell",
     "WSET WINDOW W TO 5,5,5,5\r\nWSELECT 1\r\nWUSE W\r\n@ 0,0 SAY \"xyz\"\r\n@ 3,3 SAY \"x\"\r\n? \"a\"\r\n? "
     "\"b\"\r\n",
     Ending::Normal},
    {"WuseUndefined", "WUSE NOSUCH\r\n", Ending::Cancelled},
    {"WselectZero", "WSELECT 0\r\n", Ending::Normal},
    {"WselectNinetyNine", "WSELECT 99\r\n", Ending::Cancelled},
    {"WselectNegative", "WSELECT -1\r\n", Ending::Cancelled},
    {"WselectHuge", "WSELECT 10^300\r\n", Ending::Cancelled},
    {"WcloseClosed", "WCLOSE 1\r\nWCLOSE 1\r\n", Ending::Normal},
    {"WcloseNinetyNine", "WCLOSE 99\r\n", Ending::Cancelled},
    {"WcloseNegative", "WCLOSE -1\r\n", Ending::Cancelled},
    {"WsizeWithoutWindow", "WSET SIZE TO 1,1,5,5\r\n", Ending::Cancelled},
    {"WsizeInverted", "WSET WINDOW W TO 2,2,5,5\r\nWSELECT 1\r\nWUSE W\r\nWSET SIZE TO 20,70,2,3\r\n",
     Ending::Cancelled},
    {"WuseTwiceSameSlot", "WSET WINDOW W TO 2,2,5,5\r\nWSELECT 1\r\nWUSE W\r\nWSELECT 1\r\nWUSE W\r\nWCLOSE 1\r\n",
     Ending::Normal},
    {"WuseHugeTitle", "WSET WINDOW W TO 2,2,5,5\r\nWSELECT 1\r\nWUSE W TITLE SPACE(65535)\r\n", Ending::Normal},
    {"WindowsInEverySlot",
     "N = 1\r\nWSET WINDOW W TO 2,2,5,5\r\nDO WHILE N <= 9\r\nWSELECT N\r\nWUSE W\r\nN = N + 1\r\nENDDO\r\n"
     "DO WHILE N > 0\r\nWCLOSE N\r\nN = N - 1\r\nENDDO\r\n",
     Ending::Normal},
    {"ColourGarbage", "SET COLOR TO ZZ/QQ,+*/,,,,,\r\n", Ending::Cancelled},
    {"ColourEmpty", "SET COLOR TO\r\n", Ending::Normal},
    {"ColourCommasOnly", "SET COLOR TO ,,\r\n", Ending::Normal},
    {"ColourTooManyParts", "SET COLOR TO ,,,,\r\n", Ending::Cancelled},
    {"ColourHuge", "X = REPLICATE(\"W+/\", 20000)\r\nSET COLOR TO &X\r\n", Ending::Cancelled},
    {"ColourSlashes", "SET COLOR TO ///\r\n", Ending::Cancelled},
    {"StreamFlood", "N = 0\r\nDO WHILE N < 5000\r\n? SPACE(300)\r\n?? \"x\"\r\nN = N + 1\r\nENDDO\r\n", Ending::Normal},
    {"StreamLongLine", "? SPACE(65535)\r\n", Ending::Normal},
    {"ReadNoGets", "READ\r\nREAD\r\n", Ending::Normal},
    {"GetUndefined", "@ 1,1 GET NOSUCH\r\nREAD\r\n", Ending::Cancelled},
    {"GetExpression", "@ 1,1 GET 1 + 2\r\nREAD\r\n", Ending::Cancelled},
    {"GetEmptyPicture", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"\"\r\nREAD\r\n", Ending::Normal},
    {"GetOnlyFunctions", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"@!RA\"\r\nREAD\r\n", Ending::Normal},
    {"GetScrollZero", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"@S0\"\r\nREAD\r\n", Ending::Normal},
    {"GetScrollHuge", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"@S99999\"\r\nREAD\r\n", Ending::Normal},
    {"GetScrollNegative", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"@S-5\"\r\nREAD\r\n", Ending::Normal},
    {"GetHugeTemplate", "X = \"abc\"\r\nP = REPLICATE(\"X\", 65535)\r\n@ 1,1 GET X PICTURE P\r\nREAD\r\n",
     Ending::Normal},
    {"GetLiteralTemplate", "X = \"abc\"\r\n@ 1,1 GET X PICTURE \"---\"\r\nREAD\r\n", Ending::Normal},
    {"GetNumericBangs", "X = 12\r\n@ 1,1 GET X PICTURE \"!!!\"\r\nREAD\r\n", Ending::Normal},
    {"GetNumericLiterals", "X = 12\r\n@ 1,1 GET X PICTURE \"(-)\"\r\nREAD\r\n", Ending::Normal},
    {"GetNumericHuge", "X = 10^300\r\n@ 1,1 GET X\r\nREAD\r\n", Ending::Normal},
    {"GetNumericManyPoints", "X = 1.5\r\n@ 1,1 GET X PICTURE \"9.9.9.9\"\r\nREAD\r\n", Ending::Normal},
    {"GetEmptyString", "X = \"\"\r\n@ 1,1 GET X\r\nREAD\r\n", Ending::Normal},
    {"GetLongString", "X = SPACE(65535)\r\n@ 1,1 GET X\r\nREAD\r\n", Ending::Normal},
    {"GetDatePicture", "X = CTOD(\"\")\r\n@ 1,1 GET X PICTURE \"@S1 !!\"\r\nREAD\r\n", Ending::Normal},
    {"GetLogicalPicture", "X = .T.\r\n@ 1,1 GET X PICTURE \"XXXXX\"\r\nREAD\r\n", Ending::Normal},
    {"GetOffScreen", "X = \"abc\"\r\n@ 24,79 GET X\r\nREAD\r\n", Ending::Normal},
    {"GetPastScreen", "X = \"abc\"\r\n@ 1,85 GET X\r\nREAD\r\n", Ending::Normal},
    {"GetValidWrongType", "X = \"abc\"\r\n@ 1,1 GET X VALID 1\r\nREAD\r\n", Ending::Cancelled, "\r"},
    {"GetValidUnknown", "X = \"abc\"\r\n@ 1,1 GET X VALID NOSUCH\r\nREAD\r\n", Ending::Cancelled, "\r"},
    {"TenThousandGets",
     "X = \"a\"\r\nN = 0\r\nDO WHILE N < 10000\r\n@ MOD(N, 25), 0 GET X\r\nN = N + 1\r\nENDDO\r\nREAD\r\n",
     Ending::Normal},
    {"ClearAllInWindow",
     "WSET WINDOW W TO 2,2,5,5\r\nWSELECT 1\r\nWUSE W\r\nCLEAR ALL\r\nWCLOSE 1\r\n@ 0,0 SAY \"x\"\r\n", Ending::Normal},
    {"WaitHugePrompt", "WAIT SPACE(65535)\r\n", Ending::Normal},
    {"SleepHuge", "SLEEP 10^300\r\n", Ending::Normal},
    {"SleepNegative", "SLEEP -5\r\n", Ending::Normal},
};

// The script and the folder are made afresh for each row, and RunMain makes its own runner
// session, so a row starts with its own keys, files and variables.
class AttackScreenTest : public ::testing::TestWithParam<ScreenAttack> {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
};

// Cleanly: normally or with the error dialogue, as the row says.
TEST_P(AttackScreenTest, EndsCleanly) {
  const ScreenAttack& Case = GetParam();
  Dir.WriteFile("MAIN.PRG", Case.Source);
  // C answers the dialogue.
  Session.Script().Type(Case.Keys).Type("C");
  // The keys come in the order typed: a READ takes the row's keys and the dialogue the C. In a
  // Cancelled row that stops before any READ, such as SayHugeRow, the Esc is still ahead of the C
  // in the script.
  EXPECT_EQ(attack_fixture::RunMain(), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(, AttackScreenTest, ::testing::ValuesIn(Cases), testing_support::NameOfCase());

}  // namespace

namespace {

// Floods of keys into GETs: a paste far over the keyboard queue, storms of
// Esc and of every editing key. The READ ends, the variables hold no more
// than their width, and nothing waits for ever.
struct KeyFlood {
  const char* Name;
  // Has to work on a variable named X, for the test declares that name PUBLIC ahead of this text
  // and looks it up after the run.
  std::string Source;
  std::string Keys;  // pasted: all in the queue at once
};

// Times counts copies, not keys: Flood("1a", 5000) gives 10000 keys.
std::string Flood(const std::string& Piece, int Times) {
  std::string Out;
  for (int I = 0; I < Times; ++I) Out += Piece;
  return Out;
}

// Each row sends far more keys than its fields can take. PasteIntoOneGet has 20000 letters for 10
// places; PasteIntoManyGets has room for 2000 times 3, or 6000, and gets 21000; EscStorm sets 9000
// Escs against 50 READs. In ValidRefusingForEver Enter alone never changes X from "a", so the
// condition stays false and the run ends only when the keys give out.
const KeyFlood Floods[] = {
    {"PasteIntoOneGet", "X = SPACE(10)\r\n@ 1,1 GET X\r\nREAD\r\n", Flood("abcdefghij", 2000) + "\r"},
    {"PasteIntoTemplate", "X = SPACE(10)\r\n@ 1,1 GET X PICTURE \"999-AA\"\r\nREAD\r\n", Flood("1a", 5000) + "\r"},
    {"PasteIntoNumeric", "X = 0\r\n@ 1,1 GET X\r\nREAD\r\n", Flood("9.-", 5000) + "\r"},
    {"PasteIntoDate", "X = CTOD(\"\")\r\n@ 1,1 GET X\r\nREAD\r\n", Flood("1", 9000) + "\r"},
    {"PasteIntoLogical", "X = .F.\r\n@ 1,1 GET X\r\nREAD\r\n", Flood("tqy", 3000) + "\r"},
    {"PasteIntoScrolled", "X = SPACE(200)\r\n@ 1,1 GET X PICTURE \"@S5\"\r\nREAD\r\n", Flood("xy", 9000) + "\r"},
    {"PasteIntoManyGets",
     "X = SPACE(3)\r\nN = 0\r\nDO WHILE N < 2000\r\n@ MOD(N, 25), 0 GET X\r\nN = N + 1\r\nENDDO\r\nREAD\r\n",
     Flood("abc", 7000)},
    {"EscStorm", "X = SPACE(3)\r\nN = 0\r\nDO WHILE N < 50\r\n@ 1,1 GET X\r\nREAD\r\nN = N + 1\r\nENDDO\r\n",
     Flood("\x1b", 9000)},
    {"EditingKeysStorm", "X = SPACE(8)\r\n@ 1,1 GET X PICTURE \"@!\"\r\n@ 2,1 GET X\r\nREAD\r\n",
     Flood(std::string("a\x08\x19z\x16\x07", 6), 2000) + "\x17"},
    {"ValidRefusingForEver", "X = \"a\"\r\n@ 1,1 GET X VALID X = \"b\"\r\nREAD\r\n", Flood("\r", 9000)},
};

// The test on this fixture does not go through attack_fixture::RunMain: it needs the runner
// session after the run, and running out of keys is allowed here.
class AttackKeysTest : public ::testing::TestWithParam<KeyFlood> {
 protected:
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
};

// READ ends or waits, and the value stays within its field's width.
TEST_P(AttackKeysTest, ValueKeepsWidth) {
  const KeyFlood& Case = GetParam();
  // PUBLIC keeps X alive after MAIN returns. A variable first set inside a program is dropped when
  // that program ends, and the lookup after the run would then find nothing.
  Dir.WriteFile("MAIN.PRG", "PUBLIC X\r\n" + Case.Source);
  // Pasted, not typed, since the flood has to stand in the queue as a whole before the first GET
  // reads from it.
  Session.Script().Paste(Case.Keys);
  // Declared outside the try block so that the variables outlive an exception and can be read
  // below.
  runner::Session Run;
  runner::Executor E(Run);
  // Two endings are accepted: MAIN returns, or the script runs dry while a READ still waits. An
  // error dialogue is a failure, since bad keys must be dealt with inside the READ.
  try {
    E.RunProgram("MAIN");
  } catch (const platform::ScriptExhausted&) {
    // Waiting for more, as the refusing VALID must.
  } catch (const runner::RunEnded& End) {
    // Does not leave the test, so X is checked even after a run that ended in an error.
    ADD_FAILURE() << End.Message;
  }
  const values::Value* X = Run.Memory.Find("X");
  ASSERT_NE(X, nullptr);
  // The numeric, date and logical rows have no text length to compare; for them it is enough that
  // the run ended and X can still be found.
  if (X->Type == values::ValueType::Character) {
    // 200 is the longest X in the table, the SPACE(200) of PasteIntoScrolled, and serves as one
    // common bound for all character rows.
    EXPECT_LE(X->Text.size(), 200u);
  }
}

INSTANTIATE_TEST_SUITE_P(, AttackKeysTest, ::testing::ValuesIn(Floods), testing_support::NameOfCase());

}  // namespace
