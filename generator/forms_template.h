// The [report] and [label] tables of an answers file to fill in, written
// commented out with the defaults --create-files makes for the screen file's
// slots, each field named by its number until the user has named it.
#pragma once

#include <ostream>
#include <vector>

#include "generator/scanner.h"

namespace generator {

void PrintFormsTemplate(const std::vector<FieldSlot>& Slots, std::ostream& Out);

}  // namespace generator
