/*
 * Routes a variable lookup by its alias: none, M, or the name of an open table.
 */
#include "language/environment.h"

#include "language/expression.h"

namespace language {

std::optional<Value> Environment::VariableValue(const Expression& E) {
  if (E.Alias.empty()) return NameValue(E.Name);
  if (E.Alias == "M") return MemoryValue(E.Name);
  return AliasedValue(E.Alias, E.Name);
}

}  // namespace language
