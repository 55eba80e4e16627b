// Windows: definitions by name, the slots they open in, what lies under them.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/pc.h"
#include "runner/screen.h"
#include "ui/screen_blocks.h"

namespace runner {

namespace {

constexpr int LastRow = platform::ScreenRows - 1, LastColumn = platform::ScreenColumns - 1;

// Definitions are keyed by this form, so window names match whatever their case.
std::string UpperName(const std::string& Name) {
  std::string Key = Name;
  for (char& C : Key) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Key;
}

// Both corners belong to the window, so one of a single cell is valid. The inside may touch the
// screen's edge, although its frame then falls outside.
CellRect CheckedInside(int Top, int Left, int Bottom, int Right) {
  if (Top < 0 || Left < 0 || Bottom > LastRow || Right > LastColumn || Top > Bottom || Left > Right)
    throw ScreenError("Invalid window coordinates");
  return {Top, Left, Bottom, Right};
}

// The frame lies one cell round the inside; the part on the screen is kept.
CellRect FrameOf(const CellRect& Inside) {
  return {std::max(Inside.Top - 1, 0), std::max(Inside.Left - 1, 0), std::min(Inside.Bottom + 1, LastRow),
          std::min(Inside.Right + 1, LastColumn)};
}

// Lowest is 0 where the full screen may be meant and 1 where it must be a window.
void CheckSlot(int Slot, int Lowest) {
  if (Slot < Lowest || Slot > Screen::SlotCount) throw ScreenError("Invalid window number");
}

}  // namespace

void Screen::DefineWindow(const std::string& Name, int Top, int Left, int Bottom, int Right, bool Double) {
  // A second definition of a name replaces the first. Windows already open hold their own copy and
  // do not change.
  Definitions[UpperName(Name)] = {Name, CheckedInside(Top, Left, Bottom, Right), Double};
}

// The slot need not hold an open window; UseWindow opens one in it later.
void Screen::SelectSlot(int Slot) {
  CheckSlot(Slot, 0);
  Current = Slot;
  PlaceCursor();
}

void Screen::UseWindow(const std::string& Name, const std::optional<std::string>& Title, TitleAlignment Alignment) {
  const auto Found = Definitions.find(UpperName(Name));
  // Both checks come before anything is restored, so a failed call leaves the slot's present
  // window standing.
  if (Found == Definitions.end()) throw ScreenError("Window not defined: " + Name);
  if (Current < 1) throw ScreenError("No window number selected");
  OpenWindow& Window = Slots[Current];
  // The old window must go first, or OpenFrame would save its picture as what lies beneath the new
  // one.
  if (Window.Open) RestoreUnder(Window);
  Window.Definition = Found->second;
  Window.Title = Title;
  Window.Alignment = Alignment;
  OpenFrame(Window);
}

void Screen::SetWindowSize(int Top, int Left, int Bottom, int Right) {
  const CellRect Inside = CheckedInside(Top, Left, Bottom, Right);
  OpenWindow* Window = CurrentWindow();
  if (!Window) throw ScreenError("No window in use");
  // Restored before the new size is saved and drawn, for the same reason as in UseWindow.
  RestoreUnder(*Window);
  // Changes this slot's copy only; the named definition keeps its size for the next use.
  Window->Definition.Inside = Inside;
  OpenFrame(*Window);
}

void Screen::CloseWindow(int Slot) {
  CheckSlot(Slot, 1);
  // Closing a slot with no open window is no error. The slot stays selected either way.
  if (Slots[Slot].Open) RestoreUnder(Slots[Slot]);
  PlaceCursor();
}

// Latest first, so that overlapping windows give back the screen exactly.
void Screen::CloseAll() {
  std::vector<OpenWindow*> Open;
  for (int Slot = 1; Slot <= SlotCount; ++Slot)
    if (Slots[Slot].Open) Open.push_back(&Slots[Slot]);
  // Each window saved what it covered, earlier windows included. Windows opened 3rd, 5th and 4th
  // are therefore restored 5, 4, 3.
  std::sort(Open.begin(), Open.end(), [](const OpenWindow* A, const OpenWindow* B) { return A->Opened > B->Opened; });
  for (OpenWindow* Window : Open) RestoreUnder(*Window);
  PlaceCursor();
}

// Keeps what lies under the window and its frame, draws the frame and the
// title in the standard colour and clears the inside.
void Screen::OpenFrame(OpenWindow& Window) {
  const CellRect& Inside = Window.Definition.Inside;
  // Clipped to the screen, so only cells that exist are saved and put back.
  Window.Saved = FrameOf(Inside);
  const CellRect& S = Window.Saved;
  ui::GetBlock(S.Top + 1, S.Left + 1, S.Bottom - S.Top + 1, S.Right - S.Left + 1, Window.SavedChars, Window.SavedAttrs);
  Window.Open = true;
  // Counts openings, not slots: a resized or reused window becomes the latest, in keeping with
  // what it has just saved.
  Window.Opened = ++OpenCount;
  Window.Row = Window.Column = 0;
  // Unlike Saved, this is not clipped: an inside at row 0 puts the frame's top at row -1, and then
  // no title is drawn.
  const CellRect Frame{Inside.Top - 1, Inside.Left - 1, Inside.Bottom + 1, Inside.Right + 1};
  const int Saved = Current;
  Current = 0;  // the frame is drawn on the full screen, round the inside
  Box(Frame.Top, Frame.Left, Frame.Bottom, Frame.Right, Window.Definition.Double);
  if (Window.Title && Frame.Top >= 0) {
    const int Width = Inside.Right - Inside.Left + 1;
    const std::string Title = Window.Title->substr(0, static_cast<std::size_t>(Width));
    const int Length = static_cast<int>(Title.size());
    int Column = Inside.Left;
    // For an inside 20 wide and a title of 5, the title starts (20 - 5) / 2 = 7 cells in. A longer
    // title was cut to the width above, so this never goes negative.
    if (Window.Alignment == TitleAlignment::Center) Column += (Width - Length) / 2;
    if (Window.Alignment == TitleAlignment::Right) Column = Inside.Right - Length + 1;
    PutCells(Frame.Top, Column, Title, Standard, {0, 0, LastRow, LastColumn});
  }
  Current = Saved;
  FillRect(Inside, Standard);
  PlaceCursor();
}

// Relies on the block saved by OpenFrame, so it is called only for open windows. It does not place
// the cursor; the callers do.
void Screen::RestoreUnder(OpenWindow& Window) {
  const CellRect& S = Window.Saved;
  ui::PutBlock(S.Top + 1, S.Left + 1, S.Bottom - S.Top + 1, S.Right - S.Left + 1, Window.SavedChars, Window.SavedAttrs);
  Window.Open = false;
}

}  // namespace runner
