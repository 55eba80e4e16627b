#include "platform/key_decoder.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr unsigned char Escape = 0x1b;

// How far a parse step got: it used Length bytes (and maybe made a key), or
// it needs bytes that have not arrived yet.
struct Step {
  bool NeedsMore = false;
  size_t Length = 0;
  std::optional<std::string> Key;
};

Step NeedMore() { return {true, 0, std::nullopt}; }
Step Swallow(size_t Length) { return {false, Length, std::nullopt}; }
Step Deliver(size_t Length, std::string Key) { return {false, Length, std::move(Key)}; }

// The first number of a parameter list ("3;5" gives 3); -1 when there is none.
int FirstParameter(std::string_view Parameters) {
  int Value = -1;
  for (char C : Parameters) {
    if (C < '0' || C > '9') break;
    Value = (Value < 0 ? 0 : Value * 10) + (C - '0');
    if (Value > 1000) return -1;
  }
  return Value;
}

// Whether CSI n ; m says Ctrl was held (xterm: m - 1 holds Shift 1, Alt 2, Ctrl 4).
bool ControlHeld(std::string_view Parameters) {
  const size_t Semicolon = Parameters.find(';');
  if (Semicolon == std::string_view::npos) return false;
  const int Modifier = FirstParameter(Parameters.substr(Semicolon + 1));
  return Modifier > 1 && ((Modifier - 1) & 4) != 0;
}

// Ctrl-End, Ctrl-PgUp and Ctrl-PgDn are keys of their own on the PC; Ctrl
// with any other key gives the plain key.
std::optional<unsigned char> WithControl(std::optional<unsigned char> Scan, bool Control) {
  if (!Scan || !Control) return Scan;
  switch (*Scan) {
    case ScanEnd: return ScanCtrlEnd;
    case ScanPageUp: return ScanCtrlPageUp;
    case ScanPageDown: return ScanCtrlPageDown;
    default: return Scan;
  }
}

// CSI n ~ (VT220, tmux, screen, the Linux console, rxvt); rxvt's
// modified forms end in $, ^ (Ctrl) or @ instead.
// clang-format off
std::optional<unsigned char> TildeKey(int Number) {
  switch (Number) {
    case 1: case 7: return ScanHome;
    case 2: return ScanIns;
    case 3: return ScanDel;
    case 4: case 8: return ScanEnd;
    case 5: return ScanPageUp;
    case 6: return ScanPageDown;
    case 11: return ScanF1;
    case 12: return ScanF2;
    case 13: return ScanF3;
    case 14: return ScanF4;
    case 15: return ScanF5;
    case 17: return ScanF6;
    case 18: return ScanF7;
    case 19: return ScanF8;
    case 20: return ScanF9;
    case 21: return ScanF10;
    default: return std::nullopt;
  }
}

// The letter that ends CSI A or SS3 A and their kin; lower case a-d are
// rxvt's shifted (CSI) and controlled (SS3) arrows, taken as the plain arrows.
std::optional<unsigned char> LetterKey(char Final) {
  switch (Final) {
    case 'A': case 'a': return ScanUp;
    case 'B': case 'b': return ScanDown;
    case 'C': case 'c': return ScanRight;
    case 'D': case 'd': return ScanLeft;
    case 'H': return ScanHome;
    case 'F': return ScanEnd;
    case 'P': return ScanF1;
    case 'Q': return ScanF2;
    case 'R': return ScanF3;
    case 'S': return ScanF4;
    default: return std::nullopt;
  }
}

// clang-format on
bool IsParameterByte(unsigned char B) { return B >= 0x30 && B <= 0x3f; }
bool IsIntermediateByte(unsigned char B) { return B >= 0x20 && B <= 0x2f && B != '$'; }
// '$' counts as a final byte: rxvt ends shifted keys with it (CSI 2 $).
bool IsFinalByte(unsigned char B) { return (B >= 0x40 && B <= 0x7e) || B == '$'; }

Step FromScan(size_t Length, std::optional<unsigned char> Scan) {
  if (!Scan) return Swallow(Length);
  return Deliver(Length, ExtendedKey(*Scan));
}

