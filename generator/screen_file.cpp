#include "generator/screen_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "generator/error_stops.h"
#include "generator/run_state.h"
#include "generator/screen_file_name.h"
#include "generator/upper_case.h"
#include "platform/file_lookup.h"
#include "platform/text_files.h"

namespace generator {

std::string MatchKey(const std::string& Name) { return platform::FileMatchKey(Name); }

namespace {

// How much of a refused file is looked at to tell how far over the limit it
// is: characters plus lines. A file that is cut there gets "AT LEAST".
constexpr size_t CountBudget = 16384;

class BudgetedReader {
 public:
  explicit BudgetedReader(platform::TextFileReader& File) : Reader(File) {}

  bool AtEnd() { return Cut || Reader.AtEnd(); }
  bool WasCut() const { return Cut; }

  // The next line; Length is its length, or a lower bound once WasCut().
  std::string ReadLine(size_t& Length) {
    Length = 0;
    if (Budget == 0) {
      Cut = true;
      return "";
    }
    std::string Line = Reader.ReadLine(std::string::npos, Length, Budget);
    // A line that used the whole budget may go on: nothing after it is read.
    if (Length >= Budget) Cut = true;
    Budget -= std::min(Budget, Length + 1);
    return Line;
  }

 private:
  platform::TextFileReader& Reader;
  size_t Budget = CountBudget;
  bool Cut = false;
};

// Enough of the file for Auto to decide from all that the budget lets be read.
constexpr size_t AutoScanBytes = 4 * CountBudget;

std::string Number(size_t Value, bool Exact) { return (Exact ? "" : "AT LEAST ") + std::to_string(Value); }

[[noreturn]] void RefuseLines(BudgetedReader& Reader, size_t LinesSoFar) {
  size_t Lines = LinesSoFar, Length = 0;
  while (!Reader.AtEnd()) {
    Reader.ReadLine(Length);
    ++Lines;
  }
  throw ScreenFileRefused(" HAS " + Number(Lines, !Reader.WasCut()) + " LINES, AT MOST " +
                          std::to_string(MaxScreenLines) + " CAN BE USED....");
}

// A line cut by the budget with a long file name would not fit its row as
// "AT LEAST n": it says "OVER n - 1" then, which is the same and shorter.
[[noreturn]] void RefuseLine(const std::string& ScreenFileName, size_t LineNumber, size_t Length, bool Exact) {
  auto Reason = [&](const std::string& Count) {
    return " LINE " + std::to_string(LineNumber) + " HAS " + Count + " CHARACTERS, AT MOST " +
           std::to_string(MaxScreenLineLength) + " CAN BE USED....";
  };
  std::string Why = Reason(Number(Length, Exact));
  if (!RefusalFitsItsRow(ScreenFileName, Why)) Why = Reason("OVER " + std::to_string(Length - 1));
  throw ScreenFileRefused(Why);
}

[[noreturn]] void RefuseCharacter(size_t LineNumber, const platform::TextFault& Fault) {
  std::string What;
  char Code[16];
  switch (Fault.Kind) {
    case platform::TextFault::Kinds::InvalidUtf8:
      std::snprintf(Code, sizeof Code, "%02X", Fault.Byte);
      What = "BYTE " + std::string(Code) + " IS NOT UTF-8";
      break;
    case platform::TextFault::Kinds::NotInCp437:
      std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Fault.Character));
      What = std::string(Code) + " IS NOT IN CODE PAGE 437";
      break;
    case platform::TextFault::Kinds::ControlCode:
      std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Fault.Character));
      What = std::string(Code) + " IS A CONTROL CODE IN A FILE";
      break;
  }
  throw ScreenFileRefused(" LINE " + std::to_string(LineNumber) + " COLUMN " + std::to_string(Fault.Column) + ": " +
                          What + "....");
}

// The slots of the lines still to come are counted as well, to the end of the
// file or of the budget, so that the message tells how many the file has.
[[noreturn]] void RefuseSlots(BudgetedReader& Reader, int SlotsSoFar) {
  size_t Length = 0;
  int Slots = SlotsSoFar;
  while (!Reader.AtEnd()) Slots += CountSlots(Reader.ReadLine(Length));
  throw ScreenFileRefused(" HAS " + Number(static_cast<size_t>(Slots), !Reader.WasCut()) + " FIELDS, AT MOST " +
                          std::to_string(MaxFieldSlots) + " CAN BE USED....");
}

}  // namespace

std::string FindScreenFile(const std::string& TypedName) {
  if (const auto Found = platform::FindFile(TypedName)) return *Found;
  throw ScreenFileMissing();
}

int CountSlots(const std::string& Line) {
  int Slots = 0;
  for (size_t I = 0; I < Line.size(); ++I)
    if (Line[I] == '_' && (I == 0 || Line[I - 1] != '_')) ++Slots;
  return Slots;
}

std::vector<std::string> ReadScreenFile(const std::string& TypedName, platform::TextEncoding Encoding,
                                        std::optional<char32_t>* Lacking) {
  RefuseUnusableName(TypedName);
  std::unique_ptr<platform::TextFileReader> File;
  try {
    File = std::make_unique<platform::TextFileReader>(FindScreenFile(TypedName), ScreenFileReading(Encoding),
                                                      platform::FileKinds::PlainFileOnly);
  } catch (const platform::FileNotFound&) {
    throw ScreenFileMissing();  // gone between the look-up and the opening
  } catch (const platform::NotAPlainFile&) {
    throw ScreenFileRefused(" IS NOT A REGULAR FILE....");
  }
  if (Lacking) *Lacking = File->Cp437LacksCharacter();
  return ReadScreenLines(*File, UpperCaseAnswer(TypedName), Encoding);
}

platform::TextReading ScreenFileReading(platform::TextEncoding Encoding) {
  return platform::TextReading{Encoding, true, AutoScanBytes};
}

std::vector<std::string> ReadScreenLines(platform::TextFileReader& File, const std::string& ScreenFileName,
                                         platform::TextEncoding Encoding) {
  BudgetedReader Reader(File);
  std::vector<std::string> Lines;
  int Slots = 0;
  while (!Reader.AtEnd()) {
    size_t Length = 0;
    std::string Line = Reader.ReadLine(Length);
    const size_t LineNumber = Lines.size() + 1;
    if (LineNumber > MaxScreenLines) RefuseLines(Reader, LineNumber);
    // Auto takes a file as UTF-8 only when all it reads of it is; a fault can
    // come only past that, in a file too big anyway, and is left to the limits.
    if (const auto& Fault = File.LineFault(); Fault && Encoding == platform::TextEncoding::Utf8)
      RefuseCharacter(LineNumber, *Fault);
    if (Length > MaxScreenLineLength) RefuseLine(ScreenFileName, LineNumber, Length, !Reader.WasCut());
    Slots += CountSlots(Line);
    if (Slots > MaxFieldSlots) RefuseSlots(Reader, Slots);
    Lines.push_back(std::move(Line));
  }
  File.Close();
  return Lines;
}

}  // namespace generator
