/*
 * Splits a colour text at commas and packs the first part into the standard attribute and the
 * second into the enhanced one; further parts are ignored. The work is done on a copy of the
 * settings, so a text refused at its second part leaves the first unchanged too.
 */
#include <cctype>
#include <vector>

#include "runner/settings.h"

namespace runner {

namespace {

// One colour: letters, then + for bright and * for blink, in any order. -1 when none is known.
int ColourNumber(std::string Letters, bool& Bright, bool& Blink) {
  std::string Plain;
  for (char C : Letters) {
    if (C == '+')
      Bright = true;
    else if (C == '*')
      Blink = true;
    else if (C != ' ')
      Plain += static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  }
  static const char* const Names[][2] = {{"N", "0"},  {"B", "1"},  {"G", "2"},  {"BG", "3"}, {"GB", "3"}, {"R", "4"},
                                         {"RB", "5"}, {"BR", "5"}, {"GR", "6"}, {"RG", "6"}, {"W", "7"},  {"", "0"}};
  for (const auto& Name : Names)
    if (Plain == Name[0]) return Name[1][0] - '0';
  return -1;
}

// "fore/back" as an attribute; false when it is no colour.
bool ReadPair(const std::string& Part, int& Attribute) {
  const size_t Slash = Part.find('/');
  bool Bright = false, Blink = false, BackBright = false;
  const int Fore = ColourNumber(Part.substr(0, Slash), Bright, Blink);
  const int Back = Slash == std::string::npos ? 0 : ColourNumber(Part.substr(Slash + 1), BackBright, Blink);
  if (Fore < 0 || Back < 0) return false;
  // "GR+/B" has fore 6, back 1 and bright: 0x10, 0x06 and 0x08 make 0x1E. A + after the slash is
  // read but dropped, while a * on either side sets the blink bit.
  Attribute = (Blink ? 0x80 : 0) | (Back << 4) | Fore | (Bright ? 0x08 : 0);
  return true;
}

}  // namespace

bool ApplyColourText(const std::string& Text, Settings& Into) {
  std::vector<std::string> Parts(1);
  for (char C : Text) {
    if (C == ',')
      Parts.emplace_back();
    else
      Parts.back() += C;
  }
  Settings Result = Into;
  for (size_t I = 0; I < Parts.size() && I < 2; ++I) {
    // A blank part keeps its old attribute, so ",N/W" changes only the enhanced one.
    if (Parts[I].find_first_not_of(' ') == std::string::npos) continue;
    int Attribute = 0;
    if (!ReadPair(Parts[I], Attribute)) return false;
    (I == 0 ? Result.StandardAttribute : Result.EnhancedAttribute) = Attribute;
  }
  Result.Colour = Text;
  Into = Result;
  return true;
}

}  // namespace runner
