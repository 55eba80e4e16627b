// The other tools' side of the table tests (tests/tables/interop.py).
#pragma once

#include <string>

namespace tables_test {

inline std::string InteropScript() { return std::string(GENFORM_SOURCE_DIR) + "/tests/tables/interop.py"; }

}  // namespace tables_test
