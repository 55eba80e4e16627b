#include "emitters/program_writer.h"

#include <algorithm>

#include "console/console.h"
#include "emitters/work_file_names.h"

namespace emitters {

namespace {
// The progress line comes before the file is created, so it is already on
// the screen when creating the file fails.
std::string ShowProgress(const std::string& FileName, int ProgressRow) {
  console::MoveTo(ProgressRow, 1);
  console::PutProgressLine("CREATING " + FileName);
  return FileName;
}
}  // namespace

ProgramWriter::ProgramWriter(const EmissionInputs& Inputs, const std::string& Suffix, int ProgressRow)
    : TheInputs(Inputs),
      TheSuffix(Suffix),
      Name(ShowProgress(Inputs.SystemPrefix + Suffix, ProgressRow)),
      Output(Name, platform::FileReplacement::WhenComplete) {}

void ProgramWriter::Line(const std::string& Text) { Output.WriteLine(Text); }

void ProgramWriter::Header() {
  Line("*  THIS PROGRAM WAS CREATED WITH GENFORM");
  Line("*  IT IS FOR USE WITH DBXL OR QUICKSILVER");
  const platform::TimeOfDay When = TheInputs.ProgramDate ? *TheInputs.ProgramDate : platform::Now();
  Line("*  THIS IS " + TheInputs.SystemPrefix + TheSuffix + "        " + console::DateText(When) + "    " +
       console::TimeText(When));
}

void ProgramWriter::CopyBackgroundLines() {
  platform::TextFileReader Background(Ns2WorkFile);
  while (!Background.AtEnd()) Line(Background.ReadLine());
  Background.Close();
}

void ProgramWriter::CopyFieldLines(const std::string& WorkFile) {
  const int Count = std::min(TheInputs.FieldCount, MaxCopiedFieldLines);
  platform::TextFileReader Fields(WorkFile);
  // A field file never holds fewer lines than FieldCount; should it, the copy
  // ends with the file rather than writing empty lines.
  for (int I = 0; I < Count && !Fields.AtEnd(); ++I) Line(Fields.ReadLine());
  Fields.Close();
}

void ProgramWriter::Close() { Output.Close(); }

}  // namespace emitters
