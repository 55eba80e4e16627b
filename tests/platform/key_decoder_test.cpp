/*
 * Checks how a KeyDecoder turns the bytes a terminal sends into key strings. Feed puts finished
 * keys on the caller's queue and holds back a sequence that is not complete, Pending tells that
 * something is held, and Expire settles it once no more bytes are expected. The table tests send
 * their cases through Decode, which makes a new decoder each time; the tests of waiting, splitting
 * and cutting short drive a decoder themselves, since they look at it between the calls.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/scan_codes.h"

// clang-format off

namespace {

using platform::ExtendedKey;
using platform::KeyDecoder;
namespace keys = platform::keys;

// With ThenExpire the bytes are taken as all there is, so a held ESC becomes a key and a partial
// sequence is dropped. Without it, just the keys Feed finished by itself come back.
std::vector<std::string> Decode(const std::string& Bytes, bool ThenExpire = true) {
  KeyDecoder Decoder;
  std::deque<std::string> Queue;
  Decoder.Feed(Bytes, Queue);
  if (ThenExpire) Decoder.Expire(Queue);
  return {Queue.begin(), Queue.end()};
}

struct Case {
  const char* Name;
  // A plain literal converts only up to its first NUL, so a case with a NUL byte has to build its
  // string with a length.
  std::string Bytes;
  // In the order they are queued; an empty list means the bytes give no key at all.
  std::vector<std::string> Keys;
};

// Every sequence the table knows, from the terminals it was written for.
const std::vector<Case> KnownSequences = {
    {"xterm Up", "\x1b[A", {keys::Up}},
    {"xterm Down", "\x1b[B", {keys::Down}},
    {"xterm Right", "\x1b[C", {keys::Right}},
    {"xterm Left", "\x1b[D", {keys::Left}},
    {"xterm Home", "\x1b[H", {keys::Home}},
    {"xterm End", "\x1b[F", {keys::End}},
    {"SS3 Up", "\x1bOA", {keys::Up}},
    {"SS3 Down", "\x1bOB", {keys::Down}},
    {"SS3 Right", "\x1bOC", {keys::Right}},
    {"SS3 Left", "\x1bOD", {keys::Left}},
    {"SS3 Home", "\x1bOH", {keys::Home}},
    {"SS3 End", "\x1bOF", {keys::End}},
    {"SS3 F1", "\x1bOP", {keys::F1}},
    {"SS3 F2", "\x1bOQ", {ExtendedKey(60)}},
    {"SS3 F3", "\x1bOR", {ExtendedKey(61)}},
    {"SS3 F4", "\x1bOS", {ExtendedKey(62)}},
    {"VT220 Home", "\x1b[1~", {keys::Home}},
    {"VT220 Ins", "\x1b[2~", {keys::Ins}},
    {"VT220 Del", "\x1b[3~", {keys::Del}},
    {"VT220 End", "\x1b[4~", {keys::End}},
    {"VT220 PgUp", "\x1b[5~", {keys::PageUp}},
    {"VT220 PgDn", "\x1b[6~", {keys::PageDown}},
    {"rxvt Home", "\x1b[7~", {keys::Home}},
    {"rxvt End", "\x1b[8~", {keys::End}},
    {"F1", "\x1b[11~", {ExtendedKey(59)}},
    {"F2", "\x1b[12~", {ExtendedKey(60)}},
    {"F3", "\x1b[13~", {ExtendedKey(61)}},
    {"F4", "\x1b[14~", {ExtendedKey(62)}},
    {"F5", "\x1b[15~", {ExtendedKey(63)}},
    {"F6", "\x1b[17~", {ExtendedKey(64)}},
    {"F7", "\x1b[18~", {ExtendedKey(65)}},
    {"F8", "\x1b[19~", {ExtendedKey(66)}},
    {"F9", "\x1b[20~", {ExtendedKey(67)}},
    {"F10", "\x1b[21~", {ExtendedKey(68)}},
    {"Linux console F1", "\x1b[[A", {ExtendedKey(59)}},
    {"Linux console F5", "\x1b[[E", {ExtendedKey(63)}},
    {"Linux console Shift-Tab", "\x1b\t", {keys::ShiftTab}},
    {"CSI Z Shift-Tab", "\x1b[Z", {keys::ShiftTab}},
    {"Ctrl-Left as Left", "\x1b[1;5D", {keys::Left}},
    {"Shift-Up as Up", "\x1b[1;2A", {keys::Up}},
    {"Shift-End as End", "\x1b[1;2F", {keys::End}},
    {"Shift-F1 as F1", "\x1b[1;2P", {keys::F1}},
    {"Ctrl-Del as Del", "\x1b[3;5~", {keys::Del}},
    {"rxvt Shift-Ins as Ins", "\x1b[2$", {keys::Ins}},
    {"rxvt Ctrl-Del as Del", "\x1b[3^", {keys::Del}},
    {"rxvt Shift-Left as Left", "\x1b[d", {keys::Left}},
    {"rxvt Ctrl-Up as Up", "\x1bOa", {keys::Up}},
    {"Ctrl-End", "\x1b[1;5F", {keys::CtrlEnd}},
    {"Ctrl-End by tilde", "\x1b[4;5~", {keys::CtrlEnd}},
    {"Ctrl-PgUp", "\x1b[5;5~", {keys::CtrlPageUp}},
    {"Ctrl-Shift-PgDn", "\x1b[6;6~", {keys::CtrlPageDown}},
    {"rxvt Ctrl-PgDn", "\x1b[6^", {keys::CtrlPageDown}},
    {"Shift-PgDn as PgDn", "\x1b[6;2~", {keys::PageDown}},
};

TEST(KeyDecoder, KnownSequencesGiveCharZeroAndScanCode) {
  for (const Case& C : KnownSequences) {
    // No Expire here: a known sequence must be complete at its last byte. A decoder that went on
    // waiting after the tilde of "\x1b[3~" would leave the queue empty and fail.
    EXPECT_EQ(Decode(C.Bytes, false), C.Keys) << C.Name;
  }
}

TEST(KeyDecoder, PlainBytes) {
  const std::vector<Case> Cases = {
      {"letters", "aZ", {"a", "Z"}},
      {"Enter is CR", "\r", {keys::Enter}},
      {"Tab", "\t", {keys::Tab}},
      {"DEL is Backspace", "\x7f", {keys::Backspace}},
      {"Ctrl-H is Backspace", "\b", {keys::Backspace}},
      {"Ctrl-Y", "\x19", {keys::CtrlY}},
      {"NUL is Ctrl-@", std::string(1, '\0'), {ExtendedKey(3)}},
  };
  // Expire runs after each case and must add nothing, as plain bytes leave nothing held.
  for (const Case& C : Cases) EXPECT_EQ(Decode(C.Bytes), C.Keys) << C.Name;
}

// One character gives one code page byte or nothing, never its single UTF-8 bytes: C3 A4 is U+00E4
// and comes out as 84. DEL must be turned into Backspace while it is still an input byte, because
// the house character also decodes to 7F and has to stay that.
TEST(KeyDecoder, Utf8BecomesCodePage437OrIsDropped) {
  // The literal before "b" is split because a hex escape takes in every hex digit that follows it,
  // and b is one.
  const std::vector<Case> Cases = {
      {"a umlaut", "\xc3\xa4", {"\x84"}},
      {"e acute", "\xc3\xa9", {"\x82"}},
      {"n tilde", "\xc3\xb1", {"\xa4"}},
      {"pound", "\xc2\xa3", {"\x9c"}},
      {"box corner", "\xe2\x94\x98", {"\xd9"}},
      {"full block", "\xe2\x96\x88", {"\xdb"}},
      {"house is code 127, not Backspace", "\xe2\x8c\x82", {"\x7f"}},
      {"house and DEL side by side", "\xe2\x8c\x82\x7f", {"\x7f", keys::Backspace}},
      {"between letters", "a\xc3\xbc" "b", {"a", "\x81", "b"}},
      {"euro sign is not in the code page", "\xe2\x82\xac", {}},
      {"emoji is not in the code page", "x\xf0\x9f\x98\x80y", {"x", "y"}},
      {"graphic form of a control code is no key", "\xe2\x96\xba", {}},
      {"stray continuation byte", "\x80q", {"q"}},
      {"broken character keeps what follows", "\xc3q", {"q"}},
  };
  for (const Case& C : Cases) EXPECT_EQ(Decode(C.Bytes), C.Keys) << C.Name;
}

// The x after most sequences shows where the decoder thinks they end. Stopping too early on
// "\x1b[99~x" would let 9, 9 and ~ through as keys; stopping too late would eat the x. An ESC
// inside an unfinished sequence drops that one and starts afresh, so "\x1b[1" vanishes and the
// "\x1b[A" behind it is still Up.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const std::vector<Case> Cases = {
      {"unknown CSI", "\x1b[99~x", {"x"}},
      {"keypad 5", "\x1b[E" "x", {"x"}},
      {"Linux console keypad 5", "\x1b[G" "x", {"x"}},
      {"focus event", "\x1b[I" "x", {"x"}},
      {"mouse report", "\x1b[<0;12;5M" "x", {"x"}},
      {"F11 is no key here", "\x1b[23~", {}},
      {"Alt with a letter", "\x1bq" "x", {"x"}},
      {"unknown SS3", "\x1bOz" "x", {"x"}},
      {"unknown Linux console key", "\x1b[[Z" "x", {"x"}},
      {"CSI with a parameter other than 1 before a letter", "\x1b[2A" "x", {"x"}},
      {"sequence broken off by a new one", "\x1b[1\x1b[A", {keys::Up}},
  };
  for (const Case& C : Cases) EXPECT_EQ(Decode(C.Bytes), C.Keys) << C.Name;
}

// A single ESC may be the key or the start of a sequence, and Feed cannot tell which, so it queues
// nothing.
TEST(KeyDecoder, LoneEscWaitsForTheDelayThenIsEsc) {
  KeyDecoder Decoder;
  std::deque<std::string> Queue;
  Decoder.Feed("\x1b", Queue);
  EXPECT_TRUE(Queue.empty());
  EXPECT_TRUE(Decoder.Pending());
  // Stands for the delay running out; the test itself needs no clock.
  Decoder.Expire(Queue);
  EXPECT_EQ(Queue, std::deque<std::string>{keys::Esc});
  EXPECT_FALSE(Decoder.Pending());
}

// The second ESC does not join the first into an unknown sequence that would be swallowed.
TEST(KeyDecoder, EscTwiceIsTwoEscKeys) { EXPECT_EQ(Decode("\x1b\x1b"), (std::vector<std::string>{keys::Esc, keys::Esc})); }

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoined) {
  // Fourteen bytes with a plain letter at each end and a CSI, a UTF-8 and an SS3 sequence between,
  // so the cuts fall inside each kind.
  const std::string Bytes = "a\x1b[3;5~\xe2\x94\x80\x1bOPz";
  const std::vector<std::string> Expected = {"a", keys::Del, "\xc4", keys::F1, "z"};
  // Both ends are included: at 0 and at 14 one of the two calls gets an empty string, which must
  // change nothing. At 4 the first call queues "a" and holds "\x1b[3" until ";5~" arrives.
  for (size_t Cut = 0; Cut <= Bytes.size(); ++Cut) {
    KeyDecoder Decoder;
    std::deque<std::string> Queue;
    Decoder.Feed(Bytes.substr(0, Cut), Queue);
    Decoder.Feed(Bytes.substr(Cut), Queue);
    EXPECT_EQ(std::vector<std::string>(Queue.begin(), Queue.end()), Expected) << "cut at " << Cut;
    EXPECT_FALSE(Decoder.Pending());
  }
}

// Unlike a lone ESC, these have gone too far to be the Esc key, so Expire throws them away whole.
TEST(KeyDecoder, SequenceCutShortIsDroppedNotEscAndLetters) {
  for (const std::string Bytes : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x94"}) {
    KeyDecoder Decoder;
    std::deque<std::string> Queue;
    Decoder.Feed(Bytes, Queue);
    EXPECT_TRUE(Decoder.Pending());
    Decoder.Expire(Queue);
    EXPECT_TRUE(Queue.empty()) << Bytes.size();
    // Expire must also reset the decoder: were "\x1b[" still held, the k would end that sequence
    // and be swallowed with it.
    Decoder.Feed("k", Queue);
    EXPECT_EQ(Queue, std::deque<std::string>{"k"});
  }
}

}  // namespace
// clang-format on
