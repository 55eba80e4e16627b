// Where a name in an expression was found the last time it was worked out.
// The environment that works the expression out keeps it in the expression
// itself, beside the stamps of what it searched then (the open table's
// fields, the memory variables). A stamp changes whenever what a name may
// mean there changes (another table opened, a variable made, hidden or
// released), so while both are the same the name means what it meant and is
// not searched for again. Each stamp is new to the whole run: a binding that
// one environment made never passes for another's.
#pragma once

#include <cstdint>

#include "language/value_names.h"

namespace language {

using NameStamp = std::uint64_t;

// A stamp that no binding holds yet (never 0).
NameStamp NewNameStamp();

struct NameBinding {
  NameStamp Fields = 0;  // of the fields when Field was found; 0: never looked up
  int Field = -1;        // the field's place; -1 when none has the name
  NameStamp Variables = 0;
  const Value* Variable = nullptr;  // the variable found, while Variables holds
};

}  // namespace language
