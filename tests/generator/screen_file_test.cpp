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

std::string Repeated(const std::string& Piece, int Count) {
  std::string Text;
  for (int I = 0; I < Count; ++I) Text += Piece;
  return Text;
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
      {"Ctrl-Z ends the file",
       "one\r\ntwo\x1a"
       "three\r\n",
       {"one", "two"}},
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

// Which file a typed name opens, among the files of the directory: the name
// exactly as typed, then its upper-cased form, then the first in byte order of
// the names equal to it when letter case and trailing blanks are ignored.
TEST_F(ScreenFileTest, ATypedNameFindsTheExactFileFirst) {
  const std::string LowerE = "\x82", UpperE = "\x90";  // é and É in code page 437
  struct Case {
    const char* Name;
    std::vector<std::string> Files;
    std::string Typed;
    std::string Found;
  };
  const Case Cases[] = {
      {"exact as typed", {"Abc.Screen", "abc.screen", "ABC.SCREEN"}, "abc.screen", "abc.screen"},
      {"exact, mixed case", {"Abc.Screen", "abc.screen", "ABC.SCREEN"}, "Abc.Screen", "Abc.Screen"},
      {"upper-cased", {"Abc.Screen", "abc.screen", "ABC.SCREEN"}, "abC.screen", "ABC.SCREEN"},
      {"other case, two candidates", {"abc.screen", "Abc.Screen"}, "ABC.SCREEN", "Abc.Screen"},
      {"other case typed, two candidates", {"abc.screen", "Abc.Screen"}, "aBC.SCREEN", "Abc.Screen"},
      {"other case", {"clients.asc"}, "CLIENTS.ASC", "clients.asc"},
      {"typed with a trailing blank", {"clients.asc"}, "CLIENTS.ASC ", "clients.asc"},
      {"a trailing blank on the disk", {"Other.Asc "}, "OTHER.ASC", "Other.Asc "},
      {"the blank on the disk typed too", {"Other.Asc ", "OTHER.asc", "OTHER.ASC "}, "OTHER.ASC ", "OTHER.ASC "},
      {"first in byte order", {"Other.Asc ", "OTHER.asc"}, "OTHER.ASC", "OTHER.asc"},
      {"a letter of the upper half", {"\u00C9CRAN01.ASC"}, LowerE + "cran01.asc", UpperE + "CRAN01.ASC"},
      {"a letter of the upper half, exact",
       {"\u00E9cran01.asc", "\u00C9CRAN01.ASC"},
       LowerE + "cran01.asc",
       LowerE + "cran01.asc"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    testing_support::TempDir Scratch;
    for (const std::string& File : C.Files) Scratch.WriteFile(File, File + "\r\n");
    EXPECT_EQ(generator::FindScreenFile(C.Typed), C.Found);
    // The file found is the file read.
    EXPECT_EQ(generator::ReadScreenFile(C.Typed, Auto), Lines{C.Found});
  }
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

  // The limit counts characters as they are read: 80 box characters of
  // UTF-8 are 240 bytes, tabs are the blanks they stand for.
  EXPECT_EQ(Read(CrLfLines({Repeated("\u2550", 80), std::string(9, '\t') + std::string(8, '_')})),
            Lines({std::string(80, '\xCD'), std::string(72, ' ') + std::string(8, '_')}));
}

TEST_F(ScreenFileTest, FilesPastTheLimitsAreRefusedSayingWhy) {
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
      {"81 box characters of UTF-8", CrLfLines({"x", Repeated("\u2500", 81)}),
       " LINE 2 HAS 81 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"tabs past column 80", CrLfLines({std::string(10, '\t') + "x"}),
       " LINE 1 HAS 81 CHARACTERS, AT MOST 80 CAN BE USED...."},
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
TEST_F(ScreenFileTest, AHugeFileIsRefusedFromFirstKilobytes) {
  const std::string Reason = Refusal(std::string(2000000, '\n'));
  EXPECT_EQ(Reason.rfind(" HAS AT LEAST ", 0), 0u) << Reason;
  EXPECT_NE(Reason.find(" LINES, AT MOST 24 CAN BE USED...."), std::string::npos) << Reason;

  const std::string Slots = Refusal(RunsOfOne(21) + "\r\n" + std::string(3000000, '_') + "\r\n" + RunsOfOne(100));
  EXPECT_EQ(Slots, " HAS AT LEAST 22 FIELDS, AT MOST 20 CAN BE USED....");

  const std::string Long = Refusal("first\r\n\r\n" + std::string(5000000, 'x') + "\r\n");
  EXPECT_EQ(Long.rfind(" LINE 3 HAS AT LEAST ", 0), 0u) << Long;
  EXPECT_NE(Long.find(" CHARACTERS, AT MOST 80 CAN BE USED...."), std::string::npos) << Long;
}

// The message goes on one row after "FILE " and the name. Where the lower
// bound of a very long line would not fit with a long name, the same bound
// is given the shorter way; a message that fits is given as always.
TEST_F(ScreenFileTest, TheRefusalOfAVeryLongLineFitsItsRow) {
  struct Case {
    std::string Name;
    size_t LineNumber;
    std::string Reason;
  };
  const Case Cases[] = {
      {"LONGS.ASC", 1, " LINE 1 HAS AT LEAST 16384 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"LONGS.ASCII", 1, " LINE 1 HAS OVER 16383 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"LONGLINE.ASC", 1, " LINE 1 HAS OVER 16383 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"LONGLINE.ASC", 24, " LINE 24 HAS OVER 16360 CHARACTERS, AT MOST 80 CAN BE USED...."},
      {"LONGLINE.ASC", 2, " LINE 2 HAS 200 CHARACTERS, AT MOST 80 CAN BE USED...."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name + " line " + std::to_string(C.LineNumber));
    const size_t Length = C.Reason.find(" 200 ") != std::string::npos ? 200 : 100000;
    Dir.WriteFile(C.Name, std::string(C.LineNumber - 1, '\n') + std::string(Length, 'x') + "\n");
    std::string Reason;
    try {
      generator::ReadScreenFile(C.Name, Auto);
    } catch (const generator::ScreenFileRefused& Refused) {
      Reason = Refused.Reason;
    }
    EXPECT_EQ(Reason, C.Reason);
    EXPECT_LE(("FILE " + C.Name + Reason).size(), 80u);
  }
}

// A name or file that a run cannot use is refused whatever the file holds;
// a link to a plain file is a plain file.
TEST_F(ScreenFileTest, NamesAndFilesARunCannotUseAreRefused) {
  Dir.WriteFile("CLIENTS.ASC", "Name: ____\r\n");
  ASSERT_EQ(::symlink("CLIENTS.ASC", "LINKED.ASC"), 0);
  EXPECT_EQ(generator::ReadScreenFile("LINKED.ASC", Auto), Lines{"Name: ____"});
  struct Case {
    std::string Name;
    std::string Reason;
  };
  const Case Cases[] = {
      {"SCREEN.DAT", " IS A WORK FILE OF GENFORM...."},
      {"Pos1.dat  ", " IS A WORK FILE OF GENFORM...."},
      {"NS1.DAT", " IS A WORK FILE OF GENFORM...."},
      {"NS2.DAT", " IS A WORK FILE OF GENFORM...."},
      {"SAYS.DAT", " IS A WORK FILE OF GENFORM...."},
      {"SAYS2.DAT", " IS A WORK FILE OF GENFORM...."},
      {"ABCDMENU.PRG", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"ABCDADD.PRG", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"abcdedit.prg", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"ABCDDELT.PRG", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"ABCDVIEW.PRG", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"ABCDPRNT.PRG", " WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"./CLIENTS.ASC", " CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED...."},
      {"/dev/stdin", " CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED...."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Dir.WriteFile(C.Name, "Name: ____\r\n");
    try {
      generator::ReadScreenFile(C.Name, Auto);
      ADD_FAILURE() << "taken";
    } catch (const generator::ScreenFileRefused& Refused) {
      EXPECT_EQ(Refused.Reason, C.Reason);
    }
  }
  // Names close to these are screen files like any other.
  for (const std::string Name : {"SCREEN2.DAT", "ABCMENU.PRG", "ABCDMENU.PRX"}) {
    Dir.WriteFile(Name, "Name: ____\r\n");
    EXPECT_EQ(generator::ReadScreenFile(Name, Auto), Lines{"Name: ____"}) << Name;
  }
}

// Bytes held in memory are read as the same bytes in a file are: the lines
// and every refusal, in each encoding.
TEST_F(ScreenFileTest, BytesInMemoryReadAsAFileOfThoseBytes) {
  using platform::TextEncoding;
  // The lines, or the refusal as its one line.
  auto Outcome = [](auto ReadLines) -> Lines {
    try {
      return ReadLines();
    } catch (const generator::ScreenFileRefused& Refused) {
      return {"refused:" + Refused.Reason};
    }
  };
  const std::string Files[] = {
      "",
      "one\r\n\ttwo ___\rthree\n\x1a"
      "after",
      "\xEF\xBB\xBF\xC3\xA9"
      "cran ____\r\n",
      "caf\xE9 ___\r\n",
      Repeated("_\r\n", 26),
      RunsOfOne(21),
      std::string(90, 'x'),
      Repeated(std::string(100, '_') + "\r\n", 170),
  };
  for (const TextEncoding Encoding : {TextEncoding::Auto, TextEncoding::Utf8, TextEncoding::Cp437})
    for (const std::string& Bytes : Files) {
      SCOPED_TRACE(Bytes.substr(0, 20));
      Dir.WriteFile("SCREEN.ASC", Bytes);
      const Lines FromFile = Outcome([&] { return generator::ReadScreenFile("SCREEN.ASC", Encoding); });
      const Lines FromMemory = Outcome([&] {
        auto File = platform::TextFileReader::FromBytes(Bytes, "SCREEN.ASC", generator::ScreenFileReading(Encoding));
        return generator::ReadScreenLines(*File, "SCREEN.ASC", Encoding);
      });
      EXPECT_EQ(FromMemory, FromFile);
    }
}

}  // namespace
}  // namespace generator_test
