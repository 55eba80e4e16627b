// The work files: the exact form of their lines, NS2.DAT made
// from NS1.DAT, and their removal at the end of a run.
#pragma once

#include <string>

#include "emitters/work_file_names.h"
#include "generator/run_state.h"
#include "platform/text_files.h"

namespace generator {

using emitters::Ns1WorkFile;
using emitters::Ns2WorkFile;
using emitters::Pos1WorkFile;
using emitters::Says2WorkFile;
using emitters::SaysWorkFile;
using emitters::ScreenWorkFile;

// A whole number as the work files write it: a blank, then the digits.
std::string WorkFileNumber(int Value);

std::string Pos1Line(int FieldRow, int FieldColumn, const std::string& FieldName, const std::string& Picture);
std::string SaysLine(int FieldRow, int FieldColumn, const std::string& FieldName);
std::string Says2Line(int FieldRow, int FieldColumn, const std::string& FieldName);
std::string Ns2Line(int LineNumber, const std::string& BackgroundLine);

// The files the second scanner pass writes, created in this order and open
// while the slots are defined.
struct ScanFiles {
  platform::TextFileWriter Pos1{Pos1WorkFile};
  platform::TextFileWriter Ns1{Ns1WorkFile};
  platform::TextFileWriter Says{SaysWorkFile};
  platform::TextFileWriter Says2{Says2WorkFile};
  void Close() {
    Pos1.Close();
    Ns1.Close();
    Says.Close();
    Says2.Close();
  }
};

// Reads NS1.DAT into the background lines and writes NS2.DAT from them.
void WriteBackgroundLines(RunState& State);

// NS1.DAT, NS2.DAT, POS1.DAT, SAYS.DAT, SAYS2.DAT, SCREEN.DAT; a missing one is no error.
void DeleteWorkFiles();

}  // namespace generator
