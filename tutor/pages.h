// The tutor's 38 pages, one table in the order they are shown: each page is
// its list of steps and the place that the answer G leads back to.
#pragma once

#include "tutor/page_steps.h"

namespace tutor {

constexpr int FirstPage = 1;
constexpr int LastPage = 38;

// A place to show: a page, entered whole or at its part (b), with a run of
// blanks to write before it (Count 0 for none).
struct PageEntry {
  int Page = 0;
  bool SecondPart = false;
  int BlankRow = 0, BlankColumn = 0, BlankCount = 0;
  bool operator==(const PageEntry&) const = default;
};

struct Page {
  PageEntry Back;  // where G leads; Page 0 on the first and the last page
  StepList Steps;
};

// Page 1 to 38.
const Page& FindPage(int Number);

// Runs the page's steps on the screen as it stands, all of them or, with
// SecondPart, those of its part (b).
void DrawPage(int Number, bool SecondPart);
// The entry's blanks, then its page.
void ShowPage(const PageEntry& Entry);

}  // namespace tutor
