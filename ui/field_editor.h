// The one-line field editor shared by both programs.
#pragma once

#include <string>

namespace ui {

struct EditorState {
  bool OverwriteMode = false;  // toggled by Ins, kept for the whole run
};

EditorState& Editor();
void ResetEditor();

void EditField(const int& MaxLen, const int& Width, const std::string& Allowed, const int& Row, const int& Col,
               const int& Attr, const std::string& ExitKeys, const int& Flags, std::string& Text, bool& Changed,
               int& ExitKey);

void PromptField(const int& MaxLen, const int& Width, const std::string& Allowed, const int& Row, const int& Col,
                 const int& PromptAttr, const int& FieldAttr, const std::string& ExitKeys, const int& Flags,
                 const std::string& Prompt, std::string& Text, bool& Changed, int& ExitKey);

}  // namespace ui
