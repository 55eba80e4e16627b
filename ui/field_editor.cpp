#include "ui/field_editor.h"

namespace ui {

namespace {
EditorState TheEditor;
}

EditorState& Editor() { return TheEditor; }
void ResetEditor() { TheEditor = EditorState{}; }

}  // namespace ui
