// The colours and screen places that mean the same thing wherever both
// programs use them. Colours are attribute bytes (or, for the text colour,
// foreground numbers of SetTextColour, where 16 and up blink).
#pragma once

namespace console {

constexpr int PromptColour = 30;      // yellow on blue: every prompt and its entry area
constexpr int IndicatorColour = 18;   // blinking green: the arrow beside the slot being defined
constexpr int DefinedSlotColour = 2;  // green: the underscores of a slot once it is defined

// Row (counted from 0) where SetCursor parks a hidden cursor: below the 25
// rows, so the terminal shows no cursor while text output still lands on the
// bottom row.
constexpr int ParkedCursorRow0 = 43;

}  // namespace console
