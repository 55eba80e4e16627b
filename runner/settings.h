// The SET commands' state of a run, from the start of genrun.
#pragma once

#include <string>

namespace runner {

struct Settings {
  bool Talk = true;
  bool Headings = true;
  bool Safety = true;
  bool Scoreboard = true;
  bool Status = false;
  bool Bell = true;
  bool Console = true;
  bool Confirm = false;
  bool Exact = false;
  // SET COLOR TO: the text as written ("W/B,,B"); empty is the start's colours.
  std::string Colour;
  int StandardAttribute = 0x07;  // light grey on black
  int EnhancedAttribute = 0x70;  // black on white

  void Reset() { *this = Settings(); }
};

// The attributes of SET COLOR TO Text: "standard[,enhanced[,border]]" in the
// PC letters (N B G BG R RB GR W, + bright, * blink). An empty part keeps
// what was set; the border is ignored. False for text that is no colour.
bool ApplyColourText(const std::string& Text, Settings& Into);

}  // namespace runner
