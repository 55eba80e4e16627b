#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Cp437ToUtf8;
using platform::UnicodeToCp437;

TEST(Cp437, SpotChecks) {
  struct {
    unsigned char Code;
    const char* Utf8;
  } const Cases[] = {
      {0, " "},         {1, "\u263A"},    {16, "\u25BA"},   {17, "\u25C4"},   {24, "\u2191"},   {31, "\u25BC"},
      {32, " "},        {'A', "A"},       {'~', "~"},       {127, "\u2302"},  {0x80, "\u00C7"}, {0x84, "\u00E4"},
      {0x9E, "\u20A7"}, {176, "\u2591"},  {179, "\u2502"},  {196, "\u2500"},  {201, "\u2554"},  {217, "\u2518"},
      {219, "\u2588"},  {0xE1, "\u00DF"}, {0xE6, "\u00B5"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Cp437ToUtf8(C.Code), C.Utf8) << int(C.Code);
}

TEST(Cp437, EveryCodeHasItsOwnSingleCharacter) {
  std::set<std::string> Seen;
  // Starts at 1 because code 0 is shown as a blank, the same as code 32, and would count as a
  // duplicate.
  for (int Code = 1; Code < 256; ++Code) {
    const std::string& Utf8 = Cp437ToUtf8(static_cast<unsigned char>(Code));
    EXPECT_FALSE(Utf8.empty());
    EXPECT_TRUE(Seen.insert(Utf8).second) << "code " << Code << " shares its character";
  }
}

// A text goes over code by code, printable runs and the rest mixed in any
// order, after what the buffer held.
TEST(Cp437, TextIsEveryCodeInTurn) {
  std::string Every, Expected;
  for (int Code = 255; Code >= 0; --Code) {
    for (const char Plain : std::string("ab ")) {
      Every += Plain;
      Expected += Plain;
    }
    Every += static_cast<char>(Code);
    Expected += Cp437ToUtf8(static_cast<unsigned char>(Code));
  }
  EXPECT_EQ(platform::Cp437TextToUtf8(Every), Expected);
  std::string Buffer = "kept\n";
  platform::AppendCp437AsUtf8(Every, Buffer);
  EXPECT_EQ(Buffer, "kept\n" + Expected);
  EXPECT_EQ(platform::Cp437TextToUtf8(""), "");
  EXPECT_EQ(platform::Cp437TextToUtf8("\x01"), "\u263A");
}

// 127 (⌂) is typed as its graphic form too: the DEL byte is the Backspace key.
TEST(Cp437, HouseAndUpperHalfRoundTrip) {
  for (int Code = 127; Code < 256; ++Code) {
    // ASSERT on the next line guards the dereference of an empty result.
    const auto Back = UnicodeToCp437(platform::Cp437ToUnicode(static_cast<unsigned char>(Code)));
    ASSERT_TRUE(Back.has_value()) << Code;
    EXPECT_EQ(*Back, Code);
  }
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // euro sign
  EXPECT_FALSE(UnicodeToCp437(U'\u25BA').has_value());  // ► is code 16, which is Ctrl-P as a key
}

}  // namespace
