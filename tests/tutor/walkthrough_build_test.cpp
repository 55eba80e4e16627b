// Page 38: the imitated build with its progress lines, the start and finish
// times nine seconds apart, and the farewell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "tests/tutor/tutor_screens.h"
#include "tests/tutor/tutor_test_support.h"
#include "tutor/pages.h"

namespace {

using namespace tutor_test;

// The time of day the virtual clock shows after the given seconds.
std::string ClockText(double Seconds) {
  const platform::TimeOfDay Start = platform::ScriptBackend::StartTime();
  const long Total = (Start.Hour * 3600L + Start.Minute * 60L + Start.Second + static_cast<long>(Seconds)) % 86400;
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02ld:%02ld:%02ld", Total / 3600, Total / 60 % 60, Total % 60);
  return Text;
}

// Page 38 as its expected screen shows it, with the two times of this run.
ScreenPicture BuildScreen(const std::string& Start, const std::string& Finish) {
  ScreenPicture Screen = LoadScreen(PageScreen(38));
  Screen.Put(1, 62, Start);
  Screen.Put(2, 62, Finish);
  return Screen;
}

TEST(WalkthroughBuild, ProgressLinesStandBetweenStartEnd) {
  struct Case {
    double StartsAt;  // virtual seconds since 09:30:00
    std::string Start;
    std::string Finish;
  };
  const std::vector<Case> Cases = {{0, "09:30:00", "09:30:09"}, {100, "09:31:40", "09:31:49"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Start);
    testing_support::ScriptSession Session;
    auto& Screen = Session.Script();
    tutor::DrawPage(37, false);
    console::Delay(C.StartsAt);
    tutor::DrawPage(38, false);
    EXPECT_NEAR(Screen.Elapsed(), C.StartsAt + 9, 1e-9);
    ExpectScreen(PictureOf(Screen), WithoutPrompt(BuildScreen(C.Start, C.Finish)), C.Start);
  }
}

TEST(WalkthroughBuild, KeysTypedInTheBuildWaitForPrompt) {
  testing_support::ScriptSession Session;
  Session.Script().At(4).Type("x");
  tutor::DrawPage(38, false);
  EXPECT_EQ(console::PollKey(), "x");
}

TEST(WalkthroughBuild, FinishComesNineSecondsAfterTheStart) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  RunTutorUntil(Screen, 38);
  // Nothing after the build moves the clock before the prompt waits.
  ExpectScreen(PictureOf(Screen), BuildScreen(ClockText(Screen.Elapsed() - 9), ClockText(Screen.Elapsed())), "page 38");
}

}  // namespace
