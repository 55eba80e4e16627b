/*
 * Draws a page by looking up its texts by number, clearing the screen and writing each text at its
 * own place. Pages 10 and 11 can first play a timed introduction, which the clearing then wipes
 * before the note appears.
 */
#include "tutor/explanation_pages.h"

#include <string>

#include "console/console.h"
#include "tutor/explanation_texts.h"
#include "tutor/navigation.h"
#include "ui/opening_screens.h"

namespace tutor {

namespace {

// Gives the first entry with this number, or null. The pointer leads into a table that lives until
// the program ends, so callers may keep it.
const ExplanationPageTexts* FindPage(int Page) {
  for (const ExplanationPageTexts& Texts : ExplanationTexts())
    if (Texts.Page == Page) return &Texts;
  return nullptr;
}

// Page 10, part (a): the generator being started at the DOS prompt.
void ShowStartUpDemonstration() {
  console::ClearScreen();
  console::MoveTo(24, 1);
  console::PutText("C:\\GENFORM>");
  // The prompt's 11 characters fill columns 1 to 11, so the typed command starts in column 12.
  TypeText(24, 12, "GENFORM");
  // Holds the finished command in view for half a second, since DrawExplanationPage clears the
  // screen right afterwards.
  console::Delay(0.5);
}

}  // namespace

bool IsExplanationPage(int Page) { return FindPage(Page) != nullptr; }

void DrawExplanationPage(int Page, bool SecondPart) {
  const ExplanationPageTexts* Texts = FindPage(Page);
  // An unknown page leaves the screen as it was, because this comes before any clearing or
  // introduction.
  if (!Texts) return;
  if (!SecondPart && Page == 10) ShowStartUpDemonstration();
  if (!SecondPart && Page == 11) ui::ShowOpeningScreens(ui::OpeningVariant::Tutor);
  // Has to follow the introductions, or their leftovers would stand among the page's texts.
  console::ClearScreen();
  for (const PlacedText& Text : Texts->Texts) {
    console::MoveTo(Text.Row, Text.Column);
    console::PutText(std::string(Text.Text));
  }
}

}  // namespace tutor
