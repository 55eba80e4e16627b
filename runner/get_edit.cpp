/*
 * Edits one value in place as a row of positions: Mask says what each position takes and Text what
 * it holds. The constructor derives the mask from the picture, or from the width and decimals, and
 * lays the value out in it. Key passes a code to EditKey, which moves the cursor, deletes, or
 * hands a typed character to Type, and then sets a number's separators again. Result turns the
 * text back into a value; Commit and Revert decide which text counts as unchanged, so a caller
 * must ask Changed before it commits.
 */
#include "runner/get_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "console/keys.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace runner {

namespace {

// The cast matters here and below: the <cctype> functions are undefined for a negative value,
// which a char above 127 is where char is signed.
bool IsDigit(char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; }
bool IsLetter(char C) { return std::isalpha(static_cast<unsigned char>(C)) != 0; }
char Upper(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }
int Size(const std::string& Text) { return static_cast<int>(Text.size()); }

// The number a numeric GET's text gives, as VAL reads it: blanks and
// separators left out, then a sign, digits, a point and digits; the rest is
// not read.
double NumberOf(const std::string& Text) {
  // Blanks inside the number close up: "1 2" reads as 12, and "1,234.5" as 1234.5. Reading stops
  // at the first character that does not fit, so "12-3" gives 12.
  std::string Clean;
  for (char C : Text)
    if (C != ' ' && C != ',') Clean += C;
  std::size_t I = 0;
  std::string Read;
  if (I < Clean.size() && (Clean[I] == '-' || Clean[I] == '+')) Read += Clean[I++];
  bool Point = false;
  for (; I < Clean.size(); ++I) {
    if (IsDigit(Clean[I]))
      Read += Clean[I];
    else if (Clean[I] == '.' && !Point)
      Point = true, Read += '.';
    else
      break;
  }
  // Text without a digit gives 0, so a numeric GET that was blanked counts as zero.
  return std::strtod(Read.c_str(), nullptr);
}

}  // namespace

// The order matters: Layout needs Type_ and Mask, the visible part is measured on the finished
// mask, and Home needs ActiveEnd and ViewWidth.
GetEdit::GetEdit(const GetField& Get, int VisibleCells) : Pic(ParsePicture(Get.Picture)) {
  using values::ValueType;
  const values::Value& V = Get.Value;
  switch (V.Type) {
    case ValueType::Character: {
      Type_ = Kind::Character;
      const int Width = Get.Width > 0 ? Get.Width : Size(V.Text);
      // An empty value with neither width nor template gets an empty mask, which leaves no
      // editable position.
      Mask = Pic.Template.empty() ? std::string(static_cast<std::size_t>(Width), 'X') : Pic.Template;
      break;
    }
    case ValueType::Numeric: {
      Type_ = Kind::Numeric;
      OriginalDecimals = V.Decimals;
      if (!Pic.Template.empty()) {
        Mask = Pic.Template;
        const std::size_t Dot = Mask.find('.');
        if (Dot != std::string::npos) {
          Point = static_cast<int>(Dot);
          // Separators are not counted. "999,999.99" gives Point 7 and Decimals 2.
          for (std::size_t I = Dot + 1; I < Mask.size(); ++I) Decimals += IsTemplateCharacter(Mask[I]) ? 1 : 0;
        }
        RoundToDecimals = true;
      } else {
        // A negative Get.Decimals means none were given, and the value's own are used.
        Decimals = Get.Decimals >= 0 ? Get.Decimals : std::max(V.Decimals, 0);
        RoundToDecimals = Get.Decimals >= 0 || V.Decimals > 0;
        // With no width given, there are ten whole places, plus the point and the decimals: 2
        // decimals make a width of 13 and put the point at position 10.
        const int Width = Get.Width > 0 ? Get.Width : (Decimals > 0 ? 11 + Decimals : 10);
        if (Decimals > 0 && Width > Decimals + 1) {
          Point = Width - Decimals - 1;
          Mask = std::string(static_cast<std::size_t>(Point), '9') + "." +
                 std::string(static_cast<std::size_t>(Decimals), '9');
        } else {
          // At least one whole place must stand before the point. Width 3 with 2 decimals has no
          // room for it, so the mask becomes "999" with no fixed point.
          Decimals = 0;
          Mask = std::string(static_cast<std::size_t>(std::max(Width, 1)), '9');
        }
      }
      break;
    }
    case ValueType::Logical:
      Type_ = Kind::Logical;
      // A logical has one position whatever its template; only exactly "Y" selects Y/N, and the
      // rest show T/F.
      Mask = Pic.Template == "Y" ? "Y" : "L";
      break;
    case ValueType::Date:
      Type_ = Kind::Date;
      Mask = values::DateTemplate();
      break;
  }
  Text = Layout(V);
  Kept = Text;
  const int Positions = Size(Mask);
  const int Visible = std::clamp(VisibleCells, 0, Positions);
  // A scrolling GET may be edited to its end, since the view moves over it: @S10 on 40 characters
  // with 6 cells visible gives ActiveEnd 40 and ViewWidth 6. With no cell visible, nothing is
  // editable.
  if (Type_ == Kind::Character && Pic.ScrollWidth > 0 && Pic.ScrollWidth < Positions) {
    ActiveEnd = Positions;
    ViewWidth = std::min(Pic.ScrollWidth, Visible);
    if (ViewWidth == 0) ActiveEnd = 0;
  } else {
    // Without scrolling the cursor can't reach positions past the window's edge, but their text
    // stays in Text and still goes into the result.
    ActiveEnd = Visible;
    ViewWidth = Visible;
  }
  Home();
}

