#include "generator/toml_nesting.h"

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

}  // namespace generator
