// The six program emitters, in the order the generator runs them.
#pragma once

#include "emitters/emission_inputs.h"

namespace emitters {

void WriteMenuProgram(EmissionInputs& Inputs);
void WriteAddProgram(EmissionInputs& Inputs);
void WriteEditProgram(EmissionInputs& Inputs);
void WriteDeleteProgram(EmissionInputs& Inputs);
void WriteViewProgram(EmissionInputs& Inputs);
void WritePrintProgram(EmissionInputs& Inputs);

// All six: menu, add, edit, delete, view, print.
void WriteAllPrograms(EmissionInputs& Inputs);

}  // namespace emitters