// The positions' text for a value: a character value into the template (a
// literal in place of the value's character unless @R), a number
// right-aligned, a logical as T/F or Y/N, a date in the date style.
std::string GetEdit::Layout(const values::Value& V) const {
  switch (Type_) {
    case Kind::Character: {
      std::string Out(Mask.size(), ' ');
      std::size_t Next = 0;
      for (std::size_t I = 0; I < Mask.size(); ++I) {
        if (!IsTemplateCharacter(Mask[I]) && !Pic.Template.empty()) {
          Out[I] = Mask[I];
          // The template "999-9999" shows "555-1234" by putting its dash over the value's own.
          // Under @R the value is "5551234" and no character is skipped at the dash.
          if (!Pic.Raw) ++Next;
          continue;
        }
        if (Next < V.Text.size()) Out[I] = V.Text[Next];
        ++Next;
      }
      return Out;
    }
    case Kind::Numeric: return NumberInTemplate(V.Number, Mask);
    case Kind::Logical: return Mask == "Y" ? (V.Logical ? "Y" : "N") : (V.Logical ? "T" : "F");
    case Kind::Date: return values::DateText(V.Day);
  }
  return std::string(Mask.size(), ' ');
}

// Position must lie within Mask; IsEditable tests the range before it asks.
bool GetEdit::IsLiteral(int Position) const {
  const char M = Mask[static_cast<std::size_t>(Position)];
  if (Type_ == Kind::Character) return !Pic.Template.empty() && !IsTemplateCharacter(M);
  return !IsTemplateCharacter(M);
}

// Any number may be passed, also -1 or one past the end: the range is tested first, and Segment
// relies on that to stop.
bool GetEdit::IsEditable(int Position) const { return Position >= 0 && Position < ActiveEnd && !IsLiteral(Position); }

int GetEdit::NextFrom(int Position) const {
  for (int P = Position + 1; P < ActiveEnd; ++P)
    if (IsEditable(P)) return P;
  return -1;
}

// A Position past ActiveEnd is brought back to it, so the search never starts among hidden
// positions.
int GetEdit::PreviousFrom(int Position) const {
  for (int P = std::min(Position, ActiveEnd) - 1; P >= 0; --P)
    if (IsEditable(P)) return P;
  return -1;
}

