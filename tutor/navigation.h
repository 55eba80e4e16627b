// The navigation prompt that ends every tutor page, and the typewriter that
// shows the sample answers.
#pragma once

#include <string>

namespace tutor {

// The three prompt texts.
enum class NavigationPrompt {
  FirstPage,  // continue or quit
  Middle,     // continue, go back or quit (pages 2 to 37)
  LastPage,   // continue only
};

std::string NavigationPromptText(NavigationPrompt Which);

// Shows the prompt and a one-character field on row 24 from column 11 and
// returns what the field holds when Enter or Esc ends the edit.
std::string AskNavigation(const std::string& Prompt);

// Shows Text from (Row, Column) one character at a time, 0.2 s a character.
void TypeText(int Row, int Column, const std::string& Text);

}  // namespace tutor
