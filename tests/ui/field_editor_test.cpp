#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/script_session.h"
#include "ui/field_editor.h"

namespace {

using platform::ScriptExhausted;
namespace keys = platform::keys;

const std::string EnterEsc = "\r\x1b";

struct EditorTest : ::testing::Test {
  testing_support::ScriptSession Session;
  platform::ScriptBackend& Script = Session.Script();
  void SetUp() override {
    console::DetectDisplay();
    console::SetUpKeyCodes();
  }
};

TEST_F(EditorTest, Smoke) {
  Script.Type("abc").Press(keys::Enter);
  std::string Text = "old";
  bool Changed = false;
  int ExitKey = 0;
  ui::EditField(10, 10, "", 5, 10, 30, EnterEsc, 0, Text, Changed, ExitKey);
  EXPECT_EQ(Text, "abc");
  EXPECT_TRUE(Changed);
  EXPECT_EQ(ExitKey, 13);
  EXPECT_EQ(Script.Text(5, 10, 10), "abc       ");
  EXPECT_EQ(Script.AttrAt(5, 19), 30);
  EXPECT_FALSE(Script.CursorVisible());
}

}  // namespace
