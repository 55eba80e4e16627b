// PICTURE clauses: the functions (@ and letters up to the first blank) and
// the template, shared by @ SAY (FormatSay) and the GET editor.
#pragma once

#include <cstdint>
#include <string>

#include "values/value.h"

namespace runner {

struct Picture {
  bool Upper = false;    // @!: every character upper-cased
  bool Letters = false;  // @A: letters only
  bool Raw = false;      // @R: the template's literals are shown, not stored
  int ScrollWidth = 0;   // @S n: edited in n columns; 0 none
  std::string Template;  // empty: none
};

Picture ParsePicture(const std::string& Text);

// True for the template characters that take a typed character (in the
// upper case ParsePicture gives them); any other character of a template is a
// literal.
bool IsTemplateCharacter(char C);

// The text @ SAY shows for a value with the given picture (empty: none).
// Without a picture: characters as they are, a number right-aligned in 10
// columns (with its decimals), T or F, a date in the date style.
std::string FormatSay(const values::Value& Value, const std::string& PictureText);

// A number laid into a numeric template: the digits right-aligned in the
// places before the decimal point ".", the decimals after it, a separator ","
// shown only with a digit to its left, other literals as they are; the
// template characters all asterisks when the number does not fit.
std::string NumberInTemplate(double Number, const std::string& Template);

// The date typed into a GET in the date style (values::DateFromText): 0 when
// the text is blank, -1 when it names no date.
std::int32_t EnteredDate(const std::string& Text);

}  // namespace runner
