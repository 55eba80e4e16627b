// Scan codes of the PC keyboard for the keys that yield character 0 first.
#pragma once

#include <string>

namespace platform {

// clang-format off
enum ScanCode : unsigned char {
  ScanShiftTab = 15,
  ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63,
  ScanF6 = 64, ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF10 = 68,
  ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75, ScanRight = 77,
  ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanIns = 82, ScanDel = 83,
  ScanCtrlEnd = 117, ScanCtrlPageDown = 118, ScanCtrlPageUp = 132,
};
// clang-format on

// The two characters a special key puts into the keyboard queue.
inline std::string ExtendedKey(unsigned char Scan) { return std::string(1, '\0') + static_cast<char>(Scan); }

// Keys by name, as the keyboard queue holds them.
namespace keys {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";
inline const std::string CtrlY = "\x19";
inline const std::string ShiftTab = ExtendedKey(ScanShiftTab);
inline const std::string Home = ExtendedKey(ScanHome);
inline const std::string Up = ExtendedKey(ScanUp);
inline const std::string PageUp = ExtendedKey(ScanPageUp);
inline const std::string Left = ExtendedKey(ScanLeft);
inline const std::string Right = ExtendedKey(ScanRight);
inline const std::string End = ExtendedKey(ScanEnd);
inline const std::string Down = ExtendedKey(ScanDown);
inline const std::string PageDown = ExtendedKey(ScanPageDown);
inline const std::string Ins = ExtendedKey(ScanIns);
inline const std::string Del = ExtendedKey(ScanDel);
inline const std::string F1 = ExtendedKey(ScanF1);
inline const std::string CtrlEnd = ExtendedKey(ScanCtrlEnd);
inline const std::string CtrlPageDown = ExtendedKey(ScanCtrlPageDown);
inline const std::string CtrlPageUp = ExtendedKey(ScanCtrlPageUp);
inline const std::string CtrlU = "\x15";
inline const std::string CtrlW = "\x17";
}  // namespace keys

}  // namespace platform
