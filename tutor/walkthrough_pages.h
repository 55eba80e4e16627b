// The walk-through pages: the imitation work screen (pages 12 to 27), the
// field definition dialog (30 to 36), the field table (37) and the build (38).
// Each draws its page on the screen as the page before left it; the caller
// then asks for navigation.
#pragma once

namespace tutor {

bool IsWalkthroughPage(int Page);
// SecondPart enters a two-part page (14, 30) at its part (b).
void DrawWalkthroughPage(int Page, bool SecondPart);

}  // namespace tutor
