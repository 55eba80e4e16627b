#include "language/expression_parser.h"

#include <cmath>
#include <cstdlib>

#include "language/errors.h"

namespace language {

namespace {

// How tightly each operator binds between two operands (Binary) and before
// one (Prefix); 0 where it is no such operator. A binary operator takes on
// its right only what binds more tightly, so that operators of one level
// group from the left ("10 - 4 - 3" is 3, "2 ** 3 ** 2" is 64). A prefix
// may follow only an operator binding no more tightly than itself (.NOT.
// after .AND., not after =) and takes what binds more tightly ("-2 ** 2" is
// 4).
struct Binding {
  Operator Op;
  int Binary;
  int Prefix;
};

const Binding Bindings[] = {
    {Operator::Or, 1, 0},       {Operator::And, 2, 0},         {Operator::Not, 0, 3},
    {Operator::Equal, 4, 0},    {Operator::NotEqual, 4, 0},    {Operator::Less, 4, 0},
    {Operator::Greater, 4, 0},  {Operator::LessOrEqual, 4, 0}, {Operator::GreaterOrEqual, 4, 0},
    {Operator::Contains, 4, 0}, {Operator::Plus, 5, 8},        {Operator::Minus, 5, 8},
    {Operator::Times, 6, 0},    {Operator::Divide, 6, 0},      {Operator::Power, 7, 0},
};

const Binding& BindingOf(Operator Op) {
  static const Binding Unbound{Operator::None, 0, 0};
  for (const Binding& B : Bindings)
    if (B.Op == Op) return B;
  return Unbound;
}

ExpressionPtr MakePrefix(Operator Op, ExpressionPtr Operand) {
  auto Node = std::make_shared<Expression>();
  Node->Kind = ExpressionKind::Prefix;
  Node->Operators.push_back(Op);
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

// Every rule that can nest counts one level, so that absurdly deep input is
// an error instead of a stack overflow.
void ExpressionParser::EnterLevel() {
  // Callers pair this with LeaveLevel around the part that recurses. Long chains are read by loops
  // and use up no levels.
  if (++Depth > NestingLimit) throw LanguageError("expression nested too deeply");
}

// expression := operand { binary operand }
ExpressionPtr ExpressionParser::ParseExpression() {
  EnterLevel();
  ExpressionPtr Result = ParseTighterThan(0);
  LeaveLevel();
  return Result;
}

// operand { binary operand }, of the binary operators only those binding
// more tightly than Level: a looser one is left to the caller.
// operand := prefix operand | primary
ExpressionPtr ExpressionParser::ParseTighterThan(int Level) {
  ExpressionPtr Left;
  const Operator First = Current().Op;
  if (const int Prefix = BindingOf(First).Prefix; Prefix > 0 && Level <= Prefix) {
    ++At;
    EnterLevel();
    Left = MakePrefix(First, ParseTighterThan(Prefix));
    LeaveLevel();
  } else {
    Left = ParsePrimary();
  }
  std::shared_ptr<Expression> Chain;
  for (;;) {
    const Operator Op = Current().Op;
    const int Binary = BindingOf(Op).Binary;
    if (Binary <= Level) break;
    ++At;
    ExpressionPtr Right = ParseTighterThan(Binary);
    if (!Chain) {
      Chain = std::make_shared<Expression>();
      Chain->Kind = ExpressionKind::Chain;
      Chain->Operands.push_back(std::move(Left));
    }
    Chain->Operators.push_back(Op);
    Chain->Operands.push_back(std::move(Right));
  }
  if (Chain) return Chain;
  return Left;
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
