// The memory variables the six generated programs keep their own values in.
// A database field of one of these names would be found first where the
// programs mean their variable (dBASE looks up a field before a memory
// variable), so their loops and answers would read and write the record.
#pragma once

#include <string>
#include <vector>

namespace emitters {

// Upper-cased, in the order the programs first use them.
const std::vector<std::string>& ProgramVariableNames();

// Whether Name, upper-cased, is one of them.
bool IsProgramVariable(const std::string& Name);

}  // namespace emitters
