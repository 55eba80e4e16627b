/*
 * Reads picture text into function flags and a template, and lays values out by them. ParsePicture
 * splits an "@" function list from the template after the first blank, and IsTemplateCharacter
 * tells the places that take a value's characters from literals. FormatSay chooses the layout by
 * the value's type; NumberInTemplate, which it uses for numbers, also serves the GET editor.
 * EnteredDate goes the other way, from typed text to a day number.
 */
#include "runner/picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "language/value_text.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace runner {

namespace {

char Upper(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }

}  // namespace

// The template's places set the decimals, and the digits are then dealt out from the point in both
// directions: 1234.5 in "999,999.99" becomes "1234.50" and then "  1,234.50".
std::string NumberInTemplate(double Number, const std::string& Template) {
  const std::size_t Point = Template.find('.');
  int IntegerPlaces = 0, Decimals = 0;
  for (std::size_t I = 0; I < Template.size(); ++I) {
    if (!IsTemplateCharacter(Template[I])) continue;
    (Point != std::string::npos && I > Point ? Decimals : IntegerPlaces) += 1;
  }
  const std::string Digits = values::FormatNumber(Number, 0, Decimals);
  const std::size_t DigitPoint = Digits.find('.');
  std::string Whole = Digits.substr(0, DigitPoint);
  const std::string Fraction = DigitPoint == std::string::npos ? "" : Digits.substr(DigitPoint + 1);
  // A template like ".99" has no whole place, so the zero of 0.50 is dropped rather than counted
  // as overflow.
  if (Whole == "0" && IntegerPlaces == 0) Whole.clear();
  std::string Out(Template.size(), ' ');
  // A number that does not fit shows stars in place of wrong digits: 12345 in "9,999" gives
  // "*,***". A minus sign needs a place too, so -1234 overflows "9999".
  if (!std::isfinite(Number) || static_cast<int>(Whole.size()) > IntegerPlaces) {
    for (std::size_t I = 0; I < Template.size(); ++I) Out[I] = IsTemplateCharacter(Template[I]) ? '*' : Template[I];
    return Out;
  }
  // Right to left through the whole part, left to right through the decimals.
  int Next = static_cast<int>(Whole.size()) - 1;
  const std::size_t WholeEnd = Point == std::string::npos ? Template.size() : Point;
  for (std::size_t I = WholeEnd; I-- > 0;) {
    const char T = Template[I];
    if (IsTemplateCharacter(T)) {
      if (Next >= 0) Out[I] = Whole[static_cast<std::size_t>(Next--)];
    } else if (T == ',') {
      // A comma shows only while characters remain for its left side: 123 in "9,999" gives "
      // 123".
      Out[I] = Next >= 0 ? ',' : ' ';
    } else {
      Out[I] = T;
    }
  }
  if (Point != std::string::npos) {
    Out[Point] = '.';
    std::size_t Taken = 0;
    for (std::size_t I = Point + 1; I < Template.size(); ++I) {
      if (IsTemplateCharacter(Template[I]))
        Out[I] = Taken < Fraction.size() ? Fraction[Taken++] : '0';
      else
        Out[I] = Template[I];
    }
  }
  return Out;
}

namespace {

// A character value laid into a template: each template character shows the
// value's next character; a literal shows itself and, unless @R, stands in
// for the value's character at its place.
std::string TextInTemplate(const std::string& Text, const Picture& P) {
  std::string Out;
  std::size_t Next = 0;
  for (char T : P.Template) {
    if (IsTemplateCharacter(T)) {
      // A short value is filled up with blanks and a long one cut, so the result is as long as the
      // template.
      char C = Next < Text.size() ? Text[Next] : ' ';
      ++Next;
      if (T == '!' || P.Upper) C = Upper(C);
      Out += C;
    } else {
      Out += T;
      if (!P.Raw) ++Next;
    }
  }
  return Out;
}

}  // namespace

namespace {

// Template letters are taken in either case: a picture typed in small
// letters ("!xxxxxxxxx") would otherwise show and store its x's as literals
// in place of what the user types.
std::string TemplateOf(std::string Text) {
  for (char& C : Text)
    if (std::string_view("xanly").find(C) != std::string_view::npos) C = Upper(C);
  return Text;
}

}  // namespace

Picture ParsePicture(const std::string& Text) {
  Picture P;
  // Without a leading "@" the whole text is the template, blanks included.
  if (Text.empty() || Text[0] != '@') {
    P.Template = TemplateOf(Text);
    return P;
  }
  const std::size_t Blank = Text.find(' ');
  // "@S10! XXXX" gives the functions "S10!" and the template "XXXX". With no blank, as in "@!",
  // the template stays empty.
  const std::string Functions = Text.substr(1, Blank == std::string::npos ? std::string::npos : Blank - 1);
  for (std::size_t I = 0; I < Functions.size(); ++I) {
    switch (Upper(Functions[I])) {
      case '!': P.Upper = true; break;
      case 'A': P.Letters = true; break;
      case 'R': P.Raw = true; break;
      case 'S': {
        int Width = 0;
        // The limit on Width keeps a long row of digits from overflowing the int. S without digits
        // gives 0, which GetEdit treats as no scrolling.
        while (I + 1 < Functions.size() && std::isdigit(static_cast<unsigned char>(Functions[I + 1])) && Width < 1000)
          Width = Width * 10 + (Functions[++I] - '0');
        P.ScrollWidth = Width;
        break;
      }
      default: break;  // other functions are accepted and have no effect here
    }
  }
  if (Blank != std::string::npos) P.Template = TemplateOf(Text.substr(Blank + 1));
  return P;
}

bool IsTemplateCharacter(char C) {
  switch (C) {
    case 'X':
    case '9':
    case '#':
    case 'A':
    case 'N':
    case 'L':
    case 'Y':
    case '!': return true;
    default: return false;
  }
}

std::string FormatSay(const values::Value& Value, const std::string& PictureText) {
  using values::ValueType;
  const Picture P = ParsePicture(PictureText);
  switch (Value.Type) {
    case ValueType::Character: {
      if (!P.Template.empty()) return TextInTemplate(Value.Text, P);
      if (!P.Upper) return Value.Text;
      std::string Out = Value.Text;
      for (char& C : Out) C = Upper(C);
      return Out;
    }
    case ValueType::Numeric:
      if (!P.Template.empty()) return NumberInTemplate(Value.Number, P.Template);
      // A field's number keeps to the field's slot.
      if (Value.Width > 0) return values::FormatNumber(Value.Number, Value.Width, std::max(Value.Decimals, 0));
      return language::NumberText(Value);
    case ValueType::Logical:
      if (P.Template == "Y") return Value.Logical ? "Y" : "N";
      // With a template or a field width the logical takes one cell; the form with points is for a
      // bare value.
      if (!P.Template.empty() || Value.Width > 0) return Value.Logical ? "T" : "F";
      return Value.Logical ? ".T." : ".F.";
    case ValueType::Date: return values::DateText(Value.Day);
  }
  return Value.Text;
}

std::int32_t EnteredDate(const std::string& Text) {
  // An untouched date still holds its separators, so text made only of these and blanks is the
  // empty date, 0, and not the -1 of a date that does not exist.
  const std::string Blank = {' ', values::CurrentDateStyle().Separator};
  if (Text.find_first_not_of(Blank) == std::string::npos) return 0;
  const std::int32_t Day = values::DateFromText(Text);
  return Day > 0 ? Day : -1;
}

}  // namespace runner
