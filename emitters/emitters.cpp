/*
 * Drives the generation from one table: each entry pairs a file suffix with its line writer, and
 * WriteProgram hands that writer a ProgramWriter and closes it before the next program starts.
 */
#include "emitters/emitters.h"

#include "emitters/program_writer.h"

namespace emitters {

const std::array<ProgramEmitter, 6> ProgramEmitters = {{
    {"MENU.PRG", WriteMenuProgram},
    {"ADD.PRG", WriteAddProgram},
    {"EDIT.PRG", WriteEditProgram},
    {"DELT.PRG", WriteDeleteProgram},
    {"VIEW.PRG", WriteViewProgram},
    {"PRNT.PRG", WritePrintProgram},
}};

int ProgressRow(std::size_t Position) { return 5 + 2 * static_cast<int>(Position); }

void WriteProgram(std::size_t Position, const EmissionInputs& Inputs) {
  // A Position of 6 or more throws std::out_of_range here, before a ProgramWriter exists.
  const ProgramEmitter& Emitter = ProgramEmitters.at(Position);
  ProgramWriter Program(Inputs, Emitter.Suffix, ProgressRow(Position));
  Emitter.WriteLines(Program, Inputs);
  Program.Close();
}

void WriteAllPrograms(const EmissionInputs& Inputs) {
  for (std::size_t Position = 0; Position < ProgramEmitters.size(); ++Position) WriteProgram(Position, Inputs);
}

}  // namespace emitters
