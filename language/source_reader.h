// From the lines of a program file to its commands' text: one command a
// line; a line ending in ';' (after trailing blanks) goes on on the next;
// '*' or NOTE at the start of a line is a comment, and so is '&&' outside a
// string up to the line end; leading blanks are dropped.
#pragma once

#include <string>
#include <vector>

namespace language {

struct SourceLine {
  int Line = 0;      // the number of its first line in the file, from 1
  std::string Text;  // the command, its lines joined, comments dropped
};

// Comment lines and empty lines give no SourceLine.
std::vector<SourceLine> JoinSourceLines(const std::vector<std::string>& FileLines);

// The line without an '&&' comment outside strings.
std::string WithoutTrailingComment(const std::string& Line);

// Macro substitution: each '&name' (optionally ended by '.') for which
// Lookup gives a value is replaced by it; the rest stays as written. The
// result is not looked at again.
template <typename LookupFunction>
std::string SubstituteMacros(const std::string& Text, const LookupFunction& Lookup);

// Whether Text has '&' followed by a name: such a line is read only when it
// runs, after substitution.
bool HoldsMacro(const std::string& Text);

bool IsMacroNameCharacter(unsigned char C, bool First);

template <typename LookupFunction>
std::string SubstituteMacros(const std::string& Text, const LookupFunction& Lookup) {
  std::string Result;
  size_t At = 0;
  while (At < Text.size()) {
    const char C = Text[At];
    if (C == '&' && At + 1 < Text.size() && IsMacroNameCharacter(static_cast<unsigned char>(Text[At + 1]), true)) {
      size_t End = At + 1;
      while (End < Text.size() && IsMacroNameCharacter(static_cast<unsigned char>(Text[End]), false)) ++End;
      if (const auto Found = Lookup(Text.substr(At + 1, End - At - 1))) {
        Result += *Found;
        if (End < Text.size() && Text[End] == '.') ++End;
        At = End;
        continue;
      }
      Result.append(Text, At, End - At);
      At = End;
      continue;
    }
    Result += C;
    ++At;
  }
  return Result;
}

}  // namespace language