// Starting one before position 0 makes that position itself a candidate; Last does the same from
// the other end.
int GetEdit::First() const { return NextFrom(-1); }
int GetEdit::Last() const { return PreviousFrom(ActiveEnd); }
bool GetEdit::Editable() const { return First() >= 0; }

// Clearing TypedSinceEntry makes the next digit typed into a number replace it whole. With nothing
// editable the cursor rests on 0.
void GetEdit::Home() {
  Cursor = std::max(First(), 0);
  PastEnd = false;
  TypedSinceEntry = false;
  ViewOffset = 0;
  KeepCursorInView();
}

// Only the ends are limited, so the cursor may come to stand on a literal between two editable
// positions, where Type refuses.
void GetEdit::MoveTo(int Position) {
  Cursor = std::clamp(Position, std::max(First(), 0), std::max(Last(), 0));
  KeepCursorInView();
}

// Scrolls no further than needed: with a ViewWidth of 5 and offset 0, a cursor at 7 moves the
// offset to 3, showing positions 3 to 7.
void GetEdit::KeepCursorInView() {
  if (ViewWidth <= 0) return;
  if (Cursor < ViewOffset) ViewOffset = Cursor;
  if (Cursor >= ViewOffset + ViewWidth) ViewOffset = Cursor - ViewWidth + 1;
}

std::string GetEdit::Display() const {
  // The start is held to the text's length because substr throws beyond it. The padding keeps the
  // result exactly ViewWidth cells, so drawing it covers what stood there.
  std::string Shown =
      Text.substr(static_cast<std::size_t>(std::min(ViewOffset, Size(Text))), static_cast<std::size_t>(ViewWidth));
  Shown.resize(static_cast<std::size_t>(ViewWidth), ' ');
  return Shown;
}

int GetEdit::CursorCell() const { return std::clamp(Cursor - ViewOffset, 0, std::max(ViewWidth - 1, 0)); }

// Gives the character to store, which may differ from the one typed. Picture functions such as @!
// and @A apply to character GETs only, as the other kinds return before them.
char GetEdit::Accepts(int Position, char Typed) const {
  const char M = Mask[static_cast<std::size_t>(Position)];
  const bool Sign = Typed == '-' || Typed == '+';
  char C = 0;
  switch (Type_) {
    case Kind::Numeric:
      // A template character of a number takes digits and a sign; a point
      // too where no place is fixed for it. "#" also takes a blank.
      if (IsDigit(Typed) || Sign || (Typed == '.' && !HasFixedPoint()) || (M == '#' && Typed == ' ')) C = Typed;
      return C;
    case Kind::Logical: {
      const char U = Upper(Typed);
      if (M == 'Y') return U == 'Y' || U == 'N' ? U : 0;
      // Y and N are understood too but stored as T and F, so "y" shows as T.
      if (U == 'T' || U == 'Y') return 'T';
      if (U == 'F' || U == 'N') return 'F';
      return 0;
    }
    case Kind::Date: return IsDigit(Typed) ? Typed : 0;
    case Kind::Character: break;
  }
  switch (M) {
    case 'X': C = Typed; break;
    case '9': C = IsDigit(Typed) ? Typed : 0; break;
    case '#': C = IsDigit(Typed) || Typed == ' ' || Sign || Typed == '.' ? Typed : 0; break;
    case 'A': C = IsLetter(Typed) ? Typed : 0; break;
    case 'N': C = IsLetter(Typed) || IsDigit(Typed) ? Typed : 0; break;
    // In a character GET this place keeps the letter typed, upper-cased; Y does not turn into T
    // here.
    case 'L': {
      const char U = Upper(Typed);
      C = U == 'T' || U == 'F' || U == 'Y' || U == 'N' ? U : 0;
      break;
    }
    case 'Y': {
      const char U = Upper(Typed);
      C = U == 'Y' || U == 'N' ? U : 0;
      break;
    }
    case '!': C = Upper(Typed); break;
    default: C = Typed; break;
  }
  // Under @A a typed blank is refused too. Blanks that arise from deleting or moving go through
  // Fits, which lets them pass.
  if (C == 0 || (Pic.Letters && !IsLetter(C))) return 0;
  return Pic.Upper ? Upper(C) : C;
}

