// Page 38: the build phase imitated with its progress lines and the two
// times of day, and the farewell.
#pragma once

#include "tutor/walkthrough_steps.h"

namespace tutor::walkthrough {

const WalkthroughPageSteps& BuildPage();

}  // namespace tutor::walkthrough
