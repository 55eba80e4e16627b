// How deeply a TOML text nests, told without parsing it: the parser builds
// and destroys its tables by recursion, one level per table or array, so a
// text that nests deeper than any answers file needs is refused before it
// reaches the parser.
#pragma once

#include <string>

namespace generator {

// The first line (from 1) on which Text nests deeper than Limit levels, or 0.
// Each opening bracket or brace outside a string counts one level until it
// is closed, and each dot of a dotted key or table name one more (a dot in a
// number is counted too: that errs on the side of the limit, which is far
// above what the file needs). Strings of every kind and comments are skipped.
int LineNestingDeeperThan(const std::string& Text, int Limit);

}  // namespace generator
