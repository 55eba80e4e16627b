// The timed opening screens that both programs show.
#pragma once

namespace ui {

enum class OpeningVariant { Generator, Tutor };

// Program-wide: a quick start turns Instant on, and the screens then follow
// one another without their pauses, each still shown.
struct OpeningState {
  bool Instant = false;
};

OpeningState& Opening();
void ResetOpening();  // back to program start

void ShowOpeningScreens(OpeningVariant Variant);

}  // namespace ui
