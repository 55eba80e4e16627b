/*
 * Turns text into a form that is fit for one line of a terminal and writes it to standard error
 * under the program's name. EscapedCharacter does the work piece by piece; EscapeText joins the
 * pieces and ShownValue also stops at a length limit. Complain sends the finished line, and
 * FinishStandardOutput uses it to report output that was lost.
 */
#include "platform/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "platform/utf8.h"

namespace platform {

namespace {

// A local static is built on first call, so the name is usable even while other globals are being
// initialised.
std::string& TheName() {
  static std::string Name = program_invocation_short_name;
  return Name;
}

bool BreaksTheLine(char32_t Character) {
  if (Character < 0x20 || (Character >= 0x7f && Character < 0xa0)) return true;
  // Directional marks, embeddings, overrides and isolates: shown as they are,
  // they make the terminal show the rest of the line in another order.
  if (Character == 0x061c || Character == 0x200e || Character == 0x200f) return true;
  if (Character >= 0x2028 && Character <= 0x202e) return true;
  return Character >= 0x2066 && Character <= 0x2069;
}

// The escaped form of the first character of Text; Length is how many bytes it took.
std::string EscapedCharacter(std::string_view Text, std::size_t& Length) {
  const Utf8Character Decoded = DecodeUtf8(Text);
  char Escape[16];
  if (Decoded.Result != Utf8Character::Outcome::Complete) {
    // Only one byte is consumed, so decoding resumes at the very next byte and a good character
    // after a bad byte survives.
    Length = 1;
    std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(Text[0])));
    return Escape;
  }
  Length = Decoded.Length;
  if (!BreaksTheLine(Decoded.Character)) return std::string(Text.substr(0, Length));
  std::snprintf(Escape, sizeof Escape, "\\u%04X", static_cast<unsigned>(Decoded.Character));
  return Escape;
}

}  // namespace

void SetProgramName(const std::string& Name) { TheName() = Name; }

const std::string& ProgramName() { return TheName(); }

std::string EscapeText(const std::string& Utf8) {
  std::string Shown;
  for (std::size_t At = 0, Length = 0; At < Utf8.size(); At += Length)
    Shown += EscapedCharacter(std::string_view(Utf8).substr(At), Length);
  return Shown;
}

std::string ShownValue(const std::string& Utf8) {
  std::string Shown;
  std::size_t Characters = 0;
  for (std::size_t At = 0, Length = 0; At < Utf8.size(); At += Length) {
    const std::string Piece = EscapedCharacter(std::string_view(Utf8).substr(At), Length);
    // An escape counts a character for each of its own.
    const std::size_t Count = Piece.size() > 1 && Piece[0] == '\\' ? Piece.size() : 1;
    // Tested before appending, so no escape is split: after 78 characters, \x9B would make 82, and
    // the dots follow the 78.
    if (Characters + Count > MaxShownCharacters) return Shown + "...";
    Shown += Piece;
    Characters += Count;
  }
  return Shown;
}

std::string MessageLine(const std::string& Message) { return EscapeText(ProgramName() + ": " + Message); }

void Complain(const std::string& Message) {
  const std::string Line = MessageLine(Message) + "\n";
  std::fwrite(Line.data(), 1, Line.size(), stderr);
  std::fflush(stderr);
}

bool FinishStandardOutput() {
  // Cleared so that an error left by an earlier call isn't given as the reason.
  errno = 0;
  std::cout.flush();
  const bool Failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
  if (!Failed) return true;
  // Zero when the failure came from an earlier write; the message then has no reason.
  const int Error = errno;
  Complain(std::string("cannot write to standard output") + (Error ? std::string(": ") + std::strerror(Error) : ""));
  return false;
}

}  // namespace platform
