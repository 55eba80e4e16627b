/*
 * Turns a settings file into a ConfigFile, and later applies that to a run. Whether the text comes
 * from disk or from bytes in memory, ReadWith feeds it line by line to one ConfigReader, which
 * files each name as a SET command, a printer or a warning. Once every line is in, the SET
 * commands are tried on a scratch Session, so a bad value throws ConfigError before the caller
 * holds any result. The caller's Session is touched only by ApplyConfig, which runs the stored
 * commands again.
 */
#include "runner/config_file.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "language/lexer.h"
#include "platform/file_lookup.h"
#include "platform/text_files.h"
#include "runner/printer.h"
#include "runner/set_command.h"
#include "values/calendar.h"

namespace runner {

namespace {

// What a name of CONFIG.DB that is no SET name does.
enum class OwnUse {
  Printer,    // --printer
  Exclusive,  // ON as ever; OFF a warning (shared opening is not offered yet)
  NotUsed,    // the family's, with no meaning here: a warning
};

struct OwnKey {
  const char* Name;
  OwnUse Use;
};

// Searched only after ConfigSetting has found nothing, so a row whose name is also a SET name
// allowed in the file has no effect.
const OwnKey OwnKeys[] = {
    {"PRINTER", OwnUse::Printer},     {"EXCLUSIVE", OwnUse::Exclusive}, {"COMMAND", OwnUse::NotUsed},
    {"MVARSIZ", OwnUse::NotUsed},     {"FILES", OwnUse::NotUsed},       {"BUFFERS", OwnUse::NotUsed},
    {"MAXMEM", OwnUse::NotUsed},      {"TEDIT", OwnUse::NotUsed},       {"WP", OwnUse::NotUsed},
    {"GETS", OwnUse::NotUsed},        {"PROMPT", OwnUse::NotUsed},      {"HELP", OwnUse::NotUsed},
    {"MENU", OwnUse::NotUsed},        {"BUCKET", OwnUse::NotUsed},      {"MEMOWIDTH", OwnUse::NotUsed},
    {"DEFAULT", OwnUse::NotUsed},     {"PATH", OwnUse::NotUsed},        {"TYPEAHEAD", OwnUse::NotUsed},
    {"ECHO", OwnUse::NotUsed},        {"DEBUG", OwnUse::NotUsed},       {"STEP", OwnUse::NotUsed},
    {"INTENSITY", OwnUse::NotUsed},   {"MARGIN", OwnUse::NotUsed},      {"DECIMALS", OwnUse::NotUsed},
    {"ALTERNATE", OwnUse::NotUsed},   {"HISTORY", OwnUse::NotUsed},     {"DELIMITERS", OwnUse::NotUsed},
    {"FIXED", OwnUse::NotUsed},       {"CARRY", OwnUse::NotUsed},       {"DEVICE", OwnUse::NotUsed},
    {"UNIQUE", OwnUse::NotUsed},      {"VIEW", OwnUse::NotUsed},        {"PRINT", OwnUse::NotUsed},
    {"SQLDATABASE", OwnUse::NotUsed}, {"DISPLAY", OwnUse::NotUsed},     {"FUNCTION", OwnUse::NotUsed},
};

// A longer line is no setting of anyone's.
constexpr std::size_t LongestLine = 1024;

// Takes off blanks and tabs at both ends: "  A B " has its first kept character at 2 and its last
// at 4, so 4 - 2 + 1 = 3 characters remain, "A B". Text of blanks alone must return early, as
// substr throws when given npos as its start.
std::string Trimmed(const std::string& Text) {
  const std::size_t First = Text.find_first_not_of(" \t");
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// F and one or two digits: F1 and F10 match, and so do F0 and F99; F100 is too long.
bool IsFunctionKey(const std::string& Name) {
  return Name.size() >= 2 && Name.size() <= 3 && Name[0] == 'F' &&
         std::all_of(Name.begin() + 1, Name.end(), [](char C) { return std::isdigit(static_cast<unsigned char>(C)); });
}

// Gives nullptr for an unknown name and also for a SET that the file may not change; ReadLine then
// looks for either among OwnKeys and the function keys.
const SettingRun* ConfigSetting(const std::string& Name) {
  for (const SettingRun& Setting : SettingRuns())
    if (Setting.InConfigFile && Name == Setting.Name) return &Setting;
  return nullptr;
}

// A name with no syntax row counts as a switch, so ReadSetting writes its command without TO.
language::SettingForm FormOf(const std::string& Name) {
  for (const language::SettingSyntax& Syntax : language::SettingSyntaxes())
    if (Name == Syntax.Name) return Syntax.Form;
  return language::SettingForm::Switch;
}

// Holds the result as it grows. At must be set before Fail or Warn is called, because both put it
// in their message. Config.Settings and Written get one entry each per setting, so one index
// serves both in Try.
class ConfigReader {
 public:
  explicit ConfigReader(std::string Found) { Config.Name = std::move(Found); }

  void ReadLine(int Number, const std::string& Line) {
    const std::string Text = Trimmed(Line);
    if (Text.empty() || Text[0] == '*') return;
    At = Number;
    // The first "=" divides the line, so a value may hold others: "PRINTER = |lp -o a=b" keeps
    // "|lp -o a=b".
    const std::size_t Equals = Text.find('=');
    if (Equals == std::string::npos) Fail(Text + ": NAME = VALUE expected");
    const std::string Name = language::NameKey(Trimmed(Text.substr(0, Equals)));
    const std::string Value = Trimmed(Text.substr(Equals + 1));
    if (ConfigSetting(Name)) return ReadSetting(Name, Value);
    for (const OwnKey& Key : OwnKeys)
      if (Name == Key.Name) return ReadOwn(Key, Value);
    if (IsFunctionKey(Name)) return Warn(Name + " is not used by genrun; ignored");
    Warn(Name + " is not a setting genrun knows; ignored");
  }

  void TooLong(int Number) {
    At = Number;
    Fail("the line is longer than " + std::to_string(LongestLine) + " characters");
  }

  // Every SET tried on a run of its own, so that a value the setting refuses
  // is found before the real run starts. The date style, which is the
  // process's, is given back as it was.
  void Try() {
    const values::DateStyle Kept = values::CurrentDateStyle();
    // The destructor gives the style back on both ways out: after the last setting, and when Fail
    // throws from inside the loop.
    struct KeepStyle {
      values::DateStyle Style;
      ~KeepStyle() { values::UseDateStyle(Style); }
    } Keeping{Kept};
    // One Session takes all the settings in file order, so each is tried on top of those before
    // it, just as ApplyConfig will run them.
    Session Trial;
    for (std::size_t I = 0; I < Config.Settings.size(); ++I) {
      try {
        RunSet(Trial, Config.Settings[I].Set);
      } catch (const std::exception& Refused) {
        // At still holds the last line that ReadLine used, so it goes back to the refused
        // setting's own line.
        At = Config.Settings[I].Line;
        Fail(Written[I] + ": " + Refused.what());
      }
    }
  }

  ConfigFile Config;

 private:
  void ReadSetting(const std::string& Name, const std::string& Value) {
    const bool Switch = FormOf(Name) == language::SettingForm::Switch;
    const std::string Text = "SET " + Name + (Switch ? " " : " TO ") + Value;
    language::Command Set = language::ParseCommandNow(Text, At);
    // A value can spoil the command without a Problem being set, so the verb is checked too.
    // Trimmed tidies the message when the value is empty: "DATE = " is shown as "DATE =".
    if (Set.Kind != language::Verb::Set || !Set.Problem.empty())
      Fail(Trimmed(Name + " = " + Value) + ": " + (Set.Problem.empty() ? "not a value of " + Name : Set.Problem));
    Config.Settings.push_back({At, std::move(Set)});
    Written.push_back(Trimmed(Name + " = " + Value));
  }

  void ReadOwn(const OwnKey& Key, const std::string& Value) {
    switch (Key.Use) {
      case OwnUse::Printer:
        if (Value.empty() || Value == "|") Fail("PRINTER = " + Value + ": a file or '|COMMAND' is needed");
        // A second PRINTER line replaces the first, value and line number together.
        Config.Printer = Value;
        Config.PrinterLine = At;
        return;
      case OwnUse::Exclusive: {
        const std::string Upper = language::NameKey(Value);
        if (Upper == "ON") return;
        if (Upper != "OFF") Fail("EXCLUSIVE = " + Value + ": ON or OFF expected");
        return Warn("EXCLUSIVE = OFF: tables cannot be opened shared yet; each is opened for this run alone");
      }
      case OwnUse::NotUsed: return Warn(std::string(Key.Name) + " is not used by genrun; ignored");
    }
  }

  std::string Where() const { return Config.Name + ":" + std::to_string(At) + ": "; }
  [[noreturn]] void Fail(const std::string& Problem) const { throw ConfigError(Where() + Problem); }
  void Warn(const std::string& Problem) { Config.Warnings.push_back(Where() + Problem); }

  int At = 0;
  std::vector<std::string> Written;  // each setting's line, NAME = VALUE
};

// The lines of a file, then every SET they mean tried.
ConfigFile ReadWith(platform::TextFileReader& File, const std::string& Name) {
  ConfigReader Reader(Name);
  try {
    for (int Number = 1; !File.AtEnd(); ++Number) {
      std::size_t Length = 0;
      const std::string Line = File.ReadLine(LongestLine, Length, LongestLine + 1);
      // A line of 1024 characters passes; one of 1025 ends the reading before any of it is parsed.
      if (Length > LongestLine) Reader.TooLong(Number);
      Reader.ReadLine(Number, Line);
    }
    File.Close();
  } catch (const ConfigError&) {
    // Must stand before the handler below: ConfigError is a std::exception too, and would be
    // wrapped in a second message, "cannot be read".
    throw;
  } catch (const std::exception& Failure) {
    throw ConfigError(Name + ": cannot be read: " + Failure.what());
  }
  Reader.Try();
  return std::move(Reader.Config);
}

}  // namespace

std::optional<ConfigFile> ReadConfigFile(const std::string& Name) {
  const std::optional<std::string> Found = platform::FindFile(Name);
  if (!Found) return std::nullopt;
  std::unique_ptr<platform::TextFileReader> File;
  try {
    File =
        std::make_unique<platform::TextFileReader>(*Found, platform::TextReading{}, platform::FileKinds::PlainFileOnly);
  } catch (const std::exception& Failure) {
    // A file that is there but cannot be opened is an error; nullopt is kept for one that was not
    // found.
    throw ConfigError(*Found + ": cannot be read: " + Failure.what());
  }
  return ReadWith(*File, *Found);
}

ConfigFile ReadConfigBytes(const std::string& Bytes, const std::string& Name) {
  const auto File = platform::TextFileReader::FromBytes(Bytes, Name);
  return ReadWith(*File, Name);
}

// Config.Printer and Config.Warnings are left to the caller. An error from RunSet passes through
// as it is, without the file's name and line.
void ApplyConfig(Session& S, const ConfigFile& Config) {
  for (const ConfigLine& Line : Config.Settings) RunSet(S, Line.Set);
}

}  // namespace runner
