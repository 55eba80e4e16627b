/*
 * Pins down how bytes turn into code page 437 text and back. ConvertLine is run through Convert,
 * which asks for tab expansion and returns the text together with the reported fault; rows fix the
 * text, the fault and its column. IsCp437TextInUtf8 is checked on whole and cut-off input, and
 * FileSystemName and NameFromFileSystem as a pair that must undo each other.
 */
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp437.h"

namespace {

using platform::TextEncoding;
using platform::TextFault;
using Kinds = platform::TextFault::Kinds;

// One line's bytes as a screen file's line is read: tabs expanded.
struct Converted {
  std::string Text;
  std::optional<TextFault> Fault;
};
// The true beside the encoding turns tab expansion on. Result.Fault starts empty, so if it is
// still empty afterwards no fault was reported.
Converted Convert(const std::string& Bytes, TextEncoding Encoding) {
  Converted Result;
  Result.Text = platform::ConvertLine(Bytes, {Encoding, true}, Result.Fault);
  return Result;
}

TEST(ConvertLine, Utf8BecomesCodesAndFaultsKeepTheirBytes) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Text;
    // Empty when no fault is expected; the three members after it are then zero and are not
    // compared.
    std::optional<Kinds> Kind;
    // Counted from 1 in columns of the converted text, not in bytes read: in a tab and a euro sign
    // the tab fills columns 1 to 8, so the fault is at 9.
    size_t Column;
    unsigned char Byte;
    // The decoded character when the bytes were valid UTF-8, such as 0x20AC; zero for InvalidUtf8,
    // where there is none.
    char32_t Character;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: \x82 directly
  // before the f would be read as one escape, \x82f.
  const Case Cases[] = {
      {"ASCII", "Name: ____", "Name: ____", {}, 0, 0, 0},
      {"box line", "\u250C\u2500\u2500\u2510", "\xDA\xC4\xC4\xBF", {}, 0, 0, 0},
      {"letters of the upper half",
       "R\u00E9f. \u00BD \u2261 \u2591",
       "R\x82"
       "f. \xAB \xF0 \xB0",
       {},
       0,
       0,
       0},
      {"graphic forms of control codes", "\u263A\u25BA\u2302", "\x01\x10\x7F", {}, 0, 0, 0},
      {"euro sign", "ab\u20ACcd",
       "ab\xE2\x82\xAC"
       "cd",
       Kinds::NotInCp437, 3, 0xE2, 0x20AC},
      {"Latin-1 byte", "caf\xE9 _", "caf\xE9 _", Kinds::InvalidUtf8, 4, 0xE9, 0},
      {"character cut short",
       "\xE2\x94"
       "x",
       "\xE2\x94"
       "x",
       Kinds::InvalidUtf8, 1, 0xE2, 0},
      {"overlong slash", "\xC0\xAF", "\xC0\xAF", Kinds::InvalidUtf8, 1, 0xC0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", "\xE0\x80\xAF", Kinds::InvalidUtf8, 1, 0xE0, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", Kinds::InvalidUtf8, 1, 0xF4, 0},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", Kinds::InvalidUtf8, 1, 0xED, 0},
      {"only the first fault", "\u20AC\xE9", "\xE2\x82\xAC\xE9", Kinds::NotInCp437, 1, 0xE2, 0x20AC},
      // Codes a line cannot hold: the tab, the line ends, the end-of-file mark.
      {"graphic form of the tab", "x\u25CB", "x\xE2\x97\x8B", Kinds::ControlCode, 2, 0xE2, 0x25CB},
      {"graphic form of LF", "\u25D9", "\xE2\x97\x99", Kinds::ControlCode, 1, 0xE2, 0x25D9},
      {"graphic form of Ctrl-Z", "\u2192", "\xE2\x86\x92", Kinds::ControlCode, 1, 0xE2, 0x2192},
      {"column after a tab", "\t\u20AC", "        \xE2\x82\xAC", Kinds::NotInCp437, 9, 0xE2, 0x20AC},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const Converted Got = Convert(C.Bytes, TextEncoding::Utf8);
    EXPECT_EQ(Got.Text, C.Text);
    // ASSERT, since the checks below dereference both optionals; a mismatch leaves the test with
    // its later rows unrun.
    ASSERT_EQ(Got.Fault.has_value(), C.Kind.has_value());
    if (!Got.Fault) continue;
    EXPECT_EQ(Got.Fault->Kind, *C.Kind);
    EXPECT_EQ(Got.Fault->Column, C.Column);
    EXPECT_EQ(Got.Fault->Byte, C.Byte);
    EXPECT_EQ(Got.Fault->Character, C.Character);
  }
}

