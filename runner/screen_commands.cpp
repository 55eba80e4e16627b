// The commands that work the screen and the keyboard: @ SAY/GET/TO/CLEAR,
// READ, WAIT, ?, ??, ACCEPT, INPUT, SLEEP and the windows. Their rows:
// ScreenCommandRuns (runner/command_runs.h).
#include <algorithm>
#include <cmath>

#include "console/keys.h"
#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "language/value_text.h"
#include "platform/pc.h"
#include "runner/command_runs.h"
#include "runner/picture.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Verb;
using values::Value;
using values::ValueType;

namespace {

// A row, column or slot: a number that fits the screen's arithmetic. Far
// off the screen is an error rather than a wrapped-around place.
int Coordinate(Session& S, const language::ExpressionPtr& E, const char* What) {
  const Value V = language::Evaluate(*E, S);
  if (V.Type != ValueType::Numeric)
    throw LanguageError(std::string("Data type mismatch: ") + What + " must be a number");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. It also
  // keeps the cast below within int: 999.9 becomes 999, -0.5 becomes 0, and 1000 throws.
  if (!(V.Number > -1000 && V.Number < 1000)) throw LanguageError(std::string(What) + " out of range");
  return static_cast<int>(std::trunc(V.Number));
}

// Takes character values only; a number is refused, not turned into text.
std::string Text(Session& S, const language::ExpressionPtr& E, const char* What) {
  const Value V = language::Evaluate(*E, S);
  if (V.Type != ValueType::Character)
    throw LanguageError(std::string("Data type mismatch: ") + What + " must be a character value");
  return V.Text;
}

// The variable a GET edits: "field first, then memory variable" unless M->.
GetField GetOf(Session& S, const language::AtClauses& At) {
  const std::string Name = At.Get;
  const bool MemoryOnly = At.GetAlias == "M";
  if (!At.GetAlias.empty() && !MemoryOnly && At.GetAlias != S.Table.Alias())
    throw LanguageError("Variable not found: " + At.GetAlias + "->" + Name);
  GetField Get;
  std::optional<Value> Field = MemoryOnly ? std::nullopt : S.Table.FieldValue(Name);
  if (Field) {
    Get.Value = *Field;
    Get.Width = S.Table.FieldWidth(Name);
    Get.Decimals = S.Table.FieldDecimals(Name);
    Get.Store = [&S, Name](const Value& V) { S.Table.AssignField(Name, V); };
  } else {
    const Value* Memory = S.Memory.Find(Name);
    if (!Memory) throw LanguageError("Variable not found: " + (MemoryOnly ? "M->" + Name : Name));
    Get.Value = *Memory;
    // A variable AUTOMEM made from a number or a logical field is edited,
    // and stays, in the field's slot.
    const Value Slot = *Memory;
    if (Slot.Width > 0 && Slot.Type == ValueType::Numeric) {
      Get.Width = Slot.Width;
      Get.Decimals = std::max(Slot.Decimals, 0);
    }
    Get.Store = [&S, Name, Slot](Value V) {
      if (Slot.Width > 0 && V.Type == Slot.Type) {
        V.Width = Slot.Width;
        if (V.Type == ValueType::Numeric) V.Decimals = std::max(Slot.Decimals, 0);
      }
      S.Memory.Assign(Name, std::move(V));
    };
  }
  if (At.GetPicture) Get.Picture = Text(S, At.GetPicture, "PICTURE");
  if (At.Valid) {
    const language::ExpressionPtr Valid = At.Valid;
    Get.Valid = [&S, Valid] { return language::EvaluateCondition(*Valid, S); };
  }
  return Get;
}

// @ row, column with its clauses.
void RunAt(Session& S, const Command& C) {
  const language::AtClauses& At = C.At;
  // Row and column are worked out before anything is drawn, so a bad coordinate leaves the screen
  // as it was.
  const int Row = Coordinate(S, At.Row, "row");
  const int Column = Coordinate(S, At.Column, "column");
  switch (At.Shape) {
    case language::AtClauses::Shapes::Clear:
      if (At.ToRow)
        S.Display.ClearRect(Row, Column, Coordinate(S, At.ToRow, "row"), Coordinate(S, At.ToColumn, "column"));
      else
        S.Display.ClearFrom(Row, Column);
      return;
    case language::AtClauses::Shapes::Box:
      S.Display.Box(Row, Column, Coordinate(S, At.ToRow, "row"), Coordinate(S, At.ToColumn, "column"), At.Double);
      return;
    case language::AtClauses::Shapes::Text: break;
  }
  // With neither SAY nor GET, a bare @ row, column clears just as the CLEAR form without TO does.
  if (!At.Say && At.Get.empty()) {
    S.Display.ClearFrom(Row, Column);
    return;
  }
  // Without a SAY the GET starts at the column given. With one it follows the formatted text: @
  // 5,10 SAY "Name:" shows five characters, so the GET starts at 10 + 5 + 1 = 16.
  int GetColumn = Column;
  if (At.Say) {
    const Value V = language::Evaluate(*At.Say, S);
    const std::string Shown = FormatSay(V, At.SayPicture ? Text(S, At.SayPicture, "PICTURE") : "");
    S.Display.Say(Row, Column, Shown);
    // One blank between the SAY text and its GET.
    GetColumn = Column + static_cast<int>(Shown.size()) + 1;
  }
  if (!At.Get.empty()) S.Display.AddGet(Row, GetColumn, GetOf(S, At));
}

// ? and ??: the values joined by one blank.
void RunPrint(Session& S, const Command& C) {
  // The line is built whole before it is shown, so an error in a later value prints nothing. With
  // no values it stays empty, and ? then only starts a new line.
  std::string Line;
  for (size_t I = 0; I < C.Values.size(); ++I) {
    if (I > 0) Line += ' ';
    Line += language::DisplayText(language::Evaluate(*C.Values[I], S));
    // Checked after each value, so a line that is already too long stops before the rest are
    // evaluated.
    if (Line.size() > language::MaxStringLength) throw LanguageError("String longer than 65,535 bytes");
  }
  if (C.Option == "SAME LINE")
    S.Display.StreamText(Line);
  else
    S.Display.StreamLine(Line);
}

// ACCEPT takes the line as text; INPUT works it out as an expression,
// asking again while the line is empty.
void RunAsk(Session& S, const Command& C) {
  const std::string Prompt = C.Values.empty() ? "" : Text(S, C.Values[0], "the prompt");
  if (C.Kind == Verb::Accept) {
    S.Memory.Assign(C.Names[0], Value::Character(S.Display.AcceptLine(Prompt)));
    return;
  }
  // Each pass shows the prompt again on a new line. A line that cannot be parsed or evaluated
  // throws out of the loop and assigns nothing; typing 2+3 stores the number 5.
  for (;;) {
    const std::string Line = S.Display.AcceptLine(Prompt);
    if (Line.find_first_not_of(' ') == std::string::npos) continue;
    S.Memory.Assign(C.Names[0], language::Evaluate(*language::ParseExpressionText(Line), S));
    return;
  }
}

void RunWait(Session& S, const Command& C) {
  // No prompt and an empty prompt differ: without a value Screen::Wait shows its own text, while
  // an empty string shows an empty line.
  std::optional<std::string> Prompt;
  if (!C.Values.empty()) Prompt = Text(S, C.Values[0], "the prompt");
  const int Key = S.Display.Wait(Prompt);
  if (C.Names.empty()) return;
  // WAIT TO: the character typed; a key with no character gives an empty string.
  const bool Character = Key >= ' ' && Key < console::KeyNone && Key != 127;
  S.Memory.Assign(C.Names[0], Value::Character(Character ? std::string(1, static_cast<char>(Key)) : ""));
}

void RunSleep(Session& S, const Command& C) {
  const Value V = language::Evaluate(*C.Values[0], S);
  if (V.Type != ValueType::Numeric) throw LanguageError("Data type mismatch: SLEEP needs a number");
  // Zero and negative times return at once.
  if (V.Number > 0) platform::Wait(V.Number);
}

// An empty option, or one that is neither CENTER nor RIGHT, gives left.
TitleAlignment AlignmentOf(const std::string& Option) {
  if (Option == "CENTER") return TitleAlignment::Center;
  if (Option == "RIGHT") return TitleAlignment::Right;
  return TitleAlignment::Left;
}

void RunRead(Session& S, const Command&) { S.Display.Read(); }

void DefineWindow(Session& S, const Command& C) {
  S.Display.DefineWindow(C.Names[0], Coordinate(S, C.Values[0], "row"), Coordinate(S, C.Values[1], "column"),
                         Coordinate(S, C.Values[2], "row"), Coordinate(S, C.Values[3], "column"), C.Option == "DOUBLE");
}

void SizeWindow(Session& S, const Command& C) {
  S.Display.SetWindowSize(Coordinate(S, C.Values[0], "row"), Coordinate(S, C.Values[1], "column"),
                          Coordinate(S, C.Values[2], "row"), Coordinate(S, C.Values[3], "column"));
}

void SelectWindow(Session& S, const Command& C) { S.Display.SelectSlot(Coordinate(S, C.Values[0], "window slot")); }

void UseWindow(Session& S, const Command& C) {
  std::optional<std::string> Title;
  if (!C.Values.empty()) Title = Text(S, C.Values[0], "TITLE");
  S.Display.UseWindow(C.Names[0], Title, AlignmentOf(C.Option));
}

void CloseWindow(Session& S, const Command& C) {
  S.Display.CloseWindow(C.Values.empty() ? S.Display.CurrentSlot() : Coordinate(S, C.Values[0], "window slot"));
}

constexpr unsigned Asks = CommandRun::AsksQuestion | CommandRun::NeedsTerminal;
constexpr unsigned Draws = CommandRun::NeedsTerminal;

const CommandRun Rows[] = {
    {Verb::At, RunAt, Draws},
    {Verb::Print, RunPrint},
    {Verb::Accept, RunAsk, Asks},
    {Verb::Input, RunAsk, Asks},
    {Verb::Wait, RunWait, Asks},
    {Verb::Read, RunRead, Asks | CommandRun::SavesAfter},
    {Verb::Sleep, RunSleep},
    {Verb::WindowDefine, DefineWindow, Draws},
    {Verb::WindowSize, SizeWindow, Draws},
    {Verb::WindowSelect, SelectWindow, Draws},
    {Verb::WindowUse, UseWindow, Draws},
    {Verb::WindowClose, CloseWindow, Draws},
};

}  // namespace

std::span<const CommandRun> ScreenCommandRuns() { return Rows; }

}  // namespace runner
