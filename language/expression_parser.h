// Reading expressions from the tokens of a line.
#pragma once

#include <string>
#include <vector>

#include "language/expression.h"
#include "language/lexer.h"

namespace language {

// Reads one expression from Tokens[At] on and leaves At on the first token
// after it. Throws LanguageError saying what was expected.
class ExpressionParser {
 public:
  ExpressionParser(const std::vector<Token>& LineTokens, size_t& Position) : Tokens(LineTokens), At(Position) {}
  ExpressionPtr ParseExpression();

 private:
  ExpressionPtr ParseTighterThan(int Level);
  ExpressionPtr ParsePrimary();
  ExpressionPtr ParseCall(const std::string& Name);
  const Token& Current() const { return Tokens[At]; }
  bool AtOperator(const char* Text) const;
  void EnterLevel();
  void LeaveLevel() { --Depth; }

  const std::vector<Token>& Tokens;
  size_t& At;
  int Depth = 0;
};

// The whole of Text as one expression; anything after it is an error.
ExpressionPtr ParseExpressionText(const std::string& Text);

// How a token is named in a message: "end of line", "BEST", "\"X\"".
std::string DescribeToken(const Token& T);

}  // namespace language
