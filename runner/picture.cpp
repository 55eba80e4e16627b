#include "runner/picture.h"

namespace runner {

Picture ParsePicture(const std::string&) { return {}; }
bool IsTemplateCharacter(char) { return false; }
std::string FormatSay(const language::Value& Value, const std::string&) { return Value.Text; }
std::string DateText(std::int32_t) { return "  /  /  "; }
std::int32_t DateFromText(const std::string&) { return 0; }

}  // namespace runner
