/*
 * Turns tokens into expression trees by recursive descent. Each precedence level calls the next
 * tighter one for its operands and collects operators of its own level into one chain, while
 * brackets and call arguments start again at the loosest level. The rules share the position At
 * and leave it on the first token they did not use, so whoever starts a parse must check what
 * stands there. Malformed or too deeply nested input throws LanguageError.
 */
#include "language/expression_parser.h"

#include <cmath>
#include <cstdlib>

#include "language/errors.h"

namespace language {

namespace {

// A lone operand is returned as it is, so passing through the levels without an operator adds no
// nodes. Otherwise Rest holds one operand per operator, and with First in front there is one
// operand more than operators, as EvaluateChain expects.
ExpressionPtr MakeChain(ExpressionPtr First, std::vector<std::string> Operators, std::vector<ExpressionPtr> Rest) {
  if (Operators.empty()) return First;
  auto Node = std::make_shared<Expression>();
  Node->Kind = ExpressionKind::Chain;
  Node->Operators = std::move(Operators);
  Node->Operands.push_back(std::move(First));
  for (auto& Operand : Rest) Node->Operands.push_back(std::move(Operand));
  return Node;
}

ExpressionPtr MakePrefix(const std::string& Operator, ExpressionPtr Operand) {
  auto Node = std::make_shared<Expression>();
  Node->Kind = ExpressionKind::Prefix;
  Node->Operators.push_back(Operator);
  Node->Operands.push_back(std::move(Operand));
  return Node;
}

ExpressionPtr MakeLiteral(Value V) {
  auto Node = std::make_shared<Expression>();
  Node->Kind = ExpressionKind::Literal;
  Node->Constant = std::move(V);
  return Node;
}

// The digits after the point: "12.50" gives 2, "12." gives 0 and "12" gives -1, which marks a
// number without a decimal count.
int DecimalsOf(const std::string& Digits) {
  const size_t Point = Digits.find('.');
  return Point == std::string::npos ? -1 : static_cast<int>(Digits.size() - Point - 1);
}

}  // namespace

// Puts back the quotes or dots that the token text lacks, so that error messages show the token
// much as it was typed.
std::string DescribeToken(const Token& T) {
  switch (T.Kind) {
    case TokenKind::End: return "end of line";
    case TokenKind::String: return "\"" + T.Text + "\"";
    case TokenKind::Dotted: return "." + T.Text + ".";
    default: return T.Text;
  }
}

// The kind is compared as well, so a string holding "+" is not taken for the operator.
bool ExpressionParser::AtOperator(const char* Text) const {
  return Current().Kind == TokenKind::Operator && Current().Text == Text;
}

bool ExpressionParser::AtDotted(const char* Word) const {
  return Current().Kind == TokenKind::Dotted && Current().Text == Word;
}

// Every rule that can nest counts one level, so that absurdly deep input is
// an error instead of a stack overflow.
void ExpressionParser::EnterLevel() {
  // Callers pair this with LeaveLevel around the part that recurses. Long chains are read by loops
  // and use up no levels.
  if (++Depth > NestingLimit) throw LanguageError("expression nested too deeply");
}

// expression := or
ExpressionPtr ExpressionParser::ParseExpression() {
  // Bracketed expressions and call arguments come back through here, so their nesting is counted
  // at this one place.
  EnterLevel();
  ExpressionPtr Result = ParseOr();
  LeaveLevel();
  return Result;
}

// or := and { .OR. and }
ExpressionPtr ExpressionParser::ParseOr() {
  ExpressionPtr First = ParseAnd();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  while (AtDotted("OR")) {
    ++At;
    Operators.push_back("OR");
    Rest.push_back(ParseAnd());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// and := not { .AND. not }
ExpressionPtr ExpressionParser::ParseAnd() {
  // .AND. is read below .OR., so it binds tighter: A .OR. B .AND. C becomes A .OR. (B .AND. C).
  ExpressionPtr First = ParseNot();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  while (AtDotted("AND")) {
    ++At;
    Operators.push_back("AND");
    Rest.push_back(ParseNot());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// not := .NOT. not | relation
ExpressionPtr ExpressionParser::ParseNot() {
  // .NOT. stands above the comparisons, so .NOT. A = B negates the whole comparison and not just
  // A.
  if (!AtDotted("NOT")) return ParseRelation();
  ++At;
  EnterLevel();
  // Calling itself allows .NOT. .NOT. X; the level around it bounds a long row of them.
  ExpressionPtr Operand = ParseNot();
  LeaveLevel();
  return MakePrefix("NOT", std::move(Operand));
}

// relation := sum { ( = | <> | # | < | > | <= | >= | $ ) sum }
ExpressionPtr ExpressionParser::ParseRelation() {
  ExpressionPtr First = ParseSum();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  for (;;) {
    if (Current().Kind != TokenKind::Operator) break;
    const std::string& Op = Current().Text;
    if (Op != "=" && Op != "<>" && Op != "#" && Op != "<" && Op != ">" && Op != "<=" && Op != ">=" && Op != "$") break;
    // Both spellings of "not equal" are stored as <>, the one that ApplyOperator knows.
    Operators.push_back(Op == "#" ? "<>" : Op);
    ++At;
    Rest.push_back(ParseSum());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// sum := product { ( + | - ) product }
ExpressionPtr ExpressionParser::ParseSum() {
  // Sums are read below the comparisons, so A + 1 > B compares the finished sum.
  ExpressionPtr First = ParseProduct();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  while (AtOperator("+") || AtOperator("-")) {
    Operators.push_back(Current().Text);
    ++At;
    Rest.push_back(ParseProduct());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// product := power { ( * | / ) power }
ExpressionPtr ExpressionParser::ParseProduct() {
  ExpressionPtr First = ParsePower();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  while (AtOperator("*") || AtOperator("/")) {
    Operators.push_back(Current().Text);
    ++At;
    Rest.push_back(ParsePower());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// power := unary { ( ** | ^ ) unary }
ExpressionPtr ExpressionParser::ParsePower() {
  // Signs bind tighter than powers here: -2 ** 2 is (-2) ** 2 = 4. Powers also group from the
  // left, so 2 ** 3 ** 2 is 8 ** 2 = 64.
  ExpressionPtr First = ParseUnary();
  std::vector<std::string> Operators;
  std::vector<ExpressionPtr> Rest;
  while (AtOperator("**") || AtOperator("^")) {
    // ^ is stored as **, so the evaluator has one power operator to handle.
    Operators.push_back("**");
    ++At;
    Rest.push_back(ParseUnary());
  }
  return MakeChain(std::move(First), std::move(Operators), std::move(Rest));
}

// unary := ( + | - ) unary | primary
ExpressionPtr ExpressionParser::ParseUnary() {
  if (!AtOperator("-") && !AtOperator("+")) return ParsePrimary();
  const std::string Op = Current().Text;
  ++At;
  // Each sign in a row such as - - - X recurses once, so it has to count as a level.
  EnterLevel();
  ExpressionPtr Operand = ParseUnary();
  LeaveLevel();
  return MakePrefix(Op, std::move(Operand));
}

// primary := number | string | .T. | .F. | .Y. | .N. | ( expression )
//          | name [ -> name ] | name ( [ expression { , expression } ] )
ExpressionPtr ExpressionParser::ParsePrimary() {
  // A copy, so the token that began the primary is still at hand for its text and for the error at
  // the end after At has moved.
  const Token T = Current();
  switch (T.Kind) {
    case TokenKind::Number: {
      ++At;
      // Too many digits for a double would otherwise become an infinity
      // that every later operation turns into nonsense.
      const double N = std::strtod(T.Text.c_str(), nullptr);
      // Just the first 20 characters are quoted, because a number this large can have hundreds of
      // digits.
      if (!std::isfinite(N)) throw LanguageError("Numeric overflow: " + T.Text.substr(0, 20) + "...");
      return MakeLiteral(Value::Numeric(N, DecimalsOf(T.Text)));
    }
    case TokenKind::String:
      // The same bound as every string worked out, so that no value over it
      // exists at all.
      if (T.Text.size() > MaxStringLength) throw LanguageError("String longer than 65,535 bytes");
      ++At;
      return MakeLiteral(Value::Character(T.Text));
    case TokenKind::Dotted:
      if (T.Text == "T" || T.Text == "Y" || T.Text == "F" || T.Text == "N") {
        ++At;
        return MakeLiteral(Value::Boolean(T.Text == "T" || T.Text == "Y"));
      }
      // Other dotted words cannot begin a value, so .AND. in this place falls through to the
      // "expression expected" error.
      break;
    case TokenKind::Operator:
      if (T.Text == "(") {
        ++At;
        ExpressionPtr Inner = ParseExpression();
        if (!AtOperator(")")) throw LanguageError("')' expected, not " + DescribeToken(Current()));
        ++At;
        // Brackets need no node of their own, since the shape of the tree already holds the
        // grouping.
        return Inner;
      }
      break;
    case TokenKind::Name: {
      ++At;
      // The next token decides between a call and a variable, so this test comes before a variable
      // node is made.
      if (AtOperator("(")) return ParseCall(NameKey(T.Text));
      auto Node = std::make_shared<Expression>();
      Node->Kind = ExpressionKind::Variable;
      Node->Name = NameKey(T.Text);
      if (AtOperator("->")) {
        ++At;
        if (Current().Kind != TokenKind::Name)
          throw LanguageError("name expected after ->, not " + DescribeToken(Current()));
        // The first name turns out to be the alias once -> follows it: CUST->CITY ends with Alias
        // CUST and Name CITY. No call is looked for after the second name, so a bracket there is
        // left to the caller.
        Node->Alias = Node->Name;
        Node->Name = NameKey(Current().Text);
        ++At;
      }
      return Node;
    }
    case TokenKind::End: break;
  }
  throw LanguageError("expression expected, not " + DescribeToken(T));
}

// Entered with At on the opening bracket. The level taken here adds to the one ParseExpression
// takes for an argument, so calls nested in calls use two levels apiece and reach the limit of 200
// at about 100 calls.
ExpressionPtr ExpressionParser::ParseCall(const std::string& Name) {
  ++At;  // (
  EnterLevel();
  auto Node = std::make_shared<Expression>();
  Node->Kind = ExpressionKind::Call;
  Node->Name = Name;
  // F() has no operands, but after a comma another argument is required, so F(1,) is an error. The
  // number of arguments is not checked while parsing.
  if (!AtOperator(")")) {
    for (;;) {
      Node->Operands.push_back(ParseExpression());
      if (!AtOperator(",")) break;
      ++At;
    }
  }
  if (!AtOperator(")")) throw LanguageError("')' expected to close " + Name + "(, not " + DescribeToken(Current()));
  ++At;
  LeaveLevel();
  return Node;
}

ExpressionPtr ParseExpressionText(const std::string& Text) {
  const std::vector<Token> Tokens = ReadTokens(Text);
  size_t At = 0;
  ExpressionParser Parser(Tokens, At);
  ExpressionPtr Result = Parser.ParseExpression();
  // The parser stops quietly at a token it cannot use, so leftover text such as the B in "A B" has
  // to be refused here.
  if (Tokens[At].Kind != TokenKind::End)
    throw LanguageError("end of expression expected, not " + DescribeToken(Tokens[At]));
  return Result;
}

}  // namespace language