// ESC [ ... : parameters, intermediates, one final byte. Text starts at the ESC.
Step ParseCsi(std::string_view Text) {
  size_t I = 2;
  if (I < Text.size() && Text[I] == '[') {  // Linux console F1-F5: ESC [ [ A to E
    if (I + 1 >= Text.size()) return NeedMore();
    const char Final = Text[I + 1];
    if (Final >= 'A' && Final <= 'E')
      return Deliver(I + 2, ExtendedKey(static_cast<unsigned char>(ScanF1 + (Final - 'A'))));
    return Swallow(I + 2);
  }
  const size_t ParameterStart = I;
  while (I < Text.size() && IsParameterByte(static_cast<unsigned char>(Text[I]))) ++I;
  const std::string_view Parameters = Text.substr(ParameterStart, I - ParameterStart);
  bool Intermediates = false;
  while (I < Text.size() && IsIntermediateByte(static_cast<unsigned char>(Text[I]))) ++I, Intermediates = true;
  if (I >= Text.size()) return NeedMore();
  const auto Final = static_cast<unsigned char>(Text[I]);
  // A byte that cannot be in a sequence breaks it off; it is read again as
  // the start of what follows.
  if (!IsFinalByte(Final)) return Swallow(I);
  const size_t Length = I + 1;
  if (Intermediates) return Swallow(Length);
  if (Final == '~' || Final == '$' || Final == '^' || Final == '@') {
    const int Number = FirstParameter(Parameters);
    return FromScan(Length,
                    WithControl(Number < 0 ? std::nullopt : TildeKey(Number), Final == '^' || ControlHeld(Parameters)));
  }
  if (Final == 'Z') return Deliver(Length, ExtendedKey(ScanShiftTab));
  // CSI X and its modified form CSI 1 ; m X.
  if (!Parameters.empty() && FirstParameter(Parameters) != 1) return Swallow(Length);
  return FromScan(Length, WithControl(LetterKey(static_cast<char>(Final)), ControlHeld(Parameters)));
}

// ESC O, optional parameters (a modifier on some terminals), one final byte.
Step ParseSs3(std::string_view Text) {
  size_t I = 2;
  while (I < Text.size() && IsParameterByte(static_cast<unsigned char>(Text[I]))) ++I;
  if (I >= Text.size()) return NeedMore();
  const auto Final = static_cast<unsigned char>(Text[I]);
  if (Final < 0x40 || Final > 0x7e) return Swallow(I);
  return FromScan(I + 1, LetterKey(static_cast<char>(Final)));
}

Step ParseEscape(std::string_view Text) {
  if (Text.size() < 2) return NeedMore();
  switch (Text[1]) {
    case '[': return ParseCsi(Text);
    case 'O': return ParseSs3(Text);
    case '\t': return Deliver(2, ExtendedKey(ScanShiftTab));  // Linux console Shift-Tab
    case '\x1b': return Deliver(1, std::string(1, '\x1b'));   // Esc pressed twice
    default: return Swallow(2);                               // Alt with a key: not a PC key
  }
}

// One UTF-8 character; it becomes its code page 437 byte or is dropped.
Step ParseUtf8(std::string_view Text) {
  const Utf8Character Read = DecodeUtf8(Text);
  if (Read.Result == Utf8Character::Outcome::Incomplete) return NeedMore();
  if (Read.Result == Utf8Character::Outcome::Invalid) return Swallow(Read.Length);
  const std::optional<unsigned char> Code = UnicodeToCp437(Read.Character);
  if (!Code) return Swallow(Read.Length);
  return Deliver(Read.Length, std::string(1, static_cast<char>(*Code)));
}

Step ParseOne(std::string_view Text) {
  const auto B = static_cast<unsigned char>(Text[0]);
  if (B == Escape) return ParseEscape(Text);
  if (B == 0x7f) return Deliver(1, "\b");         // the Backspace key sends DEL
  if (B == 0) return Deliver(1, ExtendedKey(3));  // Ctrl-@, as the PC gives it
  if (B < 0x80) return Deliver(1, std::string(1, static_cast<char>(B)));
  return ParseUtf8(Text);
}

}  // namespace

void KeyDecoder::Feed(std::string_view Bytes, std::deque<std::string>& Queue) {
  Held.append(Bytes);
  size_t Start = 0;
  while (Start < Held.size()) {
    Step S = ParseOne(std::string_view(Held).substr(Start));
    if (S.NeedsMore) break;
    if (S.Key) Queue.push_back(std::move(*S.Key));
    Start += S.Length;
  }
  Held.erase(0, Start);
}

void KeyDecoder::Expire(std::deque<std::string>& Queue) {
  if (Held.size() == 1 && static_cast<unsigned char>(Held[0]) == Escape) Queue.push_back(Held);
  Held.clear();
}

}  // namespace platform
