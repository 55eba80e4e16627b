// Expressions of the dialect, parsed once and worked out many times.
//
// Grammar (expression_parser.cpp's table holds the levels):
//   expression := operand { binary operand }
//   operand    := prefix operand | primary
//   primary    := number | string | .T. | .F. | .Y. | .N. | ( expression )
//               | name [ -> name ] | name ( [ expression { , expression } ] )
// The binary operators, loosest first: .OR.; .AND.; the relations = <> # <
// > <= >= $; + -; * /; ** ^. Each groups from the left. The prefix .NOT.
// stands where an operand of .AND. or .OR. may and takes a relation or
// anything tighter; a prefix + or - may stand before any operand and takes
// the primary after it, signs and all ("-2 ** 2" is 4).
// Operators worked out one after another from the left are one node with
// its operands in order, so a long sum is no deep tree; only brackets,
// calls and prefix operators nest, and they are bounded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/name_binding.h"
#include "language/operators.h"
#include "language/value_names.h"

namespace language {

struct Expression;
using ExpressionPtr = std::shared_ptr<const Expression>;

enum class ExpressionKind {
  Literal,   // Constant
  Variable,  // Alias (empty, "M" or a table's) and Name, both upper-cased
  Call,      // Name upper-cased, Operands the arguments
  Prefix,    // Operators[0] (Minus, Plus or Not) applied to Operands[0]
  Chain,     // Operands[0] Operators[0] Operands[1] Operators[1] Operands[2] ...
};

struct Expression {
  ExpressionKind Kind = ExpressionKind::Literal;
  Value Constant;
  std::string Alias;
  std::string Name;
  std::vector<Operator> Operators;
  std::vector<ExpressionPtr> Operands;
  // Variable: where the environment found the name last (name_binding.h).
  // A cache, not part of what the expression says: it changes under const.
  mutable NameBinding Binding;
};

}  // namespace language
