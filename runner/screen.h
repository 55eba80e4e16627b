// genrun's screen: the @ commands, the colours, stream output, WAIT, the
// windows and the pending GETs that READ edits (runner/get_read.cpp).
//
// The executor evaluates every expression and calls in here with the values.
// Rows and columns count from 0 and are relative to the inside of the current
// window (the whole 25 x 80 screen when none is open). Output past a window's
// edge or past column 79 is cut. A failure the program should hear about (a
// window never defined, a colour that cannot be read) is thrown as
// ScreenError, whose text is the run-time error's message.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "values/value.h"

namespace runner {

struct ScreenError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TitleAlignment { Left, Center, Right };

// A rectangle of screen cells in screen coordinates, both ends included.
struct CellRect {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
  bool Contains(int Row, int Column) const { return Row >= Top && Row <= Bottom && Column >= Left && Column <= Right; }
};

// One pending GET as the executor hands it over.
struct GetField {
  // The variable's value when the GET is added. A character value is edited
  // at Width characters (padded or cut); a field's width comes from the table.
  values::Value Value;
  int Width = 0;      // 0: character from the value's length, numeric 10
  int Decimals = -1;  // numeric: -1 takes the value's own (none: 0)
  std::string Picture;
  // Puts the edited value into the variable. Called when the GET is left by
  // anything but Esc and its text was changed, before Valid.
  std::function<void(const values::Value&)> Store;
  // The VALID condition, evaluated on the variable as Store left it. Empty:
  // no VALID. False keeps the cursor in the GET (with a beep).
  std::function<bool()> Valid;
};

enum class ReadEnd {
  NoGets,     // nothing was pending
  Completed,  // the last GET was left forwards
  Saved,      // PgDn, PgUp, Ctrl-W or Ctrl-End: every edit kept
  Escaped,    // Esc: the current GET's edit dropped, the others kept
};

struct ReadResult {
  ReadEnd End = ReadEnd::NoGets;
  int LastKey = 0;       // the key code (console/keys.h) that ended the READ
  bool Updated = false;  // some GET's value was stored
};

// The screen state of one run of genrun.
class Screen {
 public:
  Screen();
  // Program start: the cleared screen in light grey on black, the cursor at
  // 0,0 (an underline), W/N and N/W, CONSOLE and BELL on, insert mode off,
  // no window defined or open, no GET pending.
  void Reset();

  // SET COLOR TO standard[,enhanced[,border]]: PC letters N B G BG R RB GR W,
  // "+" bright, "*" blink; an empty part keeps its colour, the border is
  // ignored; an empty Definition is back to W/N,N/W. Throws ScreenError when a part
  // cannot be read (nothing changes then).
  void SetColour(const std::string& Definition);
  int StandardAttribute() const { return Standard; }
  int EnhancedAttribute() const { return Enhanced; }
  void SetConsole(bool On) { ConsoleOn = On; }
  bool Console() const { return ConsoleOn; }
  void SetBell(bool On) { BellOn = On; }
  bool Bell() const { return BellOn; }
  // SET CONFIRM ON: filling a GET's last place no longer leaves it; Enter or
  // another moving key does.
  void SetConfirm(bool On) { ConfirmOn = On; }
  bool Confirm() const { return ConfirmOn; }

  // @ r,c SAY text (already formatted: see FormatSay in runner/picture.h).
  // The cursor ends after the text. A GET on the same line starts one blank
  // after it: the executor passes c + LEN(text) + 1 to AddGet.
  void Say(int Row, int Column, const std::string& Text);
  // @ r,c alone: clears the row from the column to the window's edge.
  void ClearFrom(int Row, int Column);
  // @ r1,c1 TO r2,c2 [DOUBLE]; a single row or column draws a line.
  void Box(int Top, int Left, int Bottom, int Right, bool Double);
  // @ r1,c1 CLEAR TO r2,c2.
  void ClearRect(int Top, int Left, int Bottom, int Right);
  // CLEAR: the current window (or the screen), cursor home, GETs dropped.
  void Clear();
  // CLEAR ALL's part: every window closed, GETs dropped.
  void ClearAll();

  // Stream output (?, LIST, the echo of REPORT and LABEL FORM): StreamLine
  // starts a new line first (scrolling the window at its bottom), StreamText
  // goes on from the cursor; a text wider than the window wraps. Nothing is
  // shown under SET CONSOLE OFF.
  void StreamLine(const std::string& Text);
  void StreamText(const std::string& Text);
  // A run without a terminal: stream output goes to Out instead, as lines
  // of UTF-8 (the first one not preceded by an empty line); EndStream ends
  // the last line. nullptr: back to the screen.
  void StreamTo(std::ostream* Out);
  bool StreamsToScreen() const { return StreamOut == nullptr; }
  void EndStream();
  // WAIT [prompt]: the prompt (nullopt: "Press any key to continue...") on a
  // new line unless CONSOLE is off, then one key, not echoed. Gives the key's
  // code (console/keys.h).
  int Wait(const std::optional<std::string>& Prompt);
  // ACCEPT/INPUT's line: Prompt as stream text, then the typed line echoed
  // (Backspace takes back, Enter ends, at most MaxLength characters).
  std::string AcceptLine(const std::string& Prompt, int MaxLength = 254);

