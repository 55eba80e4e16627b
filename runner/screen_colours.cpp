// SET COLOR TO: the PC colour letters.
#include <cctype>
#include <optional>

#include "runner/screen.h"

namespace runner {

namespace {

std::string Trimmed(const std::string& Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return "";
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

// One colour of a pair: letters for the colour bits (B 1, G 2, R 4, W all,
// N none, in any order), "+" bright, "*" blink. Nothing: black.
struct Colour {
  int Bits = 0;
  bool Bright = false, Blink = false;
};

std::optional<Colour> ReadColour(const std::string& Text) {
  Colour C;
  for (char Letter : Text) {
    switch (std::toupper(static_cast<unsigned char>(Letter))) {
      case 'B': C.Bits |= 1; break;
      case 'G': C.Bits |= 2; break;
      case 'R': C.Bits |= 4; break;
      case 'W': C.Bits |= 7; break;
      case 'N': break;
      case '+': C.Bright = true; break;
      case '*': C.Blink = true; break;
      case ' ': break;
      default: return std::nullopt;
    }
  }
  return C;
}

// "fore/back" as an attribute byte. A bright background cannot be shown
// beside blinking, so its "+" is taken as blink, as the PC's attribute does.
std::optional<int> ReadPair(const std::string& Text) {
  const std::size_t Slash = Text.find('/');
  const auto Fore = ReadColour(Text.substr(0, Slash));
  const auto Back = ReadColour(Slash == std::string::npos ? "" : Text.substr(Slash + 1));
  if (!Fore || !Back || (Slash != std::string::npos && Text.find('/', Slash + 1) != std::string::npos))
    return std::nullopt;
  const bool Blink = Fore->Blink || Back->Blink || Back->Bright;
  return Back->Bits << 4 | Fore->Bits | (Fore->Bright ? 8 : 0) | (Blink ? 0x80 : 0);
}

}  // namespace

void Screen::SetColour(const std::string& Definition) {
  if (Trimmed(Definition).empty()) {
    Standard = 0x07;
    Enhanced = 0x70;
    return;
  }
  std::optional<int> Parts[2];
  std::size_t Start = 0;
  for (int Part = 0; Part < 3; ++Part) {
    const std::size_t Comma = Definition.find(',', Start);
    const std::string Text =
        Trimmed(Definition.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
    if (Part < 2 && !Text.empty()) {
      Parts[Part] = ReadPair(Text);
      if (!Parts[Part]) throw ScreenError("Invalid color: " + Text);
    }
    if (Comma == std::string::npos) break;
    if (Part == 2) throw ScreenError("Invalid color: " + Definition);
    Start = Comma + 1;
  }
  if (Parts[0]) Standard = *Parts[0];
  if (Parts[1]) Enhanced = *Parts[1];
}

}  // namespace runner
