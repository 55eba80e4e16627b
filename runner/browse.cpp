// BROWSE: the table as a grid, moved through by record and by field, its
// cells edited as GETs are (runner/get_edit.h). A record's edits are kept
// until the cursor leaves it, then saved in one REPLACE of the work area;
// Esc drops them. Its row: BrowseCommandRuns (runner/command_runs.h).
#include <exception>
#include <map>
#include <optional>

#include "console/console.h"
#include "console/keys.h"
#include "language/errors.h"
#include "platform/pc.h"
#include "runner/browse_columns.h"
#include "runner/browse_grid.h"
#include "runner/browse_page.h"
#include "runner/command_runs.h"
#include "runner/get_edit.h"
#include "tables/record.h"

namespace runner {

using language::Command;
using language::LanguageError;
using values::Value;

namespace {

constexpr const char* AppendQuestion = "Add new records? (Y/N)";

struct BrowseOptions {
  bool Append = true, Modify = true;
  int Frozen = -1;  // the one column the cursor keeps to, or none
};

class Browser {
 public:
  Browser(Session& Run, std::vector<BrowseColumn> Shown, BrowseOptions Given)
      : S(Run), Columns(std::move(Shown)), Options(Given), Page(Run, Columns, BrowseRecordRows) {
    if (Options.Frozen >= 0) Column = Options.Frozen;
  }

  void Run();

 private:
  enum class Outcome { Going, Left };

  bool Empty() const { return Page.Rows().empty(); }
  const BrowseColumn& CurrentColumn() const { return Columns[static_cast<std::size_t>(Column)]; }
  Value CellValue(int Index) const;
  bool CellEditable() const { return Adding || Options.Modify; }
  void Draw();
  int Ask(const std::string& Question);

  bool LeaveCell();
  bool SaveRecord();
  void DropRecord();
  void MoveRecord(int Step);
  void MovePage(int Step);
  void MoveToEnd(bool Last);
  void MoveField(int Step, bool Wrap);
  void OfferAppend();
  void StartNewRow();
  void ToggleMark();
  Outcome Key(int Code);

