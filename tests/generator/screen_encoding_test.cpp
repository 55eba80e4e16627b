// Screen files as today's editors save them: UTF-8 with or without a
// byte-order mark, code page 437, tabs. Each is scanned whole and judged by
// what it gives: the slots (POS1.DAT) and the background lines (NS1.DAT).
#include <gtest/gtest.h>

#include <optional>

#include "generator/error_stops.h"
#include "tests/generator/scan_fixture.h"

namespace generator_test {
namespace {

using platform::TextEncoding;
using Lines = std::vector<std::string>;

// A small box with one slot of two, in code page 437 and in UTF-8.
const Lines Cp437Box = {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 __   \xB3", "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9"};
const Lines Cp437BoxBackground = {Cp437Box[0], "\xB3      \xB3", Cp437Box[2]};
const Lines Utf8Box = {"\u250C\u2500\u2500\u2500\u2500\u2500\u2500\u2510", "\u2502 __   \u2502",
                       "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2518"};
const Lines Utf8BoxBackground = {Utf8Box[0], "\u2502      \u2502", Utf8Box[2]};
const std::string ByteOrderMark = "\xEF\xBB\xBF";

struct Outcome {
  Lines Pos1;        // the slots, named F1, F2, ...
  Lines Background;  // NS1.DAT
  std::string Refusal;
};

Outcome Slots(Lines Pos1, Lines Background) { return {std::move(Pos1), std::move(Background), ""}; }
Outcome Refused(std::string Reason) { return {{}, {}, std::move(Reason)}; }

std::string Get(int Row, int Column, int Field) {
  return "@  " + std::to_string(Row) + ", " + std::to_string(Column) + " GET M->F" + std::to_string(Field);
}

struct ScreenEncodingTest : ScanTest {
  // Names as many slots as Expected has.
  Outcome ScanWith(const std::string& Bytes, TextEncoding Encoding, const Outcome& Expected) {
    for (const std::string& Name : WorkFileNames()) std::remove(Name.c_str());
    State = generator::RunState{};
    State.Settings.ScreenFileEncoding = Encoding;
    UseScreenFile(Bytes);
    NameSlots(static_cast<int>(Expected.Pos1.size()));
    try {
      if (!Scan()) return Refused("still waiting for a key");
    } catch (const generator::ScreenFileRefused& Refusal) {
      EXPECT_FALSE(AnyWorkFile());
      return Refused(Refusal.Reason);
    }
    return Slots(SplitCrLf(Dir.ReadFile("POS1.DAT")), SplitCrLf(Dir.ReadFile("NS1.DAT")));
  }
  static Lines SplitCrLf(const std::string& Bytes) {
    Lines Result;
    for (size_t Start = 0, At; (At = Bytes.find("\r\n", Start)) != std::string::npos; Start = At + 2)
      Result.push_back(Bytes.substr(Start, At - Start));
    return Result;
  }
};

TEST_F(ScreenEncodingTest, SlotsAndBackgroundInEveryMode) {
  struct Case {
    const char* Name;
    std::string Bytes;
    Outcome Auto;
    std::optional<Outcome> Utf8;   // when it differs from Auto
    std::optional<Outcome> Cp437;  // when it differs from Auto
  };
  const Outcome BoxAsCp437 = Slots({Get(2, 3, 1)}, Cp437BoxBackground);
  const std::string Utf8Line = "\u2502 __ ";
  const Case Cases[] = {
      {"code page 437 box", CrLfLines(Cp437Box), BoxAsCp437, Refused(" LINE 1 COLUMN 1: BYTE DA IS NOT UTF-8...."), {}},
      // The bytes of each box character would otherwise count as three columns.
      {"UTF-8 box", CrLfLines(Utf8Box), BoxAsCp437, {}, Slots({Get(2, 5, 1)}, Utf8BoxBackground)},
      {"UTF-8 box with a byte-order mark",
       ByteOrderMark + CrLfLines(Utf8Box),
       BoxAsCp437,
       {},
       Slots({Get(2, 5, 1)}, {ByteOrderMark + Utf8Box[0], Utf8BoxBackground[1], Utf8Box[2]})},
      // "─┐" is C4 BF, valid UTF-8 of U+013F, which code page 437 lacks.
      {"code page 437 bytes valid as UTF-8 of a character it lacks",
       CrLfLines({"__\xC4\xBF"}),
       Slots({Get(1, 1, 1)}, {"  \xC4\xBF"}),
       Refused(" LINE 1 COLUMN 3: U+013F IS NOT IN CODE PAGE 437...."),
       {}},
      // "├⌐" is C3 A9, the UTF-8 of é: only the forced code page tells it apart.
      {"code page 437 bytes that read as UTF-8 of its characters",
       CrLfLines({"\xC3\xA9 __"}),
       Slots({Get(1, 3, 1)}, {"\x82   "}),
       {},
       Slots({Get(1, 4, 1)}, {"\xC3\xA9   "})},
      {"UTF-8 with a euro sign",
       CrLfLines({Utf8Line + "\u20AC"}),
       Slots({Get(1, 5, 1)}, {"\u2502    \u20AC"}),
       Refused(" LINE 1 COLUMN 6: U+20AC IS NOT IN CODE PAGE 437...."),
       {}},
      {"UTF-8 with the graphic form of a line end",
       CrLfLines({"x", Utf8Line + "\u25D9"}),
       Slots({Get(2, 5, 1)}, {"x", "\u2502    \u25D9"}),
       Refused(" LINE 2 COLUMN 6: U+25D9 IS A CONTROL CODE IN A FILE...."),
       {}},
      {"UTF-8 with a Latin-1 byte",
       CrLfLines({"ok", Utf8Line + "caf\xE9"}),
       Slots({Get(2, 5, 1)}, {"ok", "\u2502    caf\xE9"}),
       Refused(" LINE 2 COLUMN 9: BYTE E9 IS NOT UTF-8...."),
       {}},
      {"UTF-8 graphic forms of control codes",
       CrLfLines({"\u263A __ \u2302"}),
       Slots({Get(1, 3, 1)}, {"\x01    \x7F"}),
       {},
       Slots({Get(1, 5, 1)}, {"\u263A    \u2302"})},
      {"ASCII", CrLfLines({"Name: ____"}), Slots({Get(1, 7, 1)}, {"Name:     "}), {}, {}},
      {"tabs at several columns",
       CrLfLines({"\t__\tx", "12345\t__", "1234567\t_", "12345678\t_\t\t_"}),
       Slots(
           {Get(1, 9, 1), Get(2, 9, 2), Get(3, 9, 3), Get(4, 17, 4), Get(4, 33, 5)},
           {std::string(16, ' ') + "x", "12345" + std::string(5, ' '), "1234567  ", "12345678" + std::string(25, ' ')}),
       {},
       {}},
      {"tab after a UTF-8 character",
       CrLfLines({"\u2502\t__"}),
       Slots({Get(1, 9, 1)}, {"\xB3" + std::string(9, ' ')}),
       {},
       Slots({Get(1, 9, 1)}, {"\u2502" + std::string(7, ' ')})},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (const auto& [Encoding, Expected] :
         {std::pair{TextEncoding::Auto, C.Auto}, std::pair{TextEncoding::Utf8, C.Utf8.value_or(C.Auto)},
          std::pair{TextEncoding::Cp437, C.Cp437.value_or(C.Auto)}}) {
      SCOPED_TRACE(Encoding == TextEncoding::Auto ? "auto" : Encoding == TextEncoding::Utf8 ? "utf-8" : "cp437");
      const Outcome Got = ScanWith(C.Bytes, Encoding, Expected);
      EXPECT_EQ(Got.Refusal, Expected.Refusal);
      EXPECT_EQ(Got.Pos1, Expected.Pos1);
      EXPECT_EQ(Got.Background, Expected.Background);
    }
  }
}

}  // namespace
}  // namespace generator_test
