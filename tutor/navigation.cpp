#include "tutor/navigation.h"

namespace tutor {

std::string NavigationPromptText(NavigationPrompt) { return ""; }
std::string AskNavigation(const std::string&) { return ""; }
void TypeText(int, int, const std::string&) {}

}  // namespace tutor
