/*
 * Works out the value of a parsed expression tree. Evaluator walks the tree by node kind, takes
 * variables and settings from the Environment, and hands pairs of finished operands to
 * ApplyOperator, which picks the comparison, arithmetic or logical rule by operator and operand
 * types. Operators, conditions, IIF() and TYPE() do not convert a wrong type: it ends in a
 * LanguageError, as do overflow and division by zero. TYPE() alone catches such errors, to answer
 * "U".
 */
#include "language/evaluator.h"

#include <cmath>

#include "language/errors.h"
#include "language/expression_parser.h"
#include "language/value_text.h"
#include "values/calendar.h"

namespace language {

namespace {

[[noreturn]] void Mismatch(Operator Op, const Value& Left, const Value& Right) {
  throw LanguageError("Data type mismatch: " + TypeName(Left.Type) + " " + OperatorText(Op) + " " +
                      TypeName(Right.Type));
}

// Arithmetic results pass through here, so an infinity or NaN from the double operations becomes
// an error instead of a stored value.
Value CheckedNumber(double N, int Decimals) {
  if (!std::isfinite(N)) throw LanguageError("Numeric overflow");
  return Value::Numeric(N, Decimals);
}

// The range is tested on the double, before the cast, because converting a double that does not
// fit an int32 is undefined. The negated form also rejects NaN, which fails both comparisons.
std::int32_t CheckedDay(double Day) {
  if (!(Day >= values::FirstDay && Day <= values::LastDay)) throw LanguageError("Date out of range");
  return static_cast<std::int32_t>(Day);
}

// A negative Decimals means that no count is set, so the result is negative only when neither side
// has one.
int MaxDecimals(const Value& A, const Value& B) { return std::max(A.Decimals, B.Decimals); }

// Order is negative, zero or positive as the left side sorts before, with or
// after the right one.
Value Relation(Operator Op, int Order) {
  switch (Op) {
    case Operator::Equal: return Value::Boolean(Order == 0);
    case Operator::NotEqual: return Value::Boolean(Order != 0);
    case Operator::Less: return Value::Boolean(Order < 0);
    case Operator::Greater: return Value::Boolean(Order > 0);
    case Operator::LessOrEqual: return Value::Boolean(Order <= 0);
    case Operator::GreaterOrEqual: return Value::Boolean(Order >= 0);
    default: return Value::Boolean(false);
  }
}

// Compares instead of subtracting: a difference such as 1.2 - 1.0 cut to an int would be 0 and
// make unequal numbers look equal.
template <typename Number>
int OrderOf(Number Left, Number Right) {
  return Left < Right ? -1 : (Left > Right ? 1 : 0);
}

// Both sides must have the same type. Exact matters only for character values; dates compare by
// day number, so a blank date (0) sorts before the others.
Value Compare(Operator Op, const Value& Left, const Value& Right, bool Exact) {
  if (Left.Type != Right.Type) Mismatch(Op, Left, Right);
  switch (Left.Type) {
    case ValueType::Character: return Relation(Op, CompareStrings(Left.Text, Right.Text, Exact));
    case ValueType::Numeric: return Relation(Op, OrderOf(Left.Number, Right.Number));
    case ValueType::Date: return Relation(Op, OrderOf(Left.Day, Right.Day));
    case ValueType::Logical:
      // Logical values have no order, so only equality tests are allowed. The order of 1 used
      // below for unequal values merely means "not equal".
      if (Op != Operator::Equal && Op != Operator::NotEqual) Mismatch(Op, Left, Right);
      return Relation(Op, Left.Logical == Right.Logical ? 0 : 1);
  }
  Mismatch(Op, Left, Right);
}

Value Add(const Value& Left, const Value& Right) {
  const ValueType L = Left.Type, R = Right.Type;
  if (L == ValueType::Character && R == ValueType::Character) return CheckedCharacter(Left.Text + Right.Text);
  if (L == ValueType::Numeric && R == ValueType::Numeric)
    return CheckedNumber(Left.Number + Right.Number, MaxDecimals(Left, Right));
  // Only whole days count: trunc cuts toward zero, so adding 1.9 moves one day forward and adding
  // -1.9 one day back.
  if (L == ValueType::Date && R == ValueType::Numeric)
    return Value::Date(CheckedDay(Left.Day + std::trunc(Right.Number)));
  if (L == ValueType::Numeric && R == ValueType::Date)
    return Value::Date(CheckedDay(Right.Day + std::trunc(Left.Number)));
  Mismatch(Operator::Plus, Left, Right);
}

Value Subtract(const Value& Left, const Value& Right) {
  const ValueType L = Left.Type, R = Right.Type;
  if (L == ValueType::Character && R == ValueType::Character) {
    // The left side's trailing blanks move to the end of the result.
    const size_t End = Left.Text.find_last_not_of(' ');
    // For "AB  " - "CD", Kept is 2 and the result is "ABCD  ". A left side of blanks only has Kept
    // 0, so all of it moves behind the right side. The total length is the same as for Plus.
    const size_t Kept = End == std::string::npos ? 0 : End + 1;
    return CheckedCharacter(Left.Text.substr(0, Kept) + Right.Text + std::string(Left.Text.size() - Kept, ' '));
  }
  if (L == ValueType::Numeric && R == ValueType::Numeric)
    return CheckedNumber(Left.Number - Right.Number, MaxDecimals(Left, Right));
  if (L == ValueType::Date && R == ValueType::Numeric)
    return Value::Date(CheckedDay(Left.Day - std::trunc(Right.Number)));
  if (L == ValueType::Date && R == ValueType::Date) {
    // A blank date is stored as day 0; subtracting it would give the other date's whole day
    // number, in the millions, so the difference is set to 0.
    if (Left.Day == 0 || Right.Day == 0) return Value::Numeric(0);
    return Value::Numeric(static_cast<double>(Left.Day) - Right.Day);
  }
  Mismatch(Operator::Minus, Left, Right);
}

// Decimal places add up, as in hand multiplication: 1.25 * 0.5 has 2 + 1 = 3. Unset counts add
// nothing, the sum is capped at 15, and a sum of zero leaves the count unset.
Value Multiply(const Value& Left, const Value& Right) {
  const int Decimals = (Left.Decimals > 0 ? Left.Decimals : 0) + (Right.Decimals > 0 ? Right.Decimals : 0);
  return CheckedNumber(Left.Number * Right.Number, Decimals > 0 ? std::min(Decimals, 15) : -1);
}

Value Divide(const Value& Left, const Value& Right) {
  if (Right.Number == 0) throw LanguageError("Division by zero");
  const double Quotient = Left.Number / Right.Number;
  const bool Whole = Quotient == std::floor(Quotient) && MaxDecimals(Left, Right) < 0;
  return CheckedNumber(Quotient, Whole ? -1 : std::max(2, MaxDecimals(Left, Right)));
}

Value Raise(const Value& Left, const Value& Right) {
  // Tested first because pow would return infinity here, which would be reported as an overflow.
  if (Left.Number == 0 && Right.Number < 0) throw LanguageError("Division by zero");
  const double Power = std::pow(Left.Number, Right.Number);
  if (std::isnan(Power)) throw LanguageError("Power of a negative number to a fraction");
  // Unlike in Divide, a whole result leaves the count unset even if the operands have decimals.
  return CheckedNumber(Power, Power == std::floor(Power) ? -1 : std::max(2, MaxDecimals(Left, Right)));
}

bool BothAre(ValueType Type, const Value& Left, const Value& Right) { return Left.Type == Type && Right.Type == Type; }

// * / and **, which take numbers only.
Value Arithmetic(Operator Op, const Value& Left, const Value& Right) {
  if (!BothAre(ValueType::Numeric, Left, Right)) Mismatch(Op, Left, Right);
  switch (Op) {
    case Operator::Times: return Multiply(Left, Right);
    case Operator::Divide: return Divide(Left, Right);
    default: return Raise(Left, Right);
  }
}

}  // namespace

// Plus and Minus on strings build their results through this check. A string of exactly
// MaxStringLength bytes still passes.
Value CheckedCharacter(std::string Text) {
  if (Text.size() > MaxStringLength) throw LanguageError("String longer than 65,535 bytes");
  return Value::Character(std::move(Text));
}

// Returns -1, 0 or 1. Unless Exact, a longer left side is first cut to the right side's length, so
// "ABC" against "AB" gives 0, but "AB" against "ABC" gives -1. The cut applies to every relation:
// "ABC" > "AB" is then false.
int CompareStrings(const std::string& Left, const std::string& Right, bool Exact) {
  const std::string_view L =
      (!Exact && Left.size() > Right.size()) ? std::string_view(Left).substr(0, Right.size()) : std::string_view(Left);
  const size_t Common = std::min(L.size(), Right.size());
  for (size_t I = 0; I < Common; ++I) {
    // Plain char may be signed, which would sort bytes above 127 before the letters.
    const auto A = static_cast<unsigned char>(L[I]);
    const auto B = static_cast<unsigned char>(Right[I]);
    if (A != B) return A < B ? -1 : 1;
  }
  if (L.size() == Right.size()) return 0;
  return L.size() < Right.size() ? -1 : 1;
}

// Both operands are already evaluated here; skipping the right side of .AND. and .OR. is up to
// EvaluateChain.
Value ApplyOperator(Operator Op, const Value& Left, const Value& Right, bool Exact) {
  switch (Op) {
    case Operator::And:
    case Operator::Or:
      if (!BothAre(ValueType::Logical, Left, Right)) Mismatch(Op, Left, Right);
      return Value::Boolean(Op == Operator::And ? (Left.Logical && Right.Logical) : (Left.Logical || Right.Logical));
    case Operator::Contains:
      if (!BothAre(ValueType::Character, Left, Right)) Mismatch(Op, Left, Right);
      // The left text is searched for in the right one. find would report an empty text at
      // position 0, so that case is ruled out first and gives false.
      return Value::Boolean(!Left.Text.empty() && Right.Text.find(Left.Text) != std::string::npos);
    case Operator::Equal:
    case Operator::NotEqual:
    case Operator::Less:
    case Operator::Greater:
    case Operator::LessOrEqual:
    case Operator::GreaterOrEqual: return Compare(Op, Left, Right, Exact);
    case Operator::Plus: return Add(Left, Right);
    case Operator::Minus: return Subtract(Left, Right);
    case Operator::Times:
    case Operator::Divide:
    case Operator::Power: return Arithmetic(Op, Left, Right);
    case Operator::Not:
    case Operator::None: break;
  }
  throw LanguageError(std::string("Unknown operator ") + OperatorText(Op));
}

Value Evaluator::Evaluate(const Expression& E) {
  switch (E.Kind) {
    case ExpressionKind::Literal: return E.Constant;
    case ExpressionKind::Variable: return EvaluateVariable(E);
    case ExpressionKind::Call: return EvaluateCall(E);
    case ExpressionKind::Prefix: return EvaluatePrefix(E);
    case ExpressionKind::Chain: return EvaluateChain(E);
  }
  throw LanguageError("Unknown expression");
}

Value Evaluator::EvaluateVariable(const Expression& E) {
  std::optional<Value> Found = Env.VariableValue(E);
  if (!Found) throw LanguageError("Variable not found: " + (E.Alias.empty() ? "" : E.Alias + "->") + E.Name);
  return std::move(*Found);
}

// The type is checked before the operator is applied: Not takes a logical, the other prefixes a
// number. Minus keeps the decimals, and a plus returns the operand unchanged.
Value Evaluator::EvaluatePrefix(const Expression& E) {
  const Value Operand = Evaluate(*E.Operands[0]);
  const Operator Op = E.Operators[0];
  const ValueType Wanted = Op == Operator::Not ? ValueType::Logical : ValueType::Numeric;
  if (Operand.Type != Wanted)
    throw LanguageError(std::string("Data type mismatch: ") + OperatorText(Op) + " " + TypeName(Operand.Type));
  switch (Op) {
    case Operator::Not: return Value::Boolean(!Operand.Logical);
    case Operator::Minus: return Value::Numeric(-Operand.Number, Operand.Decimals);
    default: return Operand;
  }
}

// Folds from left to right: 10 - 3 - 2 becomes 7, then 5. Operators[I] stands between Operands[I]
// and Operands[I + 1], so there must be one more operand than operators.
Value Evaluator::EvaluateChain(const Expression& E) {
  Value Result = Evaluate(*E.Operands[0]);
  for (size_t I = 0; I < E.Operators.size(); ++I) {
    const Operator Op = E.Operators[I];
    // .AND. and .OR. stop as soon as the answer is known, so that a filter
    // such as RECNO() > 0 .AND. X = 1 does not look at X in vain.
    if (Result.Type == ValueType::Logical &&
        ((Op == Operator::And && !Result.Logical) || (Op == Operator::Or && Result.Logical)))
      continue;
    const Value Right = Evaluate(*E.Operands[I + 1]);
    Result = ApplyOperator(Op, Result, Right, Env.ExactComparison());
  }
  return Result;
}

// A TYPE() or macro text can hold an expression that asks for TYPE() of
// itself again: that nesting is bounded too.
struct NestedEvaluation {
  explicit NestedEvaluation(Evaluator& E) : Owner(E) {
    if (++Owner.Depth > NestingLimit) throw LanguageError("expression nested too deeply");
  }
  ~NestedEvaluation() { --Owner.Depth; }
  Evaluator& Owner;
};

// IIF() and TYPE() are handled here because they control what gets evaluated; other functions
// receive finished argument values, worked out from left to right.
Value Evaluator::EvaluateCall(const Expression& E) {
  if (E.Name == "IIF") {
    if (E.Operands.size() != 3) throw LanguageError("IIF() takes 3 arguments");
    const Value Condition = Evaluate(*E.Operands[0]);
    if (Condition.Type != ValueType::Logical) throw LanguageError("Data type mismatch: IIF() needs a logical first");
    // Only the chosen branch is evaluated, so an error in the other one does not surface.
    return Evaluate(*E.Operands[Condition.Logical ? 1 : 2]);
  }
  if (E.Name == "TYPE") {
    if (E.Operands.size() != 1) throw LanguageError("TYPE() takes 1 argument");
    const Value Text = Evaluate(*E.Operands[0]);
    if (Text.Type != ValueType::Character) throw LanguageError("Data type mismatch: TYPE() needs a character value");
    NestedEvaluation Guard(*this);
    try {
      // The text is evaluated by this same Evaluator, because the nesting count lives in it; a new
      // one would start its own count.
      const ExpressionPtr Inner = ParseExpressionText(Text.Text);
      return Value::Character(TypeLetter(Evaluate(*Inner).Type));
    } catch (const LanguageError&) {
      // Any language error in the text, whether in parsing or evaluating it, gives "U". Errors
      // from TYPE()'s own argument arise before the try and reach the caller.
      return Value::Character("U");
    }
  }
  std::vector<Value> Arguments;
  Arguments.reserve(E.Operands.size());
  for (const ExpressionPtr& Operand : E.Operands) Arguments.push_back(Evaluate(*Operand));
  return CallFunction(E.Name, Arguments, Env);
}

// Each call uses its own Evaluator, and with it a separate nesting count.
Value Evaluate(const Expression& E, Environment& Env) {
  Evaluator Worker(Env);
  return Worker.Evaluate(E);
}

// Numbers and strings are not taken as true or false; a result that is not logical is an error.
bool EvaluateCondition(const Expression& E, Environment& Env) {
  const Value Result = Evaluate(E, Env);
  if (Result.Type != ValueType::Logical)
    throw LanguageError("Data type mismatch: a logical condition expected, not " + TypeName(Result.Type));
  return Result.Logical;
}

}  // namespace language
