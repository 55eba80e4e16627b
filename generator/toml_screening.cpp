#include "generator/toml_screening.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/messages.h"
#include "platform/utf8.h"

namespace generator {

namespace {

// The end of the string that starts at At (at its first quote), or the end
// of the text when it is not closed; Line counts the line ends inside it.
size_t SkipString(const std::string& Text, size_t At, int& Line) {
  const char Quote = Text[At];
  const bool Basic = Quote == '"';
  const bool MultiLine = Text.compare(At, 3, std::string(3, Quote)) == 0;
  size_t I = At + (MultiLine ? 3 : 1);
  while (I < Text.size()) {
    const char C = Text[I];
    if (C == '\n') {
      ++Line;
      if (!MultiLine) return I;  // the parser refuses it; the line end is read again
    }
    if (Basic && C == '\\') {
      if (I + 1 < Text.size() && Text[I + 1] == '\n') ++Line;
      I += 2;
      continue;
    }
    if (C == Quote && (!MultiLine || Text.compare(I, 3, std::string(3, Quote)) == 0)) {
      // A multi-line string may end in up to two more quotes of its own.
      size_t End = I + (MultiLine ? 3 : 1);
      while (MultiLine && End < Text.size() && Text[End] == Quote && End < I + 5) ++End;
      return End;
    }
    ++I;
  }
  return I;
}

}  // namespace

int LineNestingDeeperThan(const std::string& Text, int Limit) {
  int Line = 1, Brackets = 0, Dots = 0;
  for (size_t I = 0; I < Text.size();) {
    const char C = Text[I];
    if (C == '"' || C == '\'') {
      const int StartLine = Line;
      I = SkipString(Text, I, Line);
      if (Line != StartLine) Dots = 0;
      continue;
    }
    if (C == '#') {
      while (I < Text.size() && Text[I] != '\n') ++I;
      continue;
    }
    switch (C) {
      case '\n': ++Line, Dots = 0; break;
      case '[':
      case '{': ++Brackets; break;
      case ']':
      case '}':
        if (Brackets > 0) --Brackets;
        Dots = 0;
        break;
      case '=':
      case ',': Dots = 0; break;
      case '.': ++Dots; break;
      default: break;
    }
    if (Brackets + Dots > Limit) return Line;
    ++I;
  }
  return 0;
}

namespace {

bool Blank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

std::string CharacterText(char32_t Character) {
  char Code[16];
  std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Character));
  const std::string Shown = platform::EncodeUtf8(Character);
  return platform::EscapeText(Shown) == Shown ? std::string(Code) + " (" + Shown + ")" : std::string(Code);
}

// Where the parser stands, as far as a quote is concerned: a quote opens a
// string only where a key or a value begins. Anywhere else the parser is
// either reading a bare word (a = 0"..." is one word, up to the next blank,
// comma, bracket or #, and each of its characters is asked whether it is a
// blank) or has stopped at a fault; so what follows such a quote is screened
// as outside a string.
class TextPosition {
 public:
  bool QuoteOpensString() const { return !Bare && Expect != Expecting::After; }
  // A string was read: a key, or a value, after which the parser wants a
  // comma, a closing bracket or the line's end.
  void PassString() {
    if (Expect == Expecting::Value) Expect = Expecting::After;
  }
  // Any other character outside strings and comments.
  void Pass(char C) {
    const bool Blank = C == ' ' || C == '\t' || (C >= '\n' && C <= '\r');
    if (Bare) {
      if (!Blank && C != ']' && C != '}' && C != ',' && C != '#') return;
      Bare = false;
      Expect = Expecting::After;
    }
    switch (C) {
      case '=':
        if (Expect == Expecting::Key) Expect = Expecting::Value;
        break;
      case '[':
        // At a key, outside any bracket, a table's name; else an array.
        Nest += Expect == Expecting::Key && (Nest.empty() || Nest.back() == 'h') ? 'h' : '[';
        if (Nest.back() == '[') Expect = Expecting::Value;
        break;
      case '{':
        Nest += '{';
        Expect = Expecting::Key;
        break;
      case ']':
      case '}':
        if (!Nest.empty()) Nest.pop_back();
        Expect = Expecting::After;
        break;
      case ',':
        if (!Nest.empty()) Expect = Nest.back() == '{' ? Expecting::Key : Expecting::Value;
        break;
      case '\n':
        // Only an array goes on over a line's end.
        if (Nest.empty() || Nest.back() != '[') Nest.clear(), Expect = Expecting::Key;
        break;
      default:
        if (!Blank && C != '#' && Expect == Expecting::Value) Bare = true;
        break;
    }
  }

