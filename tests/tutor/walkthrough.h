// What the walk-through tests share: pages drawn in turn as the tutor's
// Enter leaves them, and each page checked as it is drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/script_backend.h"
#include "tests/tutor/tutor_screens.h"
// navigation.h before pages.h: read after them, the prompts' names would
// shadow the first and last page numbers.
#include "tutor/navigation.h"
#include "tutor/pages.h"

namespace tutor_test {

// Pages First to Last drawn in turn, each without its second part.
inline void DrawPages(int First, int Last) {
  for (int Page = First; Page <= Last; ++Page) tutor::DrawPage(Page, false);
}

// Draws pages First to Last in turn: each pauses for TypingSeconds(Page) in
// all as it types its sample answer, and leaves its expected screen.
inline void ExpectEachPageDrawn(platform::ScriptBackend& Script, int First, int Last, double (*TypingSeconds)(int)) {
  for (int Page = First; Page <= Last; ++Page) {
    SCOPED_TRACE("page " + std::to_string(Page));
    const double Before = Script.Elapsed();
    tutor::DrawPage(Page, false);
    EXPECT_NEAR(Script.Elapsed() - Before, TypingSeconds(Page), 1e-9);
    ExpectScreen(PictureOf(Script), ScreenAfter(Page), PageScreen(Page));
  }
}

}  // namespace tutor_test
