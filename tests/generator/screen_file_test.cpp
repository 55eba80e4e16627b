#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generator/error_stops.h"
#include "generator/screen_file.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {
namespace {

using Lines = std::vector<std::string>;
constexpr auto Auto = platform::TextEncoding::Auto;

std::string RunsOfOne(int Count) {
  std::string Line;
  for (int I = 0; I < Count; ++I) Line += "_ ";
  return Line;
}

struct ScreenFileTest : GeneratorTest {
  Lines Read(const std::string& Bytes, const std::string& Name = "SCREEN.ASC") {
    Dir.WriteFile(Name, Bytes);
    return generator::ReadScreenFile(Name, Auto);
  }
  // The reason a file is refused for; empty when it is taken.
  std::string Refusal(const std::string& Bytes) {
    Dir.WriteFile("SCREEN.ASC", Bytes);
    try {
      generator::ReadScreenFile("SCREEN.ASC", Auto);
    } catch (const generator::ScreenFileRefused& Refused) {
      return Refused.Reason;
    }
    return "";
  }
};

TEST_F(ScreenFileTest, LineEndsOfEveryKindGiveTheSameLines) {
  struct Case {
    const char* Name;
    std::string Bytes;
    Lines Expected;
  };
  const Case Cases[] = {
      {"CR LF", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
      {"LF", "one\n\nthree\n", {"one", "", "three"}},
      {"CR", "one\r\rthree\r", {"one", "", "three"}},
      {"mixed", "one\r\n\nthree\r", {"one", "", "three"}},
      {"no final line end", "one\r\n\r\nthree", {"one", "", "three"}},
      {"two final line ends", "one\r\n\r\n", {"one", ""}},
      {"LF CR is two line ends", "one\n\rtwo", {"one", "", "two"}},
      {"Ctrl-Z ends the file", "one\r\ntwo\x1a" "three\r\n", {"one", "two"}},
      {"Ctrl-Z after the last line end", "one\r\n\x1a", {"one"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Read(C.Bytes), C.Expected);
  }
}

TEST_F(ScreenFileTest, SlotsAreRunsOfUnderscores) {
  EXPECT_EQ(generator::CountSlots(""), 0);
  EXPECT_EQ(generator::CountSlots("_"), 1);
  EXPECT_EQ(generator::CountSlots("__ __"), 2);
  EXPECT_EQ(generator::CountSlots("a___b___"), 2);
  EXPECT_EQ(generator::CountSlots("no slot here"), 0);
}

TEST_F(ScreenFileTest, TheStoredNameFindsAFileWhateverItsLetterCase) {
  Dir.WriteFile("clients.asc", "lower\r\n");
  EXPECT_EQ(generator::FindScreenFile("CLIENTS.ASC"), "clients.asc");
  EXPECT_EQ(generator::FindScreenFile("CLIENTS.ASC "), "clients.asc");  // typed with a trailing blank
  EXPECT_EQ(generator::ReadScreenFile("CLIENTS.ASC", Auto), Lines{"lower"});

  Dir.WriteFile("CLIENTS.ASC", "exact\r\n");
  EXPECT_EQ(generator::FindScreenFile("CLIENTS.ASC"), "CLIENTS.ASC");  // the exact name comes first

  Dir.WriteFile("Other.Asc ", "blank on disk\r\n");
  Dir.WriteFile("OTHER.asc", "upper\r\n");
  EXPECT_EQ(generator::FindScreenFile("OTHER.ASC"), "OTHER.asc");  // first in byte order
  Dir.WriteFile("OTHER.ASC ", "exact with blank\r\n");
  EXPECT_EQ(generator::FindScreenFile("OTHER.ASC "), "OTHER.ASC ");
}

TEST_F(ScreenFileTest, ANameMatchingNoEntryIsMissing) {
  Dir.WriteFile("CLIENTS.AS", "x\r\n");
  Dir.WriteFile("XCLIENTS.ASC", "x\r\n");
  EXPECT_THROW(generator::FindScreenFile("CLIENTS.ASC"), generator::ScreenFileMissing);
  EXPECT_THROW(generator::ReadScreenFile("CLIENTS.ASC", Auto), generator::ScreenFileMissing);
  EXPECT_THROW(generator::FindScreenFile("         "), generator::ScreenFileMissing);
}

TEST_F(ScreenFileTest, FilesAtTheLimitsAreTaken) {
  Lines Full(24, std::string(80, 'x'));
  for (int I = 0; I < 20; ++I) Full[static_cast<size_t>(I)].replace(10, 3, "___");
  EXPECT_EQ(Refusal(CrLfLines(Full)), "");
  EXPECT_EQ(Read(CrLfLines(Full)), Full);
}

TEST_F(ScreenFileTest, FilesPastTheLimitsAreRefusedWithWhatIsWrong) {
  auto LinesOf = [](int Count, const std::string& Line) { return Lines(static_cast<size_t>(Count), Line); };
  Lines LongSeventh = LinesOf(10, "text");
  LongSeventh[6] = std::string(93, 'x');
  Lines LongLast = LinesOf(24, "");
  LongLast[23] = std::string(81, '-');
  Lines ManySlots = LinesOf(12, "_ _");  // 24 slots, the 21st in line 11
  Lines SlotsThenLong = LinesOf(11, "_ _");
  SlotsThenLong.push_back(std::string(100, '_'));  // counted too: the slots came first
  Lines SlotsPastLine24 = LinesOf(12, "_ _");
  for (int I = 0; I < 13; ++I) SlotsPastLine24.push_back("_");  // 25 lines; the slots are found first

  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Reason;
  };
  const Case Cases[] = {
      {"25 lines", CrLfLines(LinesOf(25, "")), " HAS 25 LINES, AT MOST 24 CAN BE USED...."},
      {"31 lines", CrLfLines(LinesOf(31, "a b")), " HAS 31 LINES, AT MOST 24 CAN BE USED...."},
      {"line 7 of 93", CrLfLines(LongSeventh), " LINE 7 HAS 93 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"line 24 of 81", CrLfLines(LongLast), " LINE 24 HAS 81 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"24 slots", CrLfLines(ManySlots), " HAS 24 FIELDS, AT MOST 20 CAN BE USED...."},
      {"21 slots in one line", CrLfLines({std::string(40, '_'), RunsOfOne(21)}),
       " HAS 22 FIELDS, AT MOST 20 CAN BE USED...."},
      {"slots before a long line", CrLfLines(SlotsThenLong), " HAS 23 FIELDS, AT MOST 20 CAN BE USED...."},
      {"slots after line 24 count too", CrLfLines(SlotsPastLine24), " HAS 37 FIELDS, AT MOST 20 CAN BE USED...."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Refusal(C.Bytes), C.Reason);
  }
}

// A huge file is looked at only as far as its first few kilobytes; the
// message then gives a lower bound.
TEST_F(ScreenFileTest, AHugeFileIsRefusedFromItsFirstKilobytes) {
  const std::string Reason = Refusal(std::string(2000000, '\n'));
  EXPECT_EQ(Reason.rfind(" HAS AT LEAST ", 0), 0u) << Reason;
  EXPECT_NE(Reason.find(" LINES, AT MOST 24 CAN BE USED...."), std::string::npos) << Reason;

  const std::string Slots = Refusal(RunsOfOne(21) + "\r\n" + std::string(3000000, '_') + "\r\n" + RunsOfOne(100));
  EXPECT_EQ(Slots, " HAS AT LEAST 22 FIELDS, AT MOST 20 CAN BE USED....");

  const std::string Long = Refusal("first\r\n\r\n" + std::string(5000000, 'x') + "\r\n");
  EXPECT_EQ(Long.rfind(" LINE 3 HAS AT LEAST ", 0), 0u) << Long;
  EXPECT_NE(Long.find(" CHARACTERS, AT MOST 80 CAN BE USED...."), std::string::npos) << Long;
}

}  // namespace
}  // namespace generator_test
