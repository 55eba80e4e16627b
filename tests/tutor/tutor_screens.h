// Whole tutor screens compared with the expected screens in tests/tutor/screens/
// (what each file shows is described in the README there).
#pragma once

#include <string>

#include "tests/support/expected_screen.h"

namespace tutor_test {

using screen_test::ExpectScreen;
using screen_test::PictureOf;
using screen_test::ScreenPicture;

inline const screen_test::ScreenFolder TutorScreens{"tests/tutor/screens"};

// The names of the expected screens: a page at its prompt, and the prompt
// that G on that page leads to, each reached with Enter on every page before.
inline std::string PageScreen(int Page) { return (Page < 10 ? "page_0" : "page_") + std::to_string(Page); }
inline std::string BackScreen(int Page) { return (Page < 10 ? "back_0" : "back_") + std::to_string(Page); }

inline ScreenPicture LoadScreen(const std::string& Name) { return TutorScreens.Load(Name); }
// Compares, or writes the file in writing mode.
inline void ExpectScreenFile(const ScreenPicture& Actual, const std::string& Name) {
  TutorScreens.Expect(Actual, Name);
}

// Row 24 as a page leaves it before its navigation prompt is shown: blank.
inline ScreenPicture WithoutPrompt(ScreenPicture Picture) {
  Picture.CopyRow(24, ScreenPicture());
  return Picture;
}

// The screen a page leaves, as its expected screen shows it before the prompt.
inline ScreenPicture ScreenAfter(int Page) { return WithoutPrompt(LoadScreen(PageScreen(Page))); }

}  // namespace tutor_test
