#include "ui/opening_screens.h"

namespace ui {

void ShowOpeningScreens(OpeningVariant) {}

}  // namespace ui
