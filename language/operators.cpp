/*
 * Translates between operators and their spellings by searching one table from the top, in either
 * direction. Text must match exactly, so ".and." in lower case gives None.
 */
#include "language/operators.h"

namespace language {

namespace {

struct Spelling {
  const char* Text;
  Operator Op;
};

// Every way of writing each operator; the first one listed is how it is
// written back.
const Spelling Spellings[] = {
    {"+", Operator::Plus},
    {"-", Operator::Minus},
    {"*", Operator::Times},
    {"/", Operator::Divide},
    {"**", Operator::Power},
    {"^", Operator::Power},
    {"=", Operator::Equal},
    {"<>", Operator::NotEqual},
    {"#", Operator::NotEqual},
    {"<", Operator::Less},
    {">", Operator::Greater},
    {"<=", Operator::LessOrEqual},
    {">=", Operator::GreaterOrEqual},
    {"$", Operator::Contains},
    {".NOT.", Operator::Not},
    {".AND.", Operator::And},
    {".OR.", Operator::Or},
};

}  // namespace

Operator OperatorSpelled(std::string_view Text) {
  for (const Spelling& S : Spellings)
    if (Text == S.Text) return S.Op;
  return Operator::None;
}

// Power comes back as "**" and NotEqual as "<>", since those rows stand before "^" and "#". None
// has no row and gives an empty string.
const char* OperatorText(Operator Op) {
  for (const Spelling& S : Spellings)
    if (S.Op == Op) return S.Text;
  return "";
}

}  // namespace language
