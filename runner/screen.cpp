#include "runner/screen.h"

namespace runner {

Screen::Screen() { Reset(); }

void Screen::Reset() {}
void Screen::SetColour(const std::string&) {}
void Screen::Say(int, int, const std::string&) {}
void Screen::ClearFrom(int, int) {}
void Screen::Box(int, int, int, int, bool) {}
void Screen::ClearRect(int, int, int, int) {}
void Screen::Clear() {}
void Screen::ClearAll() {}
void Screen::StreamLine(const std::string&) {}
void Screen::StreamText(const std::string&) {}
int Screen::Wait(const std::optional<std::string>&) { return 0; }
std::string Screen::AcceptLine(const std::string&, int) { return {}; }
void Screen::DefineWindow(const std::string&, int, int, int, int, bool) {}
void Screen::SelectSlot(int) {}
void Screen::UseWindow(const std::string&, const std::optional<std::string>&, TitleAlignment) {}
void Screen::SetWindowSize(int, int, int, int) {}
void Screen::CloseWindow(int) {}
void Screen::CloseAll() {}
CellRect Screen::OutputArea() const { return {0, 0, 24, 79}; }
int Screen::CursorRow() const { return 0; }
int Screen::CursorColumn() const { return 0; }
void Screen::AddGet(int, int, const GetField&) {}
ReadResult Screen::Read() { return {}; }
void Screen::DropGets() {}

}  // namespace runner
