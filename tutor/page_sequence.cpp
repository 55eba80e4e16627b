/*
 * Decides which prompt ends a page and which move follows the typed answer, without touching the
 * screen. The page table supplies the targets for going back. Going on is just the next number, so
 * the table's order is the reading order.
 */
#include "tutor/page_sequence.h"

namespace tutor {

namespace {

// The navigation answer is one letter, taken in either case.
bool IsLetter(const std::string& Answer, char Capital) {
  // The length test comes first, so an empty answer is never indexed. Lower-case letters lie 32
  // above the capitals in ASCII: 'Q' is 81, and 81 + 32 = 113 is 'q'.
  return Answer.size() == 1 && (Answer[0] == Capital || Answer[0] == Capital + ('a' - 'A'));
}

}  // namespace

NavigationPrompt ChoosePrompt(int Page) {
  if (Page == FirstPage) return NavigationPrompt::FirstPage;
  if (Page == LastPage) return NavigationPrompt::LastPage;
  return NavigationPrompt::Middle;
}

// The target is data in the page table, not Page - 1: page 16 goes back to page 14, and page 28 to
// page 12.
PageEntry FindBackTarget(int Page) { return FindPage(Page).Back; }

NextMove ChooseNextMove(int Page, const std::string& Answer) {
  // Testing the last page before the letters makes G end the program there too, and keeps Page + 1
  // from running past the table.
  if (Page >= LastPage || IsLetter(Answer, 'Q')) return {true, {}};
  // On page 1 a G fails this test and falls through to page 2, the same as a bare Enter, which
  // matches a prompt that does not offer G there.
  if (IsLetter(Answer, 'G') && Page > FirstPage) return {false, FindBackTarget(Page)};
  return {false, {Page + 1}};
}

}  // namespace tutor
