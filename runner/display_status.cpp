/*
 * Writes the status report to the session's screen as stream lines, top to bottom: the table with
 * its indexes and filter, the print destination, then a grid of settings. It reads the session and
 * changes only the display. The settings are gathered first and sorted afterwards, because the
 * grid is filled across each line in name order.
 */
#include "runner/display_status.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runner/set_command.h"
#include "tables/table.h"

namespace runner {

namespace {

constexpr std::size_t NameWidth = 10;   // the longest setting name, SCOREBOARD
constexpr std::size_t CellWidth = 26;   // three to a line of 80 columns
constexpr std::size_t LabelWidth = 21;  // "Master index file: " and the others, right-aligned

std::string Label(const std::string& Text) {
  // Text longer than LabelWidth gets no padding, since the unsigned subtraction would wrap. "Index
  // file" has 10 characters, so 11 blanks go before it.
  return std::string(LabelWidth > Text.size() ? LabelWidth - Text.size() : 0, ' ') + Text + ": ";
}

}  // namespace

void DisplayStatus(Session& S, const language::Command&) {
  Screen& Out = S.Display;
  Out.StreamLine("Currently Selected Database:");
  if (!S.Table.IsOpen()) {
    Out.StreamLine("Select area:  1, no database in use");
  } else {
    Out.StreamLine("Select area:  1, Database in Use: " + S.Table.OpenTableRef().Name() +
                   "  Alias: " + S.Table.Alias());
    const std::vector<std::string> Names = S.Table.IndexNames(), Keys = S.Table.IndexKeys();
    for (std::size_t I = 0; I < Names.size(); ++I)
      Out.StreamLine(Label(I == 0 ? "Master index file" : "Index file") + Names[I] + "  Key: " + Keys[I]);
    if (S.Table.CurrentFilter()) Out.StreamLine(Label("Filter") + S.Table.FilterText());
  }
  Out.StreamLine("");
  Out.StreamLine("Print destination: " + S.Options.Printer);
  Out.StreamLine("");
  std::vector<std::pair<std::string, std::string>> Shown;
  // A setting without a Shown function has no state to print and is passed over.
  for (const SettingRun& Setting : SettingRuns())
    if (Setting.Shown) Shown.emplace_back(Setting.Name, Setting.Shown(S));
  std::sort(Shown.begin(), Shown.end());
  std::string Line;
  for (std::size_t I = 0; I < Shown.size(); ++I) {
    std::string Cell = Shown[I].first;
    Cell.resize(std::max(NameWidth, Cell.size()), ' ');
    Cell += " - " + Shown[I].second;
    const bool LastOfLine = I % 3 == 2 || I + 1 == Shown.size();
    // A cell of 26 characters or more still gets one blank after it, so neighbours never touch.
    // The last cell of a line stays unpadded.
    if (!LastOfLine) Cell.resize(std::max(CellWidth, Cell.size() + 1), ' ');
    Line += Cell;
    if (LastOfLine) {
      Out.StreamLine(Line);
      Line.clear();
    }
  }
}

}  // namespace runner
