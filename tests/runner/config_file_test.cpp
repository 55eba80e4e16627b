// CONFIG.DB: each file read into the settings of a run, or refused with the
// file and the line; the names genrun has no use for are warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runner/config_file.h"
#include "runner/session.h"
#include "tests/support/case_names.h"
#include "tests/support/script_session.h"
#include "values/calendar.h"

namespace {

// A case goes one of two ways: with an Error the file must be refused and the last two members are
// not looked at; without one the file must be taken, and both are.
struct ConfigCase {
  const char* Name;
  const char* File;   // CONFIG.DB's bytes
  const char* Error;  // the ConfigError's text; "" when the file is taken
  // The whole list in file order, so an extra warning fails the case as surely as a missing one.
  std::vector<std::string> Warnings;
  // What the run holds once the file is applied (nullptr: not looked at).
  std::function<bool(runner::Session&, const runner::ConfigFile&)> Holds;
};

class ConfigFiles : public ::testing::TestWithParam<ConfigCase> {
 protected:
  // Only this fixture needs a script session, as its cases build a Session; the plain tests at the
  // end just read the file.
  testing_support::ScriptSession Script;
  testing_support::TempDir Dir;
};

TEST_P(ConfigFiles, AreTakenOrRefused) {
  const ConfigCase& Case = GetParam();
  Dir.WriteFile("CONFIG.DB", Case.File);
  std::optional<runner::ConfigFile> Config;
  // Stays empty when nothing is thrown, so the one comparison below catches a wrong message, a
  // refusal that was not expected and a bad file that was taken.
  std::string Error;
  try {
    Config = runner::ReadConfigFile();
  } catch (const runner::ConfigError& Refused) {
    Error = Refused.what();
  }
  EXPECT_EQ(Error, Case.Error);
  // Reading tries every setting, and leaves the run's date style as it was.
  EXPECT_EQ(values::DateText(values::JulianDay(2026, 3, 7)), "03/07/26");
  if (!Case.Error[0]) {
    // ASSERT rather than EXPECT, because the lines after it dereference Config.
    ASSERT_TRUE(Config.has_value());
    EXPECT_EQ(Config->Warnings, Case.Warnings);
    // Reading and applying are two steps: ReadConfigFile only returns the settings, and
    // ApplyConfig puts them into a run. A new Session for each case means that what Holds sees
    // comes from this file or from the defaults.
    runner::Session Run;
    runner::ApplyConfig(Run, *Config);
    // A case given nullptr has an empty function here, and calling that would throw.
    if (Case.Holds) {
      EXPECT_TRUE(Case.Holds(Run, *Config));
    }
  }
  // The date style belongs to the process and not to the Session, so it outlives Run. Without this
  // reset, the case after DateBritish would find 07/03/26 where the check above wants 03/07/26.
  values::UseDateStyle({});
}

using runner::ConfigFile;
using runner::Session;

// Shared by the cases BRITISH and dmy, two names for one order. The arguments go unused because
// the order is read from the process-wide style.
bool Dmy(Session&, const ConfigFile&) { return values::CurrentDateStyle().Order == values::DateOrder::DayMonthYear; }

INSTANTIATE_TEST_SUITE_P(
    , ConfigFiles,
    ::testing::Values(
        ConfigCase{
            "Confirm", "CONFIRM = ON\r\n", "", {}, [](Session& S, const ConfigFile&) { return S.Display.Confirm(); }},
        ConfigCase{"AnyCaseAndBlanks",
                   "  confirm=on  \n",
                   "",
                   {},
                   [](Session& S, const ConfigFile&) { return S.Display.Confirm(); }},
        ConfigCase{"RemarksAndBlankLines",
                   "* for the typist\n\n   \nBELL = OFF\n",
                   "",
                   {},
                   [](Session& S, const ConfigFile&) { return !S.Display.Bell(); }},
        ConfigCase{"LaterLineWins",
                   "EXACT = ON\nEXACT = OFF\n",
                   "",
                   {},
                   [](Session& S, const ConfigFile&) { return !S.Set.Exact; }},
        ConfigCase{"Switches",
                   "EXACT = ON\nSAFETY = OFF\nESCAPE = OFF\nDELETED = ON\n",
                   "",
                   {},
                   [](Session& S, const ConfigFile&) { return S.Set.Exact && !S.Set.Safety && !S.Set.Escape; }},
        ConfigCase{"DateBritish", "DATE = BRITISH\n", "", {}, Dmy},
        ConfigCase{"DateLowerCase", "date = dmy\n", "", {}, Dmy},
        ConfigCase{"Century",
                   "CENTURY = ON\n",
                   "",
                   {},
                   [](Session&, const ConfigFile&) { return values::CurrentDateStyle().Century; }},
        ConfigCase{"Epoch",
                   "EPOCH = 1900\n",
                   "",
                   {},
                   [](Session&, const ConfigFile&) { return values::CurrentDateStyle().Epoch == 1900; }},
        ConfigCase{"Printer",
                   "PRINTER = |lp -d office\n",
                   "",
                   {},
                   [](Session&, const ConfigFile& C) { return C.Printer == "|lp -d office" && C.PrinterLine == 1; }},
        ConfigCase{"ExclusiveOn", "EXCLUSIVE = ON\n", "", {}, nullptr},
        ConfigCase{"ExclusiveOff",
                   "EXCLUSIVE = OFF\n",
                   "",
                   {"CONFIG.DB:1: EXCLUSIVE = OFF: tables cannot be opened shared yet; each is opened for this run "
                    "alone"},
                   nullptr},
        ConfigCase{
            "FamilyKeys",
            "COMMAND = DO MENU\nFILES = 20\nBUFFERS=15\nF2 = DIR;\nMVARSIZ = 6\nCONFIRM = ON\n",
            "",
            {"CONFIG.DB:1: COMMAND is not used by genrun; ignored", "CONFIG.DB:2: FILES is not used by genrun; ignored",
             "CONFIG.DB:3: BUFFERS is not used by genrun; ignored", "CONFIG.DB:4: F2 is not used by genrun; ignored",
             "CONFIG.DB:5: MVARSIZ is not used by genrun; ignored"},
            [](Session& S, const ConfigFile&) { return S.Display.Confirm(); }},
        ConfigCase{"UnknownKeys",
                   "FROBNICATE = 3\nINDEX = CLIENTS\n",
                   "",
                   {"CONFIG.DB:1: FROBNICATE is not a setting genrun knows; ignored",
                    "CONFIG.DB:2: INDEX is not a setting genrun knows; ignored"},
                   nullptr},
        ConfigCase{"BadSwitch",
                   "* typist\nCONFIRM = MAYBE\n",
                   "CONFIG.DB:2: CONFIRM = MAYBE: ON or OFF expected, not MAYBE",
                   {},
                   nullptr},
        ConfigCase{"EmptyValue", "BELL =\n", "CONFIG.DB:1: BELL =: ON or OFF expected, not end of line", {}, nullptr},
        ConfigCase{"BadDate",
                   "CONFIRM = ON\n\nDATE = SWEDISH\n",
                   "CONFIG.DB:3: DATE = SWEDISH: No date format SWEDISH; the formats are AMERICAN ANSI BRITISH "
                   "FRENCH GERMAN ITALIAN JAPAN USA MDY DMY YMD",
                   {},
                   nullptr},
        ConfigCase{
            "BadEpoch", "EPOCH = 26\n", "CONFIG.DB:1: EPOCH = 26: The epoch is a year from 100 to 9999", {}, nullptr},
        ConfigCase{"EpochNotANumber",
                   "EPOCH = NINETEEN\n",
                   "CONFIG.DB:1: EPOCH = NINETEEN: Variable not found: NINETEEN",
                   {},
                   nullptr},
        ConfigCase{"BadColour", "COLOR = Q/Z\n", "CONFIG.DB:1: COLOR = Q/Z: Invalid color: Q/Z", {}, nullptr},
        ConfigCase{"NoEquals", "CENTURY ON\n", "CONFIG.DB:1: CENTURY ON: NAME = VALUE expected", {}, nullptr},
        ConfigCase{
            "EmptyPrinter", "PRINTER = |\n", "CONFIG.DB:1: PRINTER = |: a file or '|COMMAND' is needed", {}, nullptr},
        ConfigCase{"BadExclusive",
                   "EXCLUSIVE = SOMETIMES\n",
                   "CONFIG.DB:1: EXCLUSIVE = SOMETIMES: ON or OFF expected",
                   {},
                   nullptr}),
    testing_support::NameOfCase());

TEST(ConfigFile, NoFileIsNoSettings) {
  testing_support::TempDir Dir;
  // A missing file gives an empty optional and no error, so a caller must test the result before
  // using it.
  EXPECT_FALSE(runner::ReadConfigFile().has_value());
}

TEST(ConfigFile, AFileOfAnyLetterCaseIsFound) {
  testing_support::TempDir Dir;
  Dir.WriteFile("config.db", "CONFIRM = ON\n");
  const auto Config = runner::ReadConfigFile();
  ASSERT_TRUE(Config.has_value());
  // Name keeps the spelling found on disk, not the upper-case one.
  EXPECT_EQ(Config->Name, "config.db");
  EXPECT_EQ(Config->Settings.size(), 1u);
}

// The first part has its own block so that its TempDir ends before the second is made; the folder
// and the file both bear the name CONFIG.DB.
TEST(ConfigFile, ALongLineOrAFolderIsRefused) {
  {
    testing_support::TempDir Dir;
    std::filesystem::create_directory("CONFIG.DB");
    try {
      runner::ReadConfigFile();
      ADD_FAILURE() << "a folder was read";
    } catch (const runner::ConfigError& Refused) {
      // rfind from position 0 matches only at the start, so this tests a prefix; the rest of the
      // message is left open.
      EXPECT_EQ(std::string(Refused.what()).rfind("CONFIG.DB: cannot be read: ", 0), 0u) << Refused.what();
    }
  }
  testing_support::TempDir Dir;
  // The second line has 2002 characters, the remark's star and blank included, against a limit of
  // 1024. Being a remark does not excuse it.
  Dir.WriteFile("CONFIG.DB", "CONFIRM = ON\n* " + std::string(2000, 'x') + "\n");
  EXPECT_THROW(
      {
        try {
          runner::ReadConfigFile();
        } catch (const runner::ConfigError& Refused) {
          EXPECT_STREQ(Refused.what(), "CONFIG.DB:2: the line is longer than 1024 characters");
          // Thrown on after its text is checked, since EXPECT_THROW would fail if the exception
          // ended here. A read that throws nothing fails there too.
          throw;
        }
      },
      runner::ConfigError);
}

}  // namespace