// Position should be editable itself. In "999-9999", position 5 gives the run 4 to 7, so an edit
// there leaves the first three digits alone.
void GetEdit::Segment(int Position, int& Begin, int& End) const {
  Begin = Position;
  while (IsEditable(Begin - 1)) --Begin;
  End = Position;
  while (IsEditable(End + 1)) ++End;
}

// Characters after Position move one place left within their run; a blank
// opens at its end. Refused when a character would land where its template
// does not take it.
bool GetEdit::DeleteAt(int Position) {
  if (!IsEditable(Position)) return false;
  int Begin, End;
  Segment(Position, Begin, End);
  // The moves are made on a copy, so a refusal halfway leaves Text as it was. With the mask "A9"
  // and the text "B7", deleting the B is refused because 7 can't stand on the A.
  std::string New = Text;
  for (int P = Position; P < End; ++P) {
    const char C = Text[static_cast<std::size_t>(P + 1)];
    if (!Fits(P, C)) return false;
    // Accepts may change the character for its new place, for instance to upper case under "!". A
    // blank is kept directly, as many places would refuse it.
    New[static_cast<std::size_t>(P)] = C == ' ' ? ' ' : Accepts(P, C);
  }
  New[static_cast<std::size_t>(End)] = ' ';
  Text = New;
  return true;
}

// Characters from Position move one place right within their run, the last
// one dropping off.
bool GetEdit::InsertAt(int Position, char C) {
  // Type has already checked that Position is editable and that C is what it accepts. The
  // characters moved are tested here, and as in DeleteAt a refusal leaves Text alone.
  int Begin, End;
  Segment(Position, Begin, End);
  std::string New = Text;
  for (int P = End; P > Position; --P) {
    const char Moved = Text[static_cast<std::size_t>(P - 1)];
    if (!Fits(P, Moved)) return false;
    New[static_cast<std::size_t>(P)] = Moved == ' ' ? ' ' : Accepts(P, Moved);
  }
  New[static_cast<std::size_t>(Position)] = C;
  Text = New;
  return true;
}

// "." in a number with a fixed point: the whole part typed so far is set
// right-aligned before the point and the cursor goes to the decimals.
GetEdit::KeyOutcome GetEdit::JumpToDecimals() {
  // With the mask "999999.99", typing 12 and then a point gives "    12.00" with the cursor on the
  // first decimal.
  std::string Whole;
  std::vector<int> Places;
  for (int P = 0; P < Point; ++P) {
    if (IsLiteral(P)) continue;
    Places.push_back(P);
    // Blanks are dropped, so gaps between digits close up, as they do in NumberOf.
    if (Text[static_cast<std::size_t>(P)] != ' ') Whole += Text[static_cast<std::size_t>(P)];
  }
  if (Whole.size() > Places.size()) return KeyOutcome::Refused;
  for (int P : Places) Text[static_cast<std::size_t>(P)] = ' ';
  for (std::size_t I = 0; I < Whole.size(); ++I)
    Text[static_cast<std::size_t>(Places[Places.size() - Whole.size() + I])] = Whole[I];
  // The decimals start as zeros, so leaving the GET right after the point gives a whole number.
  for (int P = Point + 1; P < Size(Mask); ++P)
    if (!IsLiteral(P)) Text[static_cast<std::size_t>(P)] = '0';
  // Without this, a mask such as ".99", whose first place is a decimal, would be blanked by the
  // next digit.
  TypedSinceEntry = true;
  const int Next = NextFrom(Point);
  // If the window's edge hides all the decimals, the cursor stays where it is.
  if (Next >= 0) Cursor = Next;
  KeepCursorInView();
  return KeyOutcome::Handled;
}

