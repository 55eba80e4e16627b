/*
 * Draws the error question straight into the screen cells, waits for an answer and, on Ignore,
 * puts the covered cells and the cursor back. The same report is also turned into one-line texts
 * for output outside the dialogue. Saving must come before the first row is drawn, or the dialogue
 * itself would be restored.
 */
#include "runner/error_dialogue.h"

#include <array>

#include "console/console.h"
#include "console/keys.h"
#include "language/program_check.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "tables/table.h"

namespace runner {

namespace {

constexpr int FirstRow = 22;
// The rows kept and put back: the dialogue's three and the row of names above.
constexpr int KeptFirstRow = FirstRow - 1;
// Rows 21 to 24 are kept even when no row of names is drawn, so saving and restoring need no
// special case.
constexpr int RowCount = 4;

// Fills the whole row: blanks follow a short text and wipe what was there, and text beyond the
// last column is dropped. Callers therefore need not cut their text to the width.
void PutRow(int Row, const std::string& Text, int Attribute) {
  for (int Column = 0; Column < platform::ScreenColumns; ++Column) {
    platform::Cell& Cell = platform::ScreenCell(Row, Column);
    Cell.Char = Column < static_cast<int>(Text.size()) ? static_cast<unsigned char>(Text[static_cast<size_t>(Column)])
                                                       : static_cast<unsigned char>(' ');
    Cell.Attr = static_cast<unsigned char>(Attribute);
  }
}

}  // namespace

std::string NamesRow(Session& S, const std::string& Message) {
  // The test looks for the message's opening words only, so a changed wording of that error would
  // silently end the hint.
  if (Message.rfind("Variable not found", 0) != 0 || !S.Table.IsOpen()) return {};
  std::string Row = "Fields of " + S.Table.Alias() + ":";
  for (const tables::FieldDescriptor& Field : S.Table.OpenTableRef().Fields()) Row += " " + Field.Name;
  // A table with many fields loses the names that do not fit on the one row.
  return Row.substr(0, platform::ScreenColumns);
}

std::string ErrorPlaceRow(const ErrorReport& Report) {
  return Report.FileName + " line " + std::to_string(Report.Line) + ": " + Report.Text;
}

std::string DescribePlace(const ErrorReport& Report) {
  // File name and message are both code page 437 text and are converted separately; the line
  // number is plain ASCII.
  return platform::Cp437TextToUtf8(Report.FileName) + ":" + std::to_string(Report.Line) + ": " +
         platform::Cp437TextToUtf8(Report.Message);
}

std::string DescribeForStandardError(const ErrorReport& Report) {
  return language::DescribeLineProblem(Report.FileName, Report.Line, Report.Message, Report.Text);
}

ErrorChoice AskAfterError(Session& S, const ErrorReport& Report) {
  platform::Machine& Pc = platform::Pc();
  std::array<platform::Cell, RowCount * platform::ScreenColumns> Under{};
  // One index walks all four rows: with 80 columns, I = 165 is row 23, column 5. The restoring
  // loop must use the same mapping.
  for (int I = 0; I < RowCount * platform::ScreenColumns; ++I)
    Under[static_cast<size_t>(I)] =
        platform::ScreenCell(KeptFirstRow + I / platform::ScreenColumns, I % platform::ScreenColumns);
  const int CursorRow = Pc.CursorRow, CursorColumn = Pc.CursorColumn;
  // Drawn whatever SET CONSOLE says: the print program asks under CONSOLE
  // OFF, and a question nobody can see would leave the user at a dead screen.
  const int Attribute = S.Display.StandardAttribute();
  if (const std::string Names = NamesRow(S, Report.Message); !Names.empty()) PutRow(FirstRow - 1, Names, Attribute);
  PutRow(FirstRow, Report.Message, Attribute);
  PutRow(FirstRow + 1, ErrorPlaceRow(Report), Attribute);
  PutRow(FirstRow + 2, ErrorQuestion, Attribute);
  platform::SetHardwareCursorPosition(FirstRow + 2, static_cast<int>(std::string(ErrorQuestion).size()) + 1);
  for (;;) {
    const int Key = console::ReadKeyCode();
    if (Key == console::KeyNone) continue;
    // Cancel returns at once and leaves the dialogue on the screen; only Ignore reaches the
    // restoring loop below.
    if (Key == 'C' || Key == 'c' || Key == console::KeyEsc) return ErrorChoice::Cancel;
    if (Key == 'I' || Key == 'i') break;
    console::Beep();
  }
  for (int I = 0; I < RowCount * platform::ScreenColumns; ++I)
    platform::ScreenCell(KeptFirstRow + I / platform::ScreenColumns, I % platform::ScreenColumns) =
        Under[static_cast<size_t>(I)];
  platform::SetHardwareCursorPosition(CursorRow, CursorColumn);
  return ErrorChoice::Ignore;
}

}  // namespace runner
