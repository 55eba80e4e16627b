/*
 * Turns a program's raw lines into one numbered text per command. JoinSourceLines drives the work:
 * the helpers cut blanks and remarks from each line before it looks for a closing ';'. The macro
 * tests stand apart from that path and share one rule for what a name may hold.
 */
#include "language/source_reader.h"

#include "language/lexer.h"

namespace language {

namespace {

std::string WithoutLeadingBlanks(const std::string& S) {
  const size_t Start = S.find_first_not_of(" \t");
  return Start == std::string::npos ? std::string() : S.substr(Start);
}

std::string WithoutTrailingBlanks(const std::string& S) {
  const size_t End = S.find_last_not_of(" \t");
  return End == std::string::npos ? std::string() : S.substr(0, End + 1);
}

bool IsCommentLine(const std::string& Trimmed) {
  if (Trimmed.empty()) return false;
  if (Trimmed[0] == '*') return true;
  // The byte after the word decides: NOTE alone or NOTE X is a comment, NOTES = 1 is a command.
  if (Trimmed.size() >= 4 && NameKey(Trimmed.substr(0, 4)) == "NOTE")
    return Trimmed.size() == 4 || Trimmed[4] == ' ' || Trimmed[4] == '\t';
  return false;
}

}  // namespace

bool IsMacroNameCharacter(unsigned char C, bool First) {
  const bool Letter = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C >= 0x80;
  return Letter || (!First && C >= '0' && C <= '9');
}

bool HoldsMacro(const std::string& Text) {
  for (size_t I = 0; I + 1 < Text.size(); ++I)
    if (Text[I] == '&' && IsMacroNameCharacter(static_cast<unsigned char>(Text[I + 1]), true)) return true;
  return false;
}

std::string WithoutTrailingComment(const std::string& Line) {
  size_t At = 0;
  while (At < Line.size()) {
    const char C = Line[At];
    if (C == '"' || C == '\'' || C == '[') {
      const size_t Close = Line.find(C == '[' ? ']' : C, At + 1);
      // An unclosed string runs to the line's end, so a later && in it stays.
      if (Close == std::string::npos) break;
      At = Close + 1;
      continue;
    }
    if (C == '&' && At + 1 < Line.size() && Line[At + 1] == '&') return Line.substr(0, At);
    ++At;
  }
  return Line;
}

std::vector<SourceLine> JoinSourceLines(const std::vector<std::string>& FileLines) {
  std::vector<SourceLine> Commands;
  for (size_t I = 0; I < FileLines.size(); ++I) {
    const std::string First = WithoutLeadingBlanks(FileLines[I]);
    if (First.empty() || IsCommentLine(First)) continue;
    SourceLine Command;
    Command.Line = static_cast<int>(I + 1);
    // The remark goes before the blanks, so that 'A ; && x' still ends in ';' and goes on.
    std::string Piece = WithoutTrailingBlanks(WithoutTrailingComment(First));
    while (!Piece.empty() && Piece.back() == ';') {
      Piece.pop_back();
      Command.Text += Piece;
      if (I + 1 >= FileLines.size()) {
        // Piece is in Text already; left filled, it would be added twice.
        Piece.clear();
        break;
      }
      ++I;
      // Leading blanks stay here: '? 1;' then '  + 2' gives '? 1  + 2'.
      Piece = WithoutTrailingBlanks(WithoutTrailingComment(FileLines[I]));
    }
    Command.Text += Piece;
    // A line that holds only an && remark is no command.
    if (Command.Text.find_first_not_of(" \t") == std::string::npos) continue;
    Commands.push_back(std::move(Command));
  }
  return Commands;
}

}  // namespace language
