/*
 * Feeds fixed byte strings to the UTF-8 decoder, then sends characters through the encoder and
 * back. The first test pins all three parts of a decoding result: the outcome, the bytes used and
 * the character. The second needs no expected bytes, since it compares what went into the encoder
 * with what the decoder reads out of it.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DecodeUtf8;
using platform::EncodeUtf8;
using Outcome = platform::Utf8Character::Outcome;

TEST(Utf8, DecodesOneCharacterFromTheStart) {
  struct {
    const char* Bytes;
    Outcome Result;
    // The bytes a reader may step over: 0 while a character is incomplete, so that its bytes stay
    // for the next try.
    size_t Length;
    char32_t Character;
  } const Cases[] = {
      {"A", Outcome::Complete, 1, U'A'},
      {"\xc3\xa4x", Outcome::Complete, 2, U'\u00E4'},     // ä, then more text
      {"\xe2\x95\x94", Outcome::Complete, 3, U'\u2554'},  // ╔
      {"\xf0\x9f\x98\x80", Outcome::Complete, 4, U'\U0001F600'},
      {"\xc3", Outcome::Incomplete, 0, 0},  // the rest has not arrived
      {"\xe2\x95", Outcome::Incomplete, 0, 0},
      {"\x80", Outcome::Invalid, 1, 0},      // a continuation byte alone
      {"\xc0\x80", Outcome::Invalid, 1, 0},  // lead bytes no character uses
      {"\xf5\x80\x80\x80", Outcome::Invalid, 1, 0},
      {"\xe2\x95x", Outcome::Invalid, 2, 0},         // broken off: x is read again
      {"\xe0\x80\xaf", Outcome::Invalid, 1, 0},      // "/" in three bytes
      {"\xf0\x80\x80\xaf", Outcome::Invalid, 1, 0},  // and in four
      {"\xed\xa0\x80", Outcome::Invalid, 1, 0},      // a surrogate
      {"\xf4\x90\x80\x80", Outcome::Invalid, 1, 0},  // past U+10FFFF
  };
  for (const auto& C : Cases) {
    const platform::Utf8Character Read = DecodeUtf8(C.Bytes);
    EXPECT_EQ(Read.Result, C.Result) << C.Bytes;
    EXPECT_EQ(Read.Length, C.Length) << C.Bytes;
    EXPECT_EQ(Read.Character, C.Character) << C.Bytes;
  }
}

TEST(Utf8, EncodingDecodesBack) {
  // Both sides of each change in encoded length, such as U+07FF with two bytes and U+0800 with
  // three, and the last character, U+10FFFF.
  for (char32_t Character : {U'\0', U'A', U'\u007F', U'\u0080', U'\u00E4', U'\u07FF', U'\u0800', U'\u2554', U'\uFFFD',
                             U'\U00010000', U'\U0010FFFF'}) {
    const std::string Bytes = EncodeUtf8(Character);
    const platform::Utf8Character Read = DecodeUtf8(Bytes);
    EXPECT_EQ(Read.Result, Outcome::Complete) << int(Character);
    // Catches a lost U+0000 too, which must come out as a string of one NUL byte, not an empty
    // one.
    EXPECT_EQ(Read.Length, Bytes.size()) << int(Character);
    EXPECT_EQ(Read.Character, Character) << int(Character);
  }
}

}  // namespace
