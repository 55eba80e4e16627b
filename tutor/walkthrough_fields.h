// Pages 30 to 37: the field definition dialog on the sample data-entry
// screen, with the indicator in its first field, and the table of the
// defined fields.
#pragma once

#include <vector>

#include "tutor/walkthrough_steps.h"

namespace tutor::walkthrough {

const std::vector<WalkthroughPageSteps>& FieldPages();

}  // namespace tutor::walkthrough
