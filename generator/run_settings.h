// What a generator run is told before it starts, the same for a typed run and
// a batch run.
#pragma once

#include <optional>

#include "platform/pc.h"
#include "platform/text_files.h"

namespace generator {

struct RunSettings {
  // How the screen file's bytes are taken: Auto reads a UTF-8 file of code
  // page 437 characters as those characters and any other file as code page
  // 437; Utf8 refuses a file that is no such UTF-8; Cp437 takes the bytes.
  platform::TextEncoding ScreenFileEncoding = platform::TextEncoding::Auto;
  // Start at the work screen, without the opening screens (a typed run).
  bool Quick = false;
  // The date and time in line 3 of every program; when empty, the clock's.
  std::optional<platform::TimeOfDay> ProgramDate = std::nullopt;
  // After the programs, create the table and the forms they use where none
  // exists (generator/system_files.h).
  bool CreateFiles = false;
};

}  // namespace generator
