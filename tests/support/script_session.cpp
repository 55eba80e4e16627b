/*
 * Gives tests a scripted screen and keyboard with fresh console and editor state, and a temporary
 * directory that is the current one while its object lives.
 */
#include "tests/support/script_session.h"

#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "console/console.h"
#include "ui/field_editor.h"
#include "ui/opening_screens.h"

namespace testing_support {

// The backend goes in first, so the resets already run against it.
ScriptSession::ScriptSession() {
  platform::Install(Backend);
  console::ResetConsole();
  ui::ResetEditor();
  ui::ResetOpening();
}

ScriptSession::~ScriptSession() = default;

void ScriptKeys(platform::ScriptBackend& Script, const std::vector<std::string>& Keys) {
  for (const std::string& K : Keys) {
    // A NUL and a second byte stand for one special key, pressed as a unit; other strings are
    // typed as text.
    if (K.size() == 2 && K[0] == '\0')
      Script.Press(K);
    else
      Script.Type(K);
  }
}

TempDir::TempDir() {
  char Current[PATH_MAX];
  if (!::getcwd(Current, sizeof Current)) throw std::runtime_error("getcwd failed");
  PreviousDir = Current;
  std::string Template = (std::filesystem::temp_directory_path() / "genform-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so Template must be writable.
  if (!::mkdtemp(Template.data())) throw std::runtime_error("mkdtemp failed");
  Dir = Template;
  if (::chdir(Dir.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempDir::~TempDir() {
  // Leaves the directory before deleting it; the error code keeps a failed removal from throwing
  // out of the destructor.
  if (::chdir(PreviousDir.c_str()) != 0) return;
  std::error_code Ignored;
  std::filesystem::remove_all(Dir, Ignored);
}

void TempDir::WriteFile(const std::string& Name, const std::string& Bytes) const {
  std::ofstream Out(Dir + "/" + Name, std::ios::binary);
  Out << Bytes;
}

std::string TempDir::ReadFile(const std::string& Name) const {
  std::ifstream In(Dir + "/" + Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& Name) const { return std::filesystem::exists(Dir + "/" + Name); }

}  // namespace testing_support