GetEdit::KeyOutcome GetEdit::Type(char Typed, bool Inserting) {
  // The last place was typed and the GET kept (SET CONFIRM ON): nothing more
  // goes in, so that a fast typist's next field never lands in this one.
  if (PastEnd) return KeyOutcome::Refused;
  // This must come before Accepts, which refuses a point in a number that has a fixed one.
  if (Type_ == Kind::Numeric && Typed == '.' && HasFixedPoint()) return JumpToDecimals();
  const char C = Accepts(Cursor, Typed);
  if (C == 0 || !IsEditable(Cursor)) return KeyOutcome::Refused;
  // A number typed from its first place replaces the one shown, rather
  // than mixing new digits into the old.
  if (Type_ == Kind::Numeric && !TypedSinceEntry && Cursor == First())
    for (int P = 0; P < Size(Mask); ++P)
      if (!IsLiteral(P)) Text[static_cast<std::size_t>(P)] = ' ';
  TypedSinceEntry = true;
  // Insert mode has effect in character GETs only; numbers, dates and logicals are typed over.
  if (Inserting && Type_ == Kind::Character) {
    if (!InsertAt(Cursor, C)) return KeyOutcome::Refused;
  } else {
    Text[static_cast<std::size_t>(Cursor)] = C;
  }
  const int Next = NextFrom(Cursor);
  if (Next < 0) {
    // The cursor stays on the last place, where EditKey's Backspace expects it.
    PastEnd = true;
    return KeyOutcome::Filled;
  }
  Cursor = Next;
  KeepCursorInView();
  return KeyOutcome::Handled;
}

// A separator of a number shows only with a digit to its left.
void GetEdit::ShowSeparators() {
  // Blanking skips literals, so a comma would otherwise stay behind after its digits are gone. In
  // "999,999" the text "    123" shows no comma, while a digit in one of the first three places
  // brings it back.
  if (Type_ != Kind::Numeric) return;
  bool Digit = false;
  for (int P = 0; P < Size(Mask); ++P) {
    const char M = Mask[static_cast<std::size_t>(P)];
    char& C = Text[static_cast<std::size_t>(P)];
    if (M == ',')
      C = Digit ? ',' : ' ';
    else if (!IsLiteral(P) && IsDigit(C))
      Digit = true;
  }
}

GetEdit::KeyOutcome GetEdit::Key(int Code, bool Inserting) {
  const KeyOutcome Outcome = EditKey(Code, Inserting);
  ShowSeparators();
  return Outcome;
}

