// A CONFIG.DB's bytes, read as genrun reads one at its start: refused with
// one line naming the file and the line, or taken with one line for each
// warning, and then applied to a run without a fault. Nothing may crash,
// hang or throw anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless_backend.h"
#include "platform/pc.h"
#include "runner/config_file.h"
#include "runner/session.h"

namespace {

bool OneLine(const std::string& Text) {
  return Text.rfind("CONFIG.DB", 0) == 0 && Text.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static platform::HeadlessBackend Headless;
  static const bool Installed = (platform::Install(Headless), true);
  (void)Installed;
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  runner::ConfigFile Config;
  try {
    Config = runner::ReadConfigBytes(Bytes);
  } catch (const runner::ConfigError& Refused) {
    if (!OneLine(Refused.what())) std::abort();
    return 0;
  }
  for (const std::string& Warning : Config.Warnings)
    if (!OneLine(Warning)) std::abort();
  if (Config.Printer && (Config.Printer->empty() || *Config.Printer == "|")) std::abort();
  runner::Session Run;
  runner::ApplyConfig(Run, Config);
  return 0;
}