TEST(ConvertLine, Cp437BytesStayAsTheyAre) {
  // E2 82 AC is a euro sign in UTF-8, put here to show that the encoding passed in decides, not
  // what the bytes look like.
  const std::string Bytes = "\xDA\xC4\xBF \xE2\x82\xAC \xE9";
  const Converted Got = Convert(Bytes, TextEncoding::Cp437);
  EXPECT_EQ(Got.Text, Bytes);
  EXPECT_FALSE(Got.Fault);
}

TEST(ConvertLine, TabsGoToTheNextMultipleOfEightColumns) {
  struct Case {
    std::string Bytes;
    std::string Text;
  };
  // A tab yields one to eight spaces: after 7 characters it adds one to reach column 8, after 8 it
  // adds eight to reach 16.
  const Case Cases[] = {
      {"\tA", std::string(8, ' ') + "A"},
      {"ab\t_", "ab" + std::string(6, ' ') + "_"},
      {"1234567\tX", "1234567 X"},
      {"12345678\tX", "12345678" + std::string(8, ' ') + "X"},
      {"\t\t__", std::string(16, ' ') + "__"},
      {"a\t", "a" + std::string(7, ' ')},
  };
  for (const Case& C : Cases)
    for (const TextEncoding Encoding : {TextEncoding::Cp437, TextEncoding::Utf8})
      EXPECT_EQ(Convert(C.Bytes, Encoding).Text, C.Text) << C.Bytes;
  // A character of several bytes is one column.
  EXPECT_EQ(Convert("\u2500\u2500\tX", TextEncoding::Utf8).Text, "\xC4\xC4" + std::string(6, ' ') + "X");
  std::optional<TextFault> Fault;
  EXPECT_EQ(platform::ConvertLine("a\tb", {TextEncoding::Cp437, false}, Fault), "a\tb");  // work files keep them
}

TEST(IsCp437TextInUtf8, OnlyCp437CharsWithAMultiByteOne) {
  struct Case {
    const char* Name;
    std::string Bytes;
    // True when Bytes is only the head of a longer text, so an unfinished last character does not
    // count against UTF-8.
    bool Cut;
    bool Utf8;
  };
  // One character outside the code page makes the answer false even in valid UTF-8: C4 BF decodes
  // to U+013F, which code page 437 lacks. A byte-order mark at the start is enough for true.
  const Case Cases[] = {
      {"ASCII only", "Name: ____\r\n", false, false},
      {"empty", "", false, false},
      {"UTF-8 box", "\u250C\u2500\u2510\r\n\u2502 __ \u2502\r\n", false, true},
      {"byte-order mark and ASCII",
       "\xEF\xBB\xBF"
       "Name: __\r\n",
       false, true},
      {"byte-order mark and a box", "\xEF\xBB\xBF\u2554\u2550\u2557", false, true},
      {"code page 437 box", "\xDA\xC4\xC4\xBF\r\n\xB3 __ \xB3\r\n", false, false},
      {"code page 437 bytes valid as UTF-8 of a character it lacks", "\xC4\xBF", false, false},
      {"UTF-8 with a euro sign", "\u2500\u2500 \u20AC", false, false},
      {"UTF-8 with a Latin-1 byte", "\u2500\u2500 caf\xE9", false, false},
      {"UTF-8 with the graphic form of LF", "\u2500\u25D9", false, false},
      {"cut inside the last character", "\u2500\u2500\xE2\x94", true, true},
      {"ending inside the last character", "\u2500\u2500\xE2\x94", false, false},
      {"a byte-order mark further on", "\u2500\xEF\xBB\xBF", false, false},
  };
  for (const Case& C : Cases) EXPECT_EQ(platform::IsCp437TextInUtf8(C.Bytes, C.Cut), C.Utf8) << C.Name;
}

TEST(FileSystemName, LettersOfTheUpperHalfAreUtf8OnTheDisk) {
  EXPECT_EQ(platform::FileSystemName("CLIENTS.ASC"), "CLIENTS.ASC");
  EXPECT_EQ(platform::FileSystemName("\x90"
                                     "CRAN01.ASC"),
            "\u00C9CRAN01.ASC");
  EXPECT_EQ(platform::FileSystemName("\x7F"), "\u2302");
  for (int Code = 32; Code < 256; ++Code) {
    const std::string Name(1, static_cast<char>(Code));
    EXPECT_EQ(platform::NameFromFileSystem(platform::FileSystemName(Name)), Name) << Code;
  }
  EXPECT_EQ(platform::NameFromFileSystem("\u00C9CRAN01.ASC"),
            "\x90"
            "CRAN01.ASC");
  // No name a user could type: not UTF-8, a character the code page lacks,
  // the graphic form of a control code.
  for (const std::string Disk : {"caf\xE9", "\u20AC.ASC", "\u263A.ASC"})
    EXPECT_EQ(platform::NameFromFileSystem(Disk), std::nullopt) << Disk;
}

}  // namespace
