// The tokens of one command line. Blanks and tabs separate tokens and are
// otherwise dropped; every token keeps where it stands in the line, so that
// a command can also take a stretch of the raw text (a file name, a colour).
#pragma once

#include <string>
#include <vector>

#include "language/operators.h"

namespace language {

enum class TokenKind {
  Name,      // letters, digits and _ (bytes of code page 437 letters too), not starting with a digit
  Number,    // 12, 2.4, .5
  String,    // "...", '...' or [...]; Text is what stands between the delimiters
  Dotted,    // .T. .F. .Y. .N. .AND. .OR. .NOT.; Text upper-cased, without the dots
  Operator,  // + - * / ** ^ = <> # < > <= >= $ ( ) , -> & ? ?? @ ; and any other single character
  End,
};

struct Token {
  TokenKind Kind = TokenKind::End;
  std::string Text;              // Name: as written; Number: its digits; Operator: its characters
  Operator Op = Operator::None;  // the operator of expressions an Operator or Dotted token spells
  size_t Start = 0;              // offset in the line
  size_t Stop = 0;               // one past the last character
};

// Throws LanguageError for a string without its closing delimiter; with
// Problem, the tokens end there instead and Problem says so, so that the
// first words of a broken line can still be known.
std::vector<Token> ReadTokens(const std::string& Line, std::string* Problem = nullptr);

// Upper-cased name, for comparing names of variables, fields, windows and keywords.
std::string NameKey(const std::string& Name);

// Whether Word (a name as written) is Keyword: the keyword itself, or a
// prefix of it of at least four letters, in any letter case.
bool IsKeyword(const std::string& Word, const char* Keyword);

}  // namespace language
