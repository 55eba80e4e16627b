// Expressions of the dialect, parsed once and worked out many times.
//
// Grammar, lowest precedence first (each rule is one function of
// expression_parser.cpp, headed by it):
//   expression  := or
//   or          := and { .OR. and }
//   and         := not { .AND. not }
//   not         := .NOT. not | relation
//   relation    := sum { ( = | <> | # | < | > | <= | >= | $ ) sum }
//   sum         := product { ( + | - ) product }
//   product     := power { ( * | / ) power }
//   power       := unary { ( ** | ^ ) unary }
//   unary       := ( + | - ) unary | primary
//   primary     := number | string | .T. | .F. | .Y. | .N. | ( expression )
//                | name [ -> name ] | name ( [ expression { , expression } ] )
// A chain of operators of one level is one node with its operands in order,
// worked out from left to right, so a long sum is no deep tree; only
// brackets, calls and prefix operators nest, and they are bounded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/value.h"

namespace language {

struct Expression;
using ExpressionPtr = std::shared_ptr<const Expression>;

enum class ExpressionKind {
  Literal,   // Constant
  Variable,  // Alias (empty, "M" or a table's) and Name, both upper-cased
  Call,      // Name upper-cased, Operands the arguments
  Prefix,    // Operators[0] ("-", "+", "NOT") applied to Operands[0]
  Chain,     // Operands[0] Operators[0] Operands[1] Operators[1] Operands[2] ...
};

struct Expression {
  ExpressionKind Kind = ExpressionKind::Literal;
  Value Constant;
  std::string Alias;
  std::string Name;
  std::vector<std::string> Operators;  // "+", "-", "*", "/", "**", "=", "<>", "<", ">", "<=", ">=", "$", "AND", "OR"
  std::vector<ExpressionPtr> Operands;
};

}  // namespace language
