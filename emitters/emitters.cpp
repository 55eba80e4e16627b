#include "emitters/emitters.h"

namespace emitters {

void WriteAllPrograms(EmissionInputs&) {}

}  // namespace emitters
