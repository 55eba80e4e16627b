// The explanation pages and sample screens: pages 1 to 11, 28 and 29. Each
// clears the screen and writes its texts; the caller then asks for navigation.
#pragma once

namespace tutor {

bool IsExplanationPage(int Page);
// SecondPart enters a two-part page (10, 11) at its part (b): the note alone,
// without the start-up demonstration or the replay of the opening screens.
void DrawExplanationPage(int Page, bool SecondPart);

}  // namespace tutor
