// The timed opening screens that both programs show.
#pragma once

namespace ui {

enum class OpeningVariant { Generator, Tutor };

void ShowOpeningScreens(OpeningVariant Variant);

}  // namespace ui