GetEdit::KeyOutcome GetEdit::EditKey(int Code, bool Inserting) {
  using namespace console;
  // Also keeps the code below from working on a mask without a usable position.
  if (!Editable()) return KeyOutcome::Ignored;
  const bool Fixed = Type_ == Kind::Logical;  // one place, always T or F
  // Past the end, the cursor still stands on the last place: Backspace
  // takes back what was typed there, and any key but a typed one comes back
  // into the GET.
  const bool WasPastEnd = PastEnd;
  // A text key leaves PastEnd set, so that Type can refuse it.
  if (!IsTextKey(Code)) PastEnd = false;
  int Target = -2;
  switch (Code) {
    case KeyLeft: Target = PreviousFrom(Cursor); break;
    case KeyRight: Target = NextFrom(Cursor); break;
    case KeyHome: Target = First(); break;
    case KeyEnd: Target = Last(); break;
    case KeyBackspace: {
      if (WasPastEnd && !Fixed) {
        if (!DeleteAt(Cursor)) return KeyOutcome::Refused;
        TypedSinceEntry = true;
        return KeyOutcome::Handled;
      }
      const int Before = PreviousFrom(Cursor);
      // At the first place there is nothing to take back, and this counts as handled, so no
      // refusal is reported.
      if (Before < 0 || Fixed) return KeyOutcome::Handled;
      // The place before may lie across a literal. In "999-9999" with the cursor on position 4,
      // position 2 is blanked and the digits after the dash do not move.
      if (!DeleteAt(Before)) return KeyOutcome::Refused;
      Cursor = Before;
      // A number changed by deleting is being edited, so the next digit must not blank it.
      TypedSinceEntry = true;
      KeepCursorInView();
      return KeyOutcome::Handled;
    }
    case KeyDel:
      if (Fixed) return KeyOutcome::Handled;
      if (!DeleteAt(Cursor)) return KeyOutcome::Refused;
      TypedSinceEntry = true;
      return KeyOutcome::Handled;
    case KeyCtrlY:
      if (Fixed) return KeyOutcome::Handled;
      // Blanks from the cursor to the end, across literals but not into hidden positions.
      for (int P = Cursor; P < ActiveEnd; ++P)
        if (!IsLiteral(P)) Text[static_cast<std::size_t>(P)] = ' ';
      TypedSinceEntry = true;
      return KeyOutcome::Handled;
    default:
      if (IsTextKey(Code)) return Type(static_cast<char>(Code), Inserting);
      return KeyOutcome::Ignored;
  }
  // With no place to go in that direction Target is -1, and the cursor stays.
  if (Target >= 0) Cursor = Target;
  KeepCursorInView();
  return KeyOutcome::Handled;
}

bool GetEdit::Result(values::Value& Out) const {
  using values::Value;
  switch (Type_) {
    case Kind::Character: {
      if (!Pic.Raw || Pic.Template.empty()) {
        // Literals are part of the stored value here; only @R with a template leaves them out.
        Out = Value::Character(Text);
        return true;
      }
      std::string Stored;
      for (int P = 0; P < Size(Mask); ++P)
        if (!IsLiteral(P)) Stored += Text[static_cast<std::size_t>(P)];
      Out = Value::Character(Stored);
      return true;
    }
    case Kind::Numeric: {
      std::string Number;
      // The fixed point is a literal but must be kept, or "12.50" would read as 1250. Other
      // literals, such as commas, are left out.
      for (int P = 0; P < Size(Mask); ++P)
        if (!IsLiteral(P) || P == Point) Number += P == Point ? '.' : Text[static_cast<std::size_t>(P)];
      double N = NumberOf(Number);
      int Shown = OriginalDecimals;
      if (RoundToDecimals && Decimals <= 15) {
        N = values::RoundedToPlaces(N, Decimals);
        // With no decimal places in the mask, the value keeps the decimals it came with.
        Shown = Decimals > 0 ? Decimals : OriginalDecimals;
      } else if (Number.find('.') != std::string::npos && std::floor(N) != N) {
        // A point typed freely sets the decimals shown: "2.75" gives 2. A whole result such as
        // "3.0" keeps the original count.
        const std::size_t Dot = Number.find('.');
        int Places = 0;
        for (std::size_t I = Dot + 1; I < Number.size() && IsDigit(Number[I]); ++I) ++Places;
        Shown = Places;
      }
      if (N == 0) N = 0;  // no negative zero
      Out = Value::Numeric(N, Shown);
      return true;
    }
    case Kind::Logical: Out = Value::Boolean(Text == "T" || Text == "Y"); return true;
    case Kind::Date: {
      const std::int32_t Day = EnteredDate(Text);
      // A blank date gives 0 and is accepted; only -1, a date that does not exist, is refused,
      // before Out is touched.
      if (Day < 0) return false;
      Out = Value::Date(Day);
      return true;
    }
  }
  return false;
}

void GetEdit::Commit(const values::Value& Value) {
  // Numbers are typed from the left, so they need laying out again; character and logical text
  // already stands as it should.
  if (Type_ == Kind::Numeric || Type_ == Kind::Date) Text = Layout(Value);
  Kept = Text;
  Home();
}

void GetEdit::Revert() {
  Text = Kept;
  Home();
}

}  // namespace runner
