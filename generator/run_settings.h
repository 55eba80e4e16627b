// What a generator run is told before it starts, the same for a typed run and
// a batch run.
#pragma once

#include "platform/text_files.h"

namespace generator {

struct RunSettings {
  // How the screen file's bytes are taken: Auto reads a UTF-8 file of code
  // page 437 characters as those characters and any other file as code page
  // 437; Utf8 refuses a file that is no such UTF-8; Cp437 takes the bytes.
  platform::TextEncoding ScreenFileEncoding = platform::TextEncoding::Auto;
};

}  // namespace generator
