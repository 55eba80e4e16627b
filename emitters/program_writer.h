// Writes one generated program: shows its progress line, creates the file and
// writes lines byte for byte, each ended by CR LF. The program takes its name
// only when it is complete and closed, so a failed run never leaves half a
// program in place of a good one. Every failure is thrown
// (platform::FileFailure) and ends the run as an error stop.
#pragma once

#include <string>

#include "emitters/emission_inputs.h"
#include "platform/text_files.h"

namespace emitters {

// One double-quote character, for lines that are easier to read with it apart.
inline const std::string DoubleQuote = "\"";

// No program holds more than the first ten slots' lines of a field work file;
// slots 11 onward never reach any program.
constexpr int MaxCopiedFieldLines = 10;

class ProgramWriter {
 public:
  // Shows "CREATING " and the file name (SystemPrefix + Suffix) at column 1 of
  // ProgressRow, with no line end, then creates the file; it replaces an old
  // one of the name at Close.
  ProgramWriter(const EmissionInputs& Inputs, const std::string& Suffix, int ProgressRow);

  void Line(const std::string& Text);
  // The three comment lines that open every program; the date and time are
  // the inputs' ProgramDate, or the clock's when the third line is written.
  void Header();
  // Every line of NS2.DAT: the background of the painted screen.
  void CopyBackgroundLines();
  // The first FieldCount lines of a field work file (POS1.DAT, SAYS.DAT,
  // SAYS2.DAT), at most MaxCopiedFieldLines of them.
  void CopyFieldLines(const std::string& WorkFile);
  // Flushes, closes and puts the program in place; a write that failed late
  // is reported here.
  void Close();

  const std::string& FileName() const { return Name; }

 private:
  const EmissionInputs& TheInputs;
  std::string TheSuffix;
  std::string Name;
  platform::TextFileWriter Output;
};

}  // namespace emitters
