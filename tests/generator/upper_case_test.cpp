/*
 * Checks upper-casing of code page 437 bytes: sample plain letters and seven accented ones get
 * their capitals, the other bytes tried stay.
 */
#include "generator/upper_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpperCaseAnswer, LettersAndTheAccentedOnes) {
  EXPECT_EQ(generator::UpperCaseAnswer("abcxyz ABC 019 {}[]`@~"), "ABCXYZ ABC 019 {}[]`@~");
  // These are ä ö ü é ñ å ç and their capitals.
  EXPECT_EQ(generator::UpperCaseAnswer("\x84\x94\x81\x82\xA4\x86\x87"), "\x8E\x99\x9A\x90\xA5\x8F\x80");
  // Other accented letters, the capitals themselves and graphics stay.
  const std::string Others = "\x83\x85\x88\x91\xA0\xE1\x8E\x99\x9A\x90\xA5\x8F\x80\xC4\xDB\xFF";
  EXPECT_EQ(generator::UpperCaseAnswer(Others), Others);
  EXPECT_EQ(generator::UpperCaseAnswer(""), "");
}

}  // namespace
