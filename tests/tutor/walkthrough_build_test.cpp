// Page 38: the imitated build with its progress lines, the start and finish
// times nine seconds apart, and the farewell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "tests/tutor/walkthrough_screen_check.h"
#include "tutor/pages.h"

namespace {

using walkthrough_check::ExpectScreen;
using walkthrough_check::Placed;

// The time of day the virtual clock shows after the given seconds.
std::string ClockText(double Seconds) {
  const platform::TimeOfDay Start = platform::ScriptBackend::StartTime();
  const long Total = (Start.Hour * 3600L + Start.Minute * 60L + Start.Second + static_cast<long>(Seconds)) % 86400;
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02ld:%02ld:%02ld", Total / 3600, Total / 60 % 60, Total % 60);
  return Text;
}

std::vector<Placed> BuildScreen(const std::string& Start, const std::string& Finish) {
  return {
      {1, 9, "G E N  F O R M    is now building your system. Start " + Start},
      {2, 55, "Finish"},
      {2, 62, Finish},
      {5, 9, "Creating CLIEMENU.PRG"},
      {7, 9, "Creating CLIEADD.PRG"},
      {9, 9, "Creating CLIEEDIT.PRG"},
      {11, 9, "Creating CLIEVIEW.PRG"},
      {13, 9, "Creating CLIEDELT.PRG"},
      {15, 9, "Creating CLIEPRNT.PRG"},
      {17, 10, "Copy these files to your DBXL or Quicksilver Directory and you"},
      {18, 10, "you are ready to start using your new system."},
      {20, 9, "Thank you for using G E N   F O R M TUTOR.  Please refer to the"},
      {21, 9, "the READ1ST.TXT. included on the disk before you run G E N  F O R M"},
  };
}

TEST(WalkthroughBuild, ShowsTheProgressLinesBetweenStartAndFinishTimes) {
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
    ExpectScreen(Screen, BuildScreen(C.Start, C.Finish));
  }
}

TEST(WalkthroughBuild, KeysTypedDuringTheBuildWaitForThePrompt) {
  testing_support::ScriptSession Session;
  Session.Script().At(4).Type("x");
  tutor::DrawPage(38, false);
  EXPECT_EQ(console::PollKey(), "x");
}

TEST(WalkthroughBuild, ThroughTheTutorTheFinishComesNineSecondsAfterTheStart) {
  testing_support::ScriptSession Session;
  auto& Screen = Session.Script();
  walkthrough_check::RunTutorUntil(Screen, 38);
  // Nothing after the build moves the clock before the prompt waits.
  ExpectScreen(Screen, BuildScreen(ClockText(Screen.Elapsed() - 9), ClockText(Screen.Elapsed())),
               walkthrough_check::PromptRow::Skipped);
}

}  // namespace
