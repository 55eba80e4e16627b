// Whole screens compared with expected screens kept as text files, one folder
// of them per test room (tests/<room>/screens/); the notation is described in
// tests/support/README.md.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc.h"
#include "platform/script_backend.h"

namespace screen_test {

// The 25 x 80 cells of a screen: code page 437 characters and attributes.
struct ScreenPicture {
  std::array<std::string, platform::ScreenRows> Rows;   // 80 characters each
  std::array<std::string, platform::ScreenRows> Attrs;  // 80 attribute bytes each

  ScreenPicture();  // blanks, light grey on black
  // Row and Column count from 1. Put keeps the attributes of the cells.
  void Put(int Row, int Column, std::string_view Text);
  void CopyRow(int Row, const ScreenPicture& From);
  bool operator==(const ScreenPicture&) const = default;
};

ScreenPicture PictureOf(const std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>& Cells);
ScreenPicture PictureOf(const platform::ScriptBackend& Backend);

// The file notation and back.
std::string FormatScreen(const ScreenPicture& Picture);
ScreenPicture ParseScreen(const std::string& Text);

// With GENFORM_WRITE_SCREENS=1 in the environment the screen tests write the
// files from what the program shows instead of comparing (for a new or a
// deliberately changed screen; read the diff before committing it).
bool WritingScreens();

// Fails with the rows that differ, in the file notation.
void ExpectScreen(const ScreenPicture& Actual, const ScreenPicture& Expected, const std::string& What);

// A folder of expected screens in the source tree, one file <Name>.txt each.
class ScreenFolder {
 public:
  // Folder is from the top of the source tree, as "tests/ui/screens".
  explicit ScreenFolder(std::string Folder) : Path(std::move(Folder)) {}

  std::string FileOf(const std::string& Name) const;
  // A missing or malformed file fails the test.
  ScreenPicture Load(const std::string& Name) const;
  void Save(const std::string& Name, const ScreenPicture& Picture) const;
  // Compares with the file, or writes it in writing mode.
  void Expect(const ScreenPicture& Actual, const std::string& Name) const;

 private:
  std::string Path;
};

}  // namespace screen_test
