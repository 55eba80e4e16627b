// The six generated programs, as one table in the order a run writes them.
// A program's place in the table decides its progress row; to add a program,
// write its line writer and give it a row here.
#pragma once

#include <array>
#include <cstddef>

#include "emitters/emission_inputs.h"

namespace emitters {

class ProgramWriter;

// Writes the lines of one program into a file already created and shown.
using LineWriter = void (*)(ProgramWriter& Program, const EmissionInputs& Inputs);

struct ProgramEmitter {
  const char* Suffix;  // the file name after SystemPrefix, e.g. "MENU.PRG"
  LineWriter WriteLines;
};

// Menu, add, edit, delete, view, print.
extern const std::array<ProgramEmitter, 6> ProgramEmitters;

// The row of the "CREATING" line of the program at Position in the table:
// 5 for the first, then every second row.
int ProgressRow(std::size_t Position);

// Shows the progress line of the program at Position, creates its file
// (SystemPrefix + Suffix, replacing an old one), writes and closes it. A
// failure is thrown as platform::FileFailure or platform::FileNotFound.
void WriteProgram(std::size_t Position, const EmissionInputs& Inputs);

// Every program of the table in order; the first failure stops the run there.
void WriteAllPrograms(const EmissionInputs& Inputs);

// The line writers of the table.
void WriteMenuProgram(ProgramWriter& Program, const EmissionInputs& Inputs);
void WriteAddProgram(ProgramWriter& Program, const EmissionInputs& Inputs);
void WriteEditProgram(ProgramWriter& Program, const EmissionInputs& Inputs);
void WriteDeleteProgram(ProgramWriter& Program, const EmissionInputs& Inputs);
void WriteViewProgram(ProgramWriter& Program, const EmissionInputs& Inputs);
void WritePrintProgram(ProgramWriter& Program, const EmissionInputs& Inputs);

}  // namespace emitters
