// Pages 12 to 27: the imitation work screen, built up question by question
// with the sample application's answers typed in.
#pragma once

#include <vector>

#include "tutor/walkthrough_steps.h"

namespace tutor::walkthrough {

const std::vector<WalkthroughPageSteps>& WorkScreenPages();

}  // namespace tutor::walkthrough
