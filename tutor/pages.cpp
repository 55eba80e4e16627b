/*
 * Runs a page's steps on the screen, after any blanks its entry asks for, so the blanks cannot
 * erase the page's own text.
 */
#include "tutor/pages.h"

#include <string>

#include "console/console.h"

namespace tutor {

void DrawPage(int Number, bool SecondPart) { RunSteps(FindPage(Number).Steps, SecondPart); }

void ShowPage(const PageEntry& Entry) {
  if (Entry.BlankCount > 0) {
    console::MoveTo(Entry.BlankRow, Entry.BlankColumn);
    console::PutText(std::string(static_cast<size_t>(Entry.BlankCount), ' '));
  }
  DrawPage(Entry.Page, Entry.SecondPart);
}

}  // namespace tutor
