#include "generator/genform.h"

namespace generator {

int RunGenform() { return 0; }

}  // namespace generator
