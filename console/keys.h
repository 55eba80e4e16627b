// The key codes the programs see: ReadKeyCode gives an ordinary key as its
// character's code and a special key (one that puts character 0 and a scan
// code into the keyboard queue) as KeyOffset plus its scan code. These are the
// names every layer above the PC model uses for them.
#pragma once

#include "platform/scan_codes.h"

namespace console {

constexpr int KeyOffset = 255;
constexpr int KeyNone = 255;  // what ReadKeyCode gives when no key is waiting

constexpr int SpecialKeyCode(platform::ScanCode Scan) { return KeyOffset + Scan; }

constexpr int KeyBackspace = '\b';
constexpr int KeyTab = '\t';
constexpr int KeyEnter = '\r';
constexpr int KeyCtrlU = 0x15;
constexpr int KeyCtrlW = 0x17;
constexpr int KeyCtrlY = 0x19;
constexpr int KeyEsc = 0x1b;

constexpr int KeyShiftTab = SpecialKeyCode(platform::ScanShiftTab);
constexpr int KeyF1 = SpecialKeyCode(platform::ScanF1);
constexpr int KeyHome = SpecialKeyCode(platform::ScanHome);
constexpr int KeyUp = SpecialKeyCode(platform::ScanUp);
constexpr int KeyLeft = SpecialKeyCode(platform::ScanLeft);
constexpr int KeyRight = SpecialKeyCode(platform::ScanRight);
constexpr int KeyEnd = SpecialKeyCode(platform::ScanEnd);
constexpr int KeyDown = SpecialKeyCode(platform::ScanDown);
constexpr int KeyIns = SpecialKeyCode(platform::ScanIns);
constexpr int KeyDel = SpecialKeyCode(platform::ScanDel);
constexpr int KeyPageUp = SpecialKeyCode(platform::ScanPageUp);
constexpr int KeyPageDown = SpecialKeyCode(platform::ScanPageDown);
constexpr int KeyCtrlEnd = SpecialKeyCode(platform::ScanCtrlEnd);
constexpr int KeyCtrlPageUp = SpecialKeyCode(platform::ScanCtrlPageUp);
constexpr int KeyCtrlPageDown = SpecialKeyCode(platform::ScanCtrlPageDown);

// The printable characters a typed key may put into a text.
constexpr bool IsTextKey(int Key) { return Key >= ' ' && Key < KeyNone; }

}  // namespace console
