// Working out expressions against an environment.
#pragma once

#include <string>
#include <vector>

#include "language/environment.h"
#include "language/expression.h"

namespace language {

class Evaluator {
 public:
  explicit Evaluator(Environment& Where) : Env(Where) {}
  // Throws LanguageError: a wrong type, an unknown name or function, a
  // division by zero, a string over 65,535 bytes, a numeric overflow.
  Value Evaluate(const Expression& E);
  Environment& Context() { return Env; }

 private:
  friend struct NestedEvaluation;
  Value EvaluateVariable(const Expression& E);
  Value EvaluatePrefix(const Expression& E);
  Value EvaluateChain(const Expression& E);
  Value EvaluateCall(const Expression& E);
  Environment& Env;
  int Depth = 0;  // of TYPE() and other expressions worked out inside one
};

Value Evaluate(const Expression& E, Environment& Env);
// A condition: the value must be logical.
bool EvaluateCondition(const Expression& E, Environment& Env);

// The operators of a chain, one step at a time (also for the tests).
Value ApplyOperator(Operator Op, const Value& Left, const Value& Right, bool Exact);
// String comparison: negative, zero or positive. With Exact false the left
// side is cut to the length of the right one first, when it is longer.
int CompareStrings(const std::string& Left, const std::string& Right, bool Exact);

// A built-in function; Arguments already worked out. Throws for an unknown
// name, a wrong count or type of arguments.
Value CallFunction(const std::string& Name, const std::vector<Value>& Arguments, Environment& Env);

// A character value, checked against the length limit.
Value CheckedCharacter(std::string Text);

}  // namespace language
