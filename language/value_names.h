// The dialect's code names values by their short names; the type itself lies
// below, in values/, where the tables and the forms share it.
#pragma once

#include "values/value.h"

namespace language {

using values::Value;
using values::ValueType;

}  // namespace language
