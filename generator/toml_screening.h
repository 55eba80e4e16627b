// What a TOML text is checked for before the parser sees it. How deeply it
// nests, told without parsing it: the parser builds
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

namespace generator {

// Text as it is given to the TOML parser. The parser checks each character
// where a blank may stand against a table that does not cover all of
// Unicode: for most characters past ASCII its answer is undefined. So no
// such character may reach it where a blank may stand:
// - outside strings and comments (where TOML never takes one anyway, save a
//   leading byte-order mark) it is a problem: false, with its Line and What;
// - in a multi-line basic string, right after a backslash and the blanks
//   and line ends that follow it, it is written as its \uXXXX escape, which
//   stands for the same character (the line numbers stay as they are).
bool ScreenTomlText(const std::string& Text, std::string& Screened, int& Line, std::string& What);

}  // namespace generator
