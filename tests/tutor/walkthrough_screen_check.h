// Screen checks for the walk-through tests: whole screens of texts at their
// places on blanks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script_backend.h"
#include "tutor/tutor.h"

namespace walkthrough_check {

struct Placed {
  int Row;
  int Column;
  std::string Text;  // code page 437
};

enum class PromptRow { Blank, Skipped };

// The whole screen is the table's texts on blanks, in light grey on black.
// Row 24 is skipped while the navigation prompt stands there.
inline void ExpectScreen(const platform::ScriptBackend& Screen, const std::vector<Placed>& Expected,
                         PromptRow Prompt = PromptRow::Blank) {
  std::vector<std::string> Rows(26, std::string(80, ' '));
  for (const Placed& P : Expected) Rows[P.Row].replace(P.Column - 1, P.Text.size(), P.Text);
  for (int Row = 1; Row <= 25; ++Row) {
    if (Row == 24 && Prompt == PromptRow::Skipped) continue;
    EXPECT_EQ(Screen.RowText(Row), Rows[Row]) << "row " << Row;
    for (int Column = 1; Column <= 80; ++Column)
      if (Screen.AttrAt(Row, Column) != 7) {
        ADD_FAILURE() << "attribute " << int(Screen.AttrAt(Row, Column)) << " at row " << Row << ", column " << Column;
        return;
      }
  }
}

// The tutor from its start with Enter on each page until Page is shown, then
// the Extra answers, all typed ahead; it is left waiting at the next prompt.
inline void RunTutorUntil(platform::ScriptBackend& Script, int Page, const std::vector<std::string>& Extra = {}) {
  for (int K = 1; K < Page; ++K) Script.Type("\r");
  for (const std::string& Answer : Extra) Script.Type(Answer);
  EXPECT_THROW(tutor::RunTutor(), platform::ScriptExhausted);
}

}  // namespace walkthrough_check
