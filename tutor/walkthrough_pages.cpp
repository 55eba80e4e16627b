#include "tutor/walkthrough_pages.h"

namespace tutor {

bool IsWalkthroughPage(int Page) { return (Page >= 12 && Page <= 27) || (Page >= 30 && Page <= 38); }
void DrawWalkthroughPage(int, bool) {}

}  // namespace tutor