  // The command prompt's line: Prompt as stream text (on the line after the
  // output; at the top of a cleared screen), then a line of at most
  // MaxLength characters edited with a GET's keys to the window's edge,
  // scrolling sideways; End goes after the text, Esc blanks the line.
  // Up and Down ask Recall for an older (-1) or a newer (+1) line to edit
  // instead; nothing there beeps. Enter gives the line, its trailing blanks
  // cut, left on the screen as stream text; Ctrl-D on an empty line gives
  // nothing. Shown whatever SET CONSOLE says.
  std::optional<std::string> EditCommandLine(const std::string& Prompt, int MaxLength,
                                             const std::function<std::optional<std::string>(int Step)>& Recall);

  // Windows: 10 slots (1 to 10; WSELECT 0 is the full screen). Names ignore
  // letter case. The inside is rows Top to Bottom and columns Left to Right
  // in screen coordinates; the frame lies one cell outside it.
  static constexpr int SlotCount = 10;
  void DefineWindow(const std::string& Name, int Top, int Left, int Bottom, int Right, bool Double);
  void SelectSlot(int Slot);
  int CurrentSlot() const { return Current; }
  // WUSE: opens the window in the current slot (closing what was open there).
  void UseWindow(const std::string& Name, const std::optional<std::string>& Title = std::nullopt,
                 TitleAlignment Alignment = TitleAlignment::Left);
  // WSET SIZE TO: the current window gets a new inside (screen coordinates).
  void SetWindowSize(int Top, int Left, int Bottom, int Right);
  // WCLOSE n: puts back what lay under the window; a slot not open is left.
  void CloseWindow(int Slot);
  void CloseAll();
  // Where output goes now, in screen coordinates.
  CellRect OutputArea() const;
  // The stream cursor, relative to the current window.
  int CursorRow() const;
  int CursorColumn() const;

  // GETs: AddGet shows the value in the enhanced colour at once and queues
  // it; Read edits the queue (runner/get_read.cpp) and drops it.
  void AddGet(int Row, int Column, const GetField& Get);
  ReadResult Read();
  void DropGets();
  std::size_t PendingGets() const { return Gets.size(); }

 private:
  struct WindowDefinition {
    std::string Name;  // as first written
    CellRect Inside;
    bool Double = false;
  };
  struct OpenWindow {
    bool Open = false;
    WindowDefinition Definition;
    std::optional<std::string> Title;
    TitleAlignment Alignment = TitleAlignment::Left;
    CellRect Saved;  // the cells kept, frame included, cut to the screen
    std::string SavedChars, SavedAttrs;
    int Row = 0, Column = 0;  // its own stream cursor
    long Opened = 0;          // order of opening, for CloseAll
  };
  struct PendingGet {
    GetField Get;
    int Row = 0, Column = 0;  // screen coordinates of its first cell
    CellRect Area;            // the window it was added in: what lies outside is cut
  };

  OpenWindow* CurrentWindow();
  const OpenWindow* CurrentWindow() const;
  int& RowRef();
  int& ColumnRef();
  void PlaceCursor();
  void ShowCursorShape(bool Block);
  void PutCells(int Row, int Column, const std::string& Text, int Attribute, const CellRect& Area);
  void FillRect(const CellRect& Rect, int Attribute);
  void NewStreamLine();
  void PutStream(const std::string& Text);
  void OpenFrame(OpenWindow& Window);
  void RestoreUnder(OpenWindow& Window);

  int Standard = 0x07;
  int Enhanced = 0x70;
  bool ConsoleOn = true;
  bool BellOn = true;
  bool ConfirmOn = false;
  bool Inserting = false;
  int FullRow = 0, FullColumn = 0;  // the stream cursor of the full screen
  int Current = 0;
  long OpenCount = 0;
  std::map<std::string, WindowDefinition> Definitions;  // by upper-cased name
  std::array<OpenWindow, SlotCount + 1> Slots{};        // [0] unused: the full screen
  std::vector<PendingGet> Gets;
  std::ostream* StreamOut = nullptr;
  bool StreamLineOpen = false;  // something was written to StreamOut since its last line end
};

}  // namespace runner