 private:
  enum class Expecting { Key, Value, After };
  Expecting Expect = Expecting::Key;
  bool Bare = false;
  std::string Nest;  // the brackets open: '[' an array, '{' an inline table, 'h' a table's name
};

std::string ByteText(char C) {
  char Byte[8];
  std::snprintf(Byte, sizeof Byte, "%02X", static_cast<unsigned>(static_cast<unsigned char>(C)));
  return Byte;
}

}  // namespace

bool ScreenTomlText(const std::string& Text, std::string& Screened, int& Line, std::string& What) {
  Screened.clear();
  Screened.reserve(Text.size());
  Line = 1;
  size_t I = 0;
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Screened += Text.substr(0, 3), I = 3;
  TextPosition Position;
  while (I < Text.size()) {
    const char C = Text[I];
    if ((C == '"' || C == '\'') && !Position.QuoteOpensString()) {
      Position.Pass(C);
      Screened += C;
      ++I;
      continue;
    }
    if (C == '"' || C == '\'') Position.PassString();
    const bool MultiLine = (C == '"' || C == '\'') && Text.compare(I, 3, std::string(3, C)) == 0;
    if (C == '"' && MultiLine) {
      // Copied as it is, but for a character past ASCII right after a line-ending backslash.
      Screened += "\"\"\"";
      I += 3;
      while (I < Text.size() && Text.compare(I, 3, "\"\"\"") != 0) {
        if (Text[I] == '\n') ++Line;
        if (Text[I] != '\\') {
          Screened += Text[I++];
          continue;
        }
        Screened += Text[I++];
        if (I < Text.size() && static_cast<unsigned char>(Text[I]) >= 0x80) {
          // The parser asks whether it is a blank, to tell a line-ending
          // backslash: no escape is made of it, so it is a problem here.
          const platform::Utf8Character Read = platform::DecodeUtf8(std::string_view(Text).substr(I));
          What = Read.Result == platform::Utf8Character::Outcome::Complete
                     ? "the character " + CharacterText(Read.Character) + " follows a backslash, which escapes no such character"
                     : "byte " + ByteText(Text[I]) + " is not UTF-8";
          return false;
        }
        if (I < Text.size() && !Blank(Text[I])) {
          Screened += Text[I++];  // an escape of one character; \u and \U go on as text
          continue;
        }
        while (I < Text.size() && Blank(Text[I])) {
          if (Text[I] == '\n') ++Line;
          Screened += Text[I++];
        }
        const platform::Utf8Character Next = platform::DecodeUtf8(std::string_view(Text).substr(I));
        if (I < Text.size() && static_cast<unsigned char>(Text[I]) >= 0x80 &&
            Next.Result == platform::Utf8Character::Outcome::Complete) {
          char Escape[16];
          if (Next.Character > 0xffff)
            std::snprintf(Escape, sizeof Escape, "\\U%08X", static_cast<unsigned>(Next.Character));
          else
            std::snprintf(Escape, sizeof Escape, "\\u%04X", static_cast<unsigned>(Next.Character));
          Screened += Escape;
          I += Next.Length;
        }
      }
      // The closing quotes, with up to two more of the string's own.
      size_t End = std::min(I + 3, Text.size());
      while (End < Text.size() && Text[End] == '"' && End < I + 5) ++End;
      Screened.append(Text, I, End - I);
      I = End;
      continue;
    }
    if (C == '"' || C == '\'') {
      // Any other string, copied whole; its line ends are counted.
      const size_t End = SkipString(Text, I, Line);
      Screened.append(Text, I, End - I);
      I = End;
      continue;
    }
    if (C == '#') {
      Position.Pass(C);
      const size_t End = std::min(Text.find('\n', I), Text.size());
      Screened.append(Text, I, End - I);
      I = End;
      continue;
    }
    if (static_cast<unsigned char>(C) >= 0x80) {
      const platform::Utf8Character Read = platform::DecodeUtf8(std::string_view(Text).substr(I));
      if (Read.Result == platform::Utf8Character::Outcome::Complete) {
        What =
            "the character " + CharacterText(Read.Character) + " stands outside a string; TOML takes it only in quotes";
      } else {
        What = "byte " + ByteText(C) + " is not UTF-8";
      }
      return false;
    }
    if (C == '\n') ++Line;
    Position.Pass(C);
    Screened += C;
    ++I;
  }
  return true;
}

}  // namespace generator
