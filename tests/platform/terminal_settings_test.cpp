/*
 * Checks the settings read from environment variables and the bytes of the notice for a window
 * that is too small. The environment tests hold an EnvironmentValue for one turn of the loop and
 * call the reader while it lives, so no case sees the value of another. The notice gets its sizes
 * as arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal.h"
#include "platform/terminal_backend.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
 public:
  // A null Value removes the variable, which is not the same as setting it empty.
  EnvironmentValue(const char* Name, const char* Value) : TheName(Name) {
    // Copied before the change, since setenv may make getenv's pointer invalid.
    if (const char* Old = std::getenv(Name)) Saved = Old, HadValue = true;
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~EnvironmentValue() {
    if (HadValue)
      setenv(TheName, Saved.c_str(), 1);
    else
      unsetenv(TheName);
  }

 private:
  // Just the pointer is kept, so the name must outlive the object, as a literal does.
  const char* TheName;
  std::string Saved;
  bool HadValue = false;
};

// Only a whole, finite number from 0 up counts; anything else gives 1.
TEST(DelayScale, ReadsTheEnvironment) {
  struct {
    const char* Value;
    double Scale;
  } const Cases[] = {
      {nullptr, 1.0}, {"", 1.0},   {"0", 0.0},  {"0.5", 0.5}, {"2", 2.0},
      {"fast", 1.0},  {"-1", 1.0}, {"1x", 1.0}, {"nan", 1.0}, {"inf", 1.0},
  };
  for (const auto& C : Cases) {
    EnvironmentValue Setting("GENFORM_DELAY_SCALE", C.Value);
    EXPECT_DOUBLE_EQ(platform::DelayScale(), C.Scale) << (C.Value ? C.Value : "(unset)");
  }
}

// The variable is in milliseconds, the result in seconds: 100 gives 0.1.
TEST(EscapeDelay, DefaultsTo25MsAndHonoursEscdelay) {
  struct {
    const char* Value;
    double Seconds;
  } const Cases[] = {{nullptr, 0.025}, {"100", 0.1}, {"0", 0.0}, {"abc", 0.025}, {"-5", 0.025}};
  for (const auto& C : Cases) {
    EnvironmentValue Setting("ESCDELAY", C.Value);
    EXPECT_DOUBLE_EQ(platform::EscapeDelaySeconds(), C.Seconds) << (C.Value ? C.Value : "(unset)");
  }
}

// The content does not matter, so "0" asks for monochrome too.
TEST(MonochromeWanted, NoColourSetAndNotEmpty) {
  struct {
    const char* Value;
    bool Monochrome;
  } const Cases[] = {{nullptr, false}, {"", false}, {"1", true}, {"0", true}, {"yes", true}};
  for (const auto& C : Cases) {
    EnvironmentValue Setting("NO_COLOR", C.Value);
    EXPECT_EQ(platform::MonochromeWanted(), C.Monochrome) << (C.Value ? C.Value : "(unset)");
  }
}

// At 80 columns the text up to "press" takes 76, and " Ctrl-C." would make 84, so it moves down.
// No line end follows the last line, as on the bottom row it would scroll the notice.
TEST(WindowNotice, OneLineWhereItFitsBrokenAtBlanksElse) {
  const std::string Clear = "\x1b[0m\x1b[H\x1b[2J";
  struct {
    int Rows, Columns;
    std::string Bytes;
  } const Cases[] = {
      {24, 120, Clear + "GENFORM needs a window of 80 x 25; this one is 120 x 24. Enlarge it, or press Ctrl-C."},
      {24, 80, Clear + "GENFORM needs a window of 80 x 25; this one is 80 x 24. Enlarge it, or press\r\nCtrl-C."},
      {10, 30, Clear + "GENFORM needs a window of 80 x\r\n25; this one is 30 x 10.\r\nEnlarge it, or press Ctrl-C."},
      {2, 30, Clear + "GENFORM needs a window of 80 x\r\n25; this one is 30 x 2."},  // as many lines as rows
      {1, 10, Clear + "GENFORM"},
      {3, 5, Clear + "GENFO\r\nneeds\r\na"},  // a word wider than the window is cut
  };
  for (const auto& C : Cases)
    EXPECT_EQ(platform::WindowNotice("GENFORM", C.Rows, C.Columns), C.Bytes) << C.Columns << " x " << C.Rows;
}

}  // namespace
