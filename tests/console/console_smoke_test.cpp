/*
 * Writes two characters at row 3, column 5 and reads them back through the scripted backend.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/script_session.h"

TEST(ConsoleSmoke, PutTextWritesAtCursor) {
  testing_support::ScriptSession Session;
  console::MoveTo(3, 5);
  console::PutText("HI");
  EXPECT_EQ(Session.Script().Text(3, 5, 2), "HI");
}