  Session& S;
  std::vector<BrowseColumn> Columns;
  BrowseOptions Options;
  BrowsePage Page;
  int Column = 0;                // the cursor's column
  int FirstInView = 0;           // the leftmost column shown
  std::optional<GetEdit> Edit;   // the cursor's cell once a key edits it
  std::map<int, Value> Pending;  // the current record's edits, by column
  // The row after the last record where a new one is typed; it is appended
  // only when it is left with something typed.
  bool Adding = false;
  bool AddingAgreed = false;  // yes was said once: Down past the end adds again at once
  std::vector<std::string> NewCells;
  bool Inserting = false;
  std::string Message;  // shown in the status row until the next key
};

Value Browser::CellValue(int Index) const {
  if (const auto It = Pending.find(Index); It != Pending.end()) return It->second;
  // A new row's pointer stands at the end, where every field is blank.
  return S.Table.FieldValue(Columns[static_cast<std::size_t>(Index)].Field);
}

void Browser::Draw() {
  const int Standard = S.Display.StandardAttribute(), Enhanced = S.Display.EnhancedAttribute();
  FirstInView = FirstShown(Columns, FirstInView, Column, platform::ScreenColumns - BrowseFirstCellColumn);
  const BrowseView View{&Columns, FirstInView,
                        ColumnsThatFit(Columns, FirstInView, platform::ScreenColumns - BrowseFirstCellColumn)};
  DrawBrowseHeadings(View, Standard);
  // The cursor's row shows its edits: the pending values, and the cell
  // being edited as its GET shows it.
  std::vector<std::string> CursorCells;
  const std::vector<BrowseRow>& Rows = Page.Rows();
  const int CursorRow = Adding ? static_cast<int>(Rows.size()) : Page.CursorRow();
  if (!Empty() || Adding) {
    CursorCells = Adding ? NewCells : Rows[static_cast<std::size_t>(CursorRow)].Cells;
    for (const auto& [Index, V] : Pending)
      CursorCells[static_cast<std::size_t>(Index)] = CellText(S.Table, Columns[static_cast<std::size_t>(Index)], V);
    if (Edit) {
      std::string Shown = Edit->Display();
      Shown.resize(static_cast<std::size_t>(CurrentColumn().Width), ' ');
      CursorCells[static_cast<std::size_t>(Column)] = Shown;
    }
  }
  for (int Row = 0; Row < BrowseRecordRows; ++Row) {
    BrowseLine Line;
    if (Row == CursorRow && (Adding || !Empty())) {
      Line = {!Adding && Rows[static_cast<std::size_t>(Row)].Deleted, &CursorCells, Column};
    } else if (Row < static_cast<int>(Rows.size())) {
      Line = {Rows[static_cast<std::size_t>(Row)].Deleted, &Rows[static_cast<std::size_t>(Row)].Cells, -1};
    }
    DrawBrowseLine(BrowseFirstRecordRow + Row, View, Line, Standard, Enhanced);
  }
  std::string Status = " BROWSE  " + S.Table.Alias() + "  ";
  if (Adding)
    Status += "New record";
  else if (!Empty())
    Status += "Record " + std::to_string(static_cast<long>(S.Table.RecordNumber())) + "/" +
              std::to_string(static_cast<long>(S.Table.RecordCount()));
  if (!Adding && !Empty() && Rows[static_cast<std::size_t>(CursorRow)].Deleted) Status += "  Del";
  if (Inserting) Status += "  Ins";
  if (!Message.empty()) Status += "  " + Message;
  DrawBrowseStatus(Status, Enhanced);
  const int CellColumn = BrowseCellColumn(View, Column - FirstInView) + (Edit ? Edit->CursorCell() : 0);
  console::SetCursorPosition(BrowseFirstRecordRow + CursorRow, std::min(CellColumn, platform::ScreenColumns - 1));
}

// A question in the status row, answered by one key: its code.
int Browser::Ask(const std::string& Question) {
  Message = Question;
  Draw();
  Message.clear();
  for (;;) {
    const int Answer = console::ReadKeyCode();
    if (Answer != console::KeyNone) return Answer;
  }
}

// The cell's edit becomes one of the record's pending values; a date that
// does not exist keeps the cursor in it.
bool Browser::LeaveCell() {
  if (!Edit) return true;
  Value V = CellValue(Column);
  if (!Edit->Result(V)) {
    console::Beep();
    Edit->Home();
    return false;
  }
  if (Edit->Changed()) Pending[Column] = V;
  Edit.reset();
  return true;
}

// The current record's edits saved as REPLACE saves them (a new row as
// APPEND BLANK and REPLACE), made durable, and the page laid again round
// it, whose place in the master order its new key may have moved.
bool Browser::SaveRecord() {
  if (!LeaveCell()) return false;
  if (Pending.empty()) {
    if (Adding) DropRecord();
    return true;
  }
  // A new row is laid where it stood, under the last record.
  const int Row = Adding ? std::min(static_cast<int>(Page.Rows().size()), BrowseRecordRows - 1) : Page.CursorRow();
  std::vector<std::pair<int, Value>> Fields;
  for (const auto& [Index, V] : Pending) Fields.emplace_back(Columns[static_cast<std::size_t>(Index)].Field, V);
  try {
    if (Adding) {
      // Tried on a blank record first: a value its field refuses must not
      // leave the blank record APPEND BLANK holds a place for.
      tables::Record Tried = S.Table.BlankRecord();
      for (const auto& [Field, V] : Fields) WorkArea::SetField(S.Table.OpenTableRef(), Tried, Field, V);
      S.Table.AppendBlank();
    }
    S.Table.Replace(Fields);
    S.Table.Flush();
  } catch (const LanguageError& Refused) {
    // A value its field cannot hold: the edits stay for the user to mend.
    Message = Refused.what();
    console::Beep();
    return false;
  }
  Pending.clear();
  Adding = false;
  Page.LayRound(Row);
  return true;
}

// The edits of the current record dropped (a new row with it).
void Browser::DropRecord() {
  Edit.reset();
  Pending.clear();
  if (!Adding) return;
  Adding = false;
  if (Empty()) return;
  S.Table.GoBottom(S);
  Page.LayRound(BrowseRecordRows - 1);
}

void Browser::MoveRecord(int Step) {
  const bool WasAdding = Adding, Typed = !Pending.empty() || (Edit && Edit->Changed());
  if (!SaveRecord()) return;
  // A new record saved, Down gives the next new row; one left blank was
  // dropped, and the cursor stands on the last record.
  if (WasAdding) {
    if (Step > 0 && Typed) StartNewRow();
    return;
  }
  if (Empty()) {
    if (Step > 0) OfferAppend();
    return;
  }
  const int Row = Page.CursorRow(), Last = static_cast<int>(Page.Rows().size()) - 1;
  if (Step > 0 && Row < Last) return Page.MoveCursor(Row + 1);
  if (Step < 0 && Row > 0) return Page.MoveCursor(Row - 1);
  const double Here = S.Table.RecordNumber();
  S.Table.Skip(S, Step);
  if (Step > 0 && S.Table.AtEnd()) {
    S.Table.GoTo(Here);
    OfferAppend();
    return;
  }
  if (Step < 0 && S.Table.AtBeginning()) {
    S.Table.GoTo(Here);
    return;
  }
  Page.LayRound(Step > 0 ? BrowseRecordRows - 1 : 0);
}

// PgDn and PgUp: the page after or before, the cursor on the same row.
void Browser::MovePage(int Step) {
  if (!SaveRecord() || Empty()) return;
  const std::vector<BrowseRow>& Rows = Page.Rows();
  const int Row = Page.CursorRow();
  if (Step > 0) {
    S.Table.GoTo(Rows.back().Number);
    S.Table.Skip(S, 1);
    if (S.Table.AtEnd()) return Page.MoveCursor(static_cast<int>(Rows.size()) - 1);
    return Page.LayFrom(Row);
  }
  const double Top = Rows.front().Number;
  S.Table.GoTo(Top);
  S.Table.Skip(S, -BrowseRecordRows);
  Page.LayFrom(S.Table.RecordNumber() == Top ? 0 : Row);
}

// Ctrl-PgUp and Ctrl-PgDn: the first and the last record.
void Browser::MoveToEnd(bool Last) {
  if (!SaveRecord() || Empty()) return;
  if (Last) {
    S.Table.GoBottom(S);
    Page.LayRound(BrowseRecordRows - 1);
  } else {
    S.Table.GoTop(S);
    Page.LayFrom(0);
  }
}

// Tab, Shift-Tab, Left and Right at a cell's edge, Home and End (Wrap:
// false, to the first or the last column).
void Browser::MoveField(int Step, bool Wrap) {
  if (Options.Frozen >= 0) return;
  if (!LeaveCell()) return;
  const int Count = static_cast<int>(Columns.size());
  if (!Wrap) {
    Column = Step > 0 ? Count - 1 : 0;
    return;
  }
  Column = std::clamp(Column + Step, 0, Count - 1);
}

void Browser::OfferAppend() {
  if (!Options.Append) return;
  if (!AddingAgreed) {
    const int Answer = Ask(AppendQuestion);
    if (Answer != 'Y' && Answer != 'y') return;
    AddingAgreed = true;
  }
  StartNewRow();
}

void Browser::StartNewRow() {
  // The page ends with the last record, leaving a row for the new one.
  S.Table.GoBottom(S);
  Page.LayRound(BrowseRecordRows - 2, BrowseRecordRows - 1);
  S.Table.GoToEnd();
  NewCells.clear();
  for (const BrowseColumn& Each : Columns) NewCells.push_back(CellText(S.Table, Each, S.Table.FieldValue(Each.Field)));
  Adding = true;
  if (Options.Frozen < 0) Column = 0;
}

void Browser::ToggleMark() {
  if (Adding || Empty() || !Options.Modify) {
    console::Beep();
    return;
  }
  S.Table.SetDeleted(!S.Table.Deleted());
  S.Table.Flush();
  Page.Refresh();
}

Browser::Outcome Browser::Key(int Code) {
  using namespace console;
  switch (Code) {
    case KeyEsc: DropRecord(); return Outcome::Left;
    case KeyCtrlEnd:
    case KeyCtrlW: return SaveRecord() ? Outcome::Left : Outcome::Going;
    case KeyDown: MoveRecord(1); return Outcome::Going;
    case KeyUp: MoveRecord(-1); return Outcome::Going;
    case KeyPageDown: MovePage(1); return Outcome::Going;
    case KeyPageUp: MovePage(-1); return Outcome::Going;
    case KeyCtrlPageDown: MoveToEnd(true); return Outcome::Going;
    case KeyCtrlPageUp: MoveToEnd(false); return Outcome::Going;
    case KeyEnter:
    case KeyTab: MoveField(1, true); return Outcome::Going;
    case KeyShiftTab: MoveField(-1, true); return Outcome::Going;
    case KeyHome: MoveField(-1, false); return Outcome::Going;
    case KeyEnd: MoveField(1, false); return Outcome::Going;
    case KeyCtrlU: ToggleMark(); return Outcome::Going;
    case KeyIns: Inserting = !Inserting; return Outcome::Going;
    default: break;
  }
  if (Empty() && !Adding) return Outcome::Going;
  const bool Arrow = Code == KeyLeft || Code == KeyRight;
  if (!CellEditable()) {
    if (Arrow)
      MoveField(Code == KeyLeft ? -1 : 1, true);
    else if (IsTextKey(Code))
      Beep();
    return Outcome::Going;
  }
  if (!Edit) Edit.emplace(CellGet(S.Table, CurrentColumn(), CellValue(Column)), CurrentColumn().Width);
  const int Before = Edit->CursorCell();
  switch (Edit->Key(Code, Inserting)) {
    case GetEdit::KeyOutcome::Refused: Beep(); break;
    case GetEdit::KeyOutcome::Filled:
      if (S.Display.Bell()) Beep();
      if (!S.Display.Confirm()) MoveField(1, true);
      break;
    case GetEdit::KeyOutcome::Handled:
      // Left and Right that could not move inside the cell go to the next one.
      if (Arrow && Edit->CursorCell() == Before) MoveField(Code == KeyLeft ? -1 : 1, true);
      break;
    case GetEdit::KeyOutcome::Ignored: break;
  }
  return Outcome::Going;
}

void Browser::Run() {
  // From the current record, as the family's BROWSE starts.
  Page.LayRound(0);
  if (Empty()) {
    OfferAppend();
    if (!Adding) return;
  }
  for (;;) {
    Draw();
    const int Code = console::ReadKeyCode();
    if (Code == console::KeyNone) continue;
    Message.clear();
    if (Key(Code) == Outcome::Left) break;
  }
  // The pointer stays on the record the cursor was on (the last, after a new row dropped).
  if (S.Table.AtEnd() && !Empty()) S.Table.GoBottom(S);
}

BrowseOptions OptionsOf(const Command& C, const std::vector<BrowseColumn>& Columns) {
  BrowseOptions Options;
  Options.Append = C.Option.find("NOAPPEND") == std::string::npos;
  Options.Modify = C.Option.find("NOMODIFY") == std::string::npos;
  if (!C.RawText.empty()) {
    for (std::size_t I = 0; I < Columns.size(); ++I)
      if (Columns[I].Name == C.RawText) Options.Frozen = static_cast<int>(I);
    if (Options.Frozen < 0) throw LanguageError("Variable not found: FREEZE " + C.RawText + " is no field browsed");
  }
  return Options;
}

// The screen as BROWSE found it is given back when it ends, so that a
// program's screen or the prompt's output stands again. A failure leaves
// the grid standing under the error dialogue, where it happened.
struct KeptScreen {
  decltype(platform::Machine::Screen) Cells = platform::Pc().Screen;
  int Row = platform::Pc().CursorRow, Column = platform::Pc().CursorColumn;
  ~KeptScreen() {
    if (std::uncaught_exceptions() > 0) return;
    platform::Pc().Screen = Cells;
    console::SetCursorPosition(Row, Column);
  }
};

void RunBrowse(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  std::vector<BrowseColumn> Columns = BrowseColumns(S.Table, C.Names);
  if (Columns.empty()) throw LanguageError("The database has no field to browse");
  const BrowseOptions Options = OptionsOf(C, Columns);
  KeptScreen Screen;
  Browser(S, std::move(Columns), Options).Run();
}

const CommandRun Rows[] = {
    {language::Verb::Browse, RunBrowse, CommandRun::AsksQuestion | CommandRun::NeedsTerminal},
};

}  // namespace

std::span<const CommandRun> BrowseCommandRuns() { return Rows; }

}  // namespace runner
