// Whole tutor screens compared with the expected screens kept as text files in
// tests/tutor/screens/ (the notation is described in the README there).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "platform/script_backend.h"

namespace tutor_test {

// The 25 x 80 cells of a screen: code page 437 characters and attributes.
struct ScreenPicture {
  std::array<std::string, platform::ScreenRows> Rows;  // 80 characters each
  std::array<std::string, platform::ScreenRows> Attrs;  // 80 attribute bytes each

  ScreenPicture();  // blanks, light grey on black
  // Row and Column count from 1. Put keeps the attributes of the cells.
  void Put(int Row, int Column, std::string_view Text);
  void CopyRow(int Row, const ScreenPicture& From);
  // Row 24 as a page leaves it before its navigation prompt is shown: blank.
  ScreenPicture WithoutPrompt() const;
  bool operator==(const ScreenPicture&) const = default;
};

ScreenPicture PictureOf(const std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>& Cells);
ScreenPicture PictureOf(const platform::ScriptBackend& Backend);

// The file notation and back.
std::string FormatScreen(const ScreenPicture& Picture);
ScreenPicture ParseScreen(const std::string& Text);

// The names of the expected screens: a page at its prompt, and the prompt
// that G on that page leads to, each reached with Enter on every page before.
inline std::string PageScreen(int Page) { return (Page < 10 ? "page_0" : "page_") + std::to_string(Page); }
inline std::string BackScreen(int Page) { return (Page < 10 ? "back_0" : "back_") + std::to_string(Page); }

// tests/tutor/screens/<Name>.txt; a missing or malformed file fails the test.
ScreenPicture LoadScreen(const std::string& Name);

// With GENFORM_WRITE_SCREENS=1 in the environment the screen tests write the
// files from what the program shows instead of comparing (for a new or a
// deliberately changed page; read the diff before committing it).
bool WritingScreens();
void SaveScreen(const std::string& Name, const ScreenPicture& Picture);

// Fails with the rows that differ, in the file notation.
void ExpectScreen(const ScreenPicture& Actual, const ScreenPicture& Expected, const std::string& What);
// Compares, or writes the file in writing mode.
void ExpectScreenFile(const ScreenPicture& Actual, const std::string& Name);

}  // namespace tutor_test
