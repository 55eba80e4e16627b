// The operators of expressions, as the lexer reads them, the tree holds them
// and messages and headings write them back.
#pragma once

#include <string_view>

namespace language {

enum class Operator {
  None,  // a token that is no operator of expressions: ( ) , -> @ ...
  Plus,
  Minus,
  Times,
  Divide,
  Power,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessOrEqual,
  GreaterOrEqual,
  Contains,
  Not,
  And,
  Or,
};

// The operator a token spells: an operator's characters ("#" is <>, "^" is
// **) or a dotted word with its dots (".AND."), upper-cased; else None.
Operator OperatorSpelled(std::string_view Spelling);

// How it is written back: "+", "**", "<>", ".AND.", ".NOT.".
const char* OperatorText(Operator Op);

}  // namespace language
