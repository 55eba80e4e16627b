/*
 * Cuts a line of source text into tokens, from left to right, for a parser to walk by index.
 * ReadTokens chooses the kind of a token by its first byte and looks ahead only where a point
 * could belong to a number or to a dotted word. Whatever no other branch claims becomes an
 * operator token, so an unclosed string is the only error raised here. Names keep their spelling;
 * NameKey and IsKeyword deal with case.
 */
#include "language/lexer.h"

#include <cstring>

#include "language/errors.h"
#include "platform/letter_case.h"

namespace language {

namespace {

// Bytes from 0x80 on count as letters, so names may hold letters outside ASCII.
bool IsNameStart(unsigned char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C >= 0x80; }
bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
bool IsNamePart(unsigned char C) { return IsNameStart(C) || IsDigit(C); }

// The dotted words: .T. and the others, upper-cased without their dots.
const char* const DottedWords[] = {"T", "F", "Y", "N", "AND", "OR", "NOT"};

// The dotted word at Line[At] ('.'), or an empty string.
std::string DottedWordAt(const std::string& Line, size_t At) {
  // The word needs its closing point and no underscore. ".and." gives "AND", while ".5" and ".X."
  // give an empty string.
  size_t End = At + 1;
  while (End < Line.size() && IsNameStart(static_cast<unsigned char>(Line[End])) && Line[End] != '_') ++End;
  if (End == At + 1 || End >= Line.size() || Line[End] != '.') return "";
  const std::string Word = platform::UpperCaseLetters(Line.substr(At + 1, End - At - 1));
  for (const char* Known : DottedWords)
    if (Word == Known) return Word;
  return "";
}

}  // namespace

std::string NameKey(const std::string& Name) { return platform::UpperCaseLetters(Name); }

// Accepts the whole keyword or its first four or more letters, in any case: "repl" matches
// "REPLACE", "rep" does not. Keyword itself must be in upper case.
bool IsKeyword(const std::string& Word, const char* Keyword) {
  const size_t Length = std::strlen(Keyword);
  if (Word.size() > Length || Word.empty()) return false;
  if (Word.size() < Length && Word.size() < 4) return false;
  for (size_t I = 0; I < Word.size(); ++I) {
    const auto C = static_cast<unsigned char>(Word[I]);
    const unsigned char Upper = (C >= 'a' && C <= 'z') ? static_cast<unsigned char>(C - 32) : C;
    if (Upper != static_cast<unsigned char>(Keyword[I])) return false;
  }
  return true;
}

// Without Problem an unclosed string throws. With it the message is stored there, and the tokens
// before that string are returned, still closed by an End token.
std::vector<Token> ReadTokens(const std::string& Line, std::string* Problem) {
  std::vector<Token> Tokens;
  size_t At = 0;
  while (At < Line.size()) {
    const auto C = static_cast<unsigned char>(Line[At]);
    if (C == ' ' || C == '\t') {
      ++At;
      continue;
    }
    Token T;
    T.Start = At;
    if (IsNameStart(C)) {
      size_t End = At;
      while (End < Line.size() && IsNamePart(static_cast<unsigned char>(Line[End]))) ++End;
      T.Kind = TokenKind::Name;
      T.Text = Line.substr(At, End - At);
      At = End;
    } else if (IsDigit(C) || (C == '.' && At + 1 < Line.size() && IsDigit(static_cast<unsigned char>(Line[At + 1])))) {
      size_t End = At;
      while (End < Line.size() && IsDigit(static_cast<unsigned char>(Line[End]))) ++End;
      // The point after the digits may open a dotted word instead: "1.AND.2" is 1, .AND. and 2,
      // not "1." and a name.
      if (End < Line.size() && Line[End] == '.' && DottedWordAt(Line, End).empty()) {
        ++End;
        while (End < Line.size() && IsDigit(static_cast<unsigned char>(Line[End]))) ++End;
      }
      T.Kind = TokenKind::Number;
      T.Text = Line.substr(At, End - At);
      At = End;
    } else if (C == '"' || C == '\'' || C == '[') {
      const char Close = C == '[' ? ']' : static_cast<char>(C);
      const size_t End = Line.find(Close, At + 1);
      if (End == std::string::npos) {
        const std::string Missing = std::string("closing ") + Close + " of the string missing";
        if (!Problem) throw LanguageError(Missing);
        *Problem = Missing;
        break;
      }
      T.Kind = TokenKind::String;
      T.Text = Line.substr(At + 1, End - At - 1);
      At = End + 1;
    } else if (C == '.' && !DottedWordAt(Line, At).empty()) {
      T.Kind = TokenKind::Dotted;
      T.Text = DottedWordAt(Line, At);
      T.Op = OperatorSpelled("." + T.Text + ".");
      At += T.Text.size() + 2;
    } else {
      T.Kind = TokenKind::Operator;
      static const char* const TwoCharacter[] = {"**", "<>", "<=", ">=", "->", "??"};
      T.Text = std::string(1, static_cast<char>(C));
      // At the last byte compare sees one character only, so no pair can match past the end.
      for (const char* Pair : TwoCharacter)
        if (Line.compare(At, 2, Pair) == 0) T.Text = Pair;
      T.Op = OperatorSpelled(T.Text);
      At += T.Text.size();
    }
    T.Stop = At;
    Tokens.push_back(std::move(T));
  }
  // The End token lets a parser look at the current token without checking for the end of the
  // vector.
  Token EndToken;
  EndToken.Start = EndToken.Stop = Line.size();
  Tokens.push_back(EndToken);
  return Tokens;
}

}  // namespace language
