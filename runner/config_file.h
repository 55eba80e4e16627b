// CONFIG.DB: the settings a user chooses for every run, read from the current
// directory when genrun starts, as the dBASE family reads its own. A setting
// a line, NAME = VALUE, blanks around either, the name in any letter case; a
// line whose first character is "*" is a remark, a blank line nothing.
//
// What each name sets is one table (config_file.cpp) beside the SET tables:
//   - a SET name the runtime lets CONFIG.DB set (SettingRun::InConfigFile)
//     is read as that SET: "CONFIRM = ON" is SET CONFIRM ON, "DATE =
//     BRITISH" SET DATE TO BRITISH, "EPOCH = 1950" SET EPOCH TO 1950, so the
//     file and the command share their reading and their effect;
//   - PRINTER is --printer (the command line wins);
//   - EXCLUSIVE ON is how tables are opened anyway; OFF asks for shared
//     opening, which genrun does not offer yet: a warning, and the tables
//     are opened exclusively all the same, which keeps the data safe;
//   - a name of the family that genrun has no use for (COMMAND, MVARSIZ,
//     FILES, BUFFERS, ...), and a name nobody knows, is a warning and
//     ignored, so that a CONFIG.DB written for another program still serves.
// A value a known name cannot take is a ConfigError: genrun stops with it
// before anything is drawn.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/command.h"
#include "runner/session.h"

namespace runner {

inline constexpr const char* ConfigFileName = "CONFIG.DB";

// "CONFIG.DB:LINE: what is wrong", for standard error.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ConfigLine {
  int Line = 0;
  language::Command Set;  // the SET command the line means
};

struct ConfigFile {
  std::string Name;  // as found on the disk
  std::vector<ConfigLine> Settings;
  std::optional<std::string> Printer;
  int PrinterLine = 0;
  // One line each, "CONFIG.DB:LINE: ...", for standard error.
  std::vector<std::string> Warnings;
};

// The CONFIG.DB of the current directory (found as every file a program
// names is); nullopt when there is none. Every SET it means is tried on a
// run of its own, so a value that cannot be set is found here. Throws
// ConfigError.
std::optional<ConfigFile> ReadConfigFile(const std::string& Name = ConfigFileName);
// Bytes read as the file of that name would be.
ConfigFile ReadConfigBytes(const std::string& Bytes, const std::string& Name = ConfigFileName);

// Makes the run's settings those of the file, in its order: at the start of
// the run, once its screen has been reset.
void ApplyConfig(Session& S, const ConfigFile& Config);

}  // namespace runner
