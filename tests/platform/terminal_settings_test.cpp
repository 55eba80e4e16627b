#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal.h"
#include "platform/terminal_backend.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* Name, const char* Value) : TheName(Name) {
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
  const char* TheName;
  std::string Saved;
  bool HadValue = false;
};

TEST(DelayScale, ReadsTheEnvironment) {
  struct {
    const char* Value;
    double Scale;
  } const Cases[] = {
      {nullptr, 1.0}, {"", 1.0}, {"0", 0.0}, {"0.5", 0.5}, {"2", 2.0},
      {"fast", 1.0},  {"-1", 1.0}, {"1x", 1.0}, {"nan", 1.0}, {"inf", 1.0},
  };
  for (const auto& C : Cases) {
    EnvironmentValue Setting("GENFORM_DELAY_SCALE", C.Value);
    EXPECT_DOUBLE_EQ(platform::DelayScale(), C.Scale) << (C.Value ? C.Value : "(unset)");
  }
}

TEST(EscapeDelay, DefaultsTo25MillisecondsAndHonoursEscdelay) {
  struct {
    const char* Value;
    double Seconds;
  } const Cases[] = {{nullptr, 0.025}, {"100", 0.1}, {"0", 0.0}, {"abc", 0.025}, {"-5", 0.025}};
  for (const auto& C : Cases) {
    EnvironmentValue Setting("ESCDELAY", C.Value);
    EXPECT_DOUBLE_EQ(platform::EscapeDelaySeconds(), C.Seconds) << (C.Value ? C.Value : "(unset)");
  }
}

}  // namespace
