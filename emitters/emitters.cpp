#include "emitters/emitters.h"

namespace emitters {

// The order is fixed: it decides the progress rows, and the add program is
// the first to lower FieldCount to 10 for those after it.
void WriteAllPrograms(EmissionInputs& Inputs) {
  WriteMenuProgram(Inputs);
  WriteAddProgram(Inputs);
  WriteEditProgram(Inputs);
  WriteDeleteProgram(Inputs);
  WriteViewProgram(Inputs);
  WritePrintProgram(Inputs);
}

}  // namespace emitters
