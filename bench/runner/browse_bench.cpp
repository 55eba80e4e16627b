// BROWSE's PgDn at 1,000,000 records in index order: the time from the key
// to the grid drawn in screen memory (goal: under 2 ms), and the bytes the
// terminal is sent for it against the cells that changed (goal: no more than
// those cells and a cursor move and a colour for each run of them). The
// keys come from a backend that renders each frame as the terminal backend
// does and counts what it sends.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "language/command.h"
#include "platform/headless_backend.h"
#include "platform/scan_codes.h"
#include "platform/screen_renderer.h"
#include "runner/command_runs.h"
#include "runner/session.h"
#include "tables/table.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* Verdict(bool Met) { return Met ? "met" : "NOT MET"; }

// What a run of changed cells may cost beyond its characters: a cursor
// move (ESC [ row ; column H) and a colour (an SGR of a few parameters).
constexpr int RunAllowance = 8 + 12;

class PagingBackend : public platform::HeadlessBackend {
 public:
  explicit PagingBackend(int Pages) : Left(Pages) {}

  void CollectKeys(std::deque<std::string>& Queue) override {
    const Clock::time_point Now = Clock::now();
    const platform::Machine& M = platform::Pc();
    std::string Bytes;
    Renderer.Render(M, Bytes);
    if (Given > 0) {
      // The frame of the last PgDn: what changed, and what it cost.
      Seconds.push_back(std::chrono::duration<double>(Now - KeyGiven).count());
      int Cells = 0, CellBytes = 0, Runs = 0;
      bool InRun = false;
      for (std::size_t I = 0; I < M.Screen.size(); ++I) {
        const bool Changed = !(M.Screen[I] == Previous[I]);
        if (Changed) {
          ++Cells;
          CellBytes += M.Screen[I].Char < 0x80 ? 1 : 3;
        }
        if (Changed && !InRun) ++Runs;
        InRun = Changed;
      }
      SentBytes += static_cast<long>(Bytes.size());
      AllowedBytes += CellBytes + static_cast<long>(Runs) * RunAllowance;
      ChangedCells += Cells;
    }
    Previous = M.Screen;
    if (Left-- > 0) {
      Queue.push_back(platform::keys::PageDown);
      ++Given;
    } else {
      Queue.push_back(platform::keys::Esc);
      Given = 0;
    }
    KeyGiven = Clock::now();
  }

  std::vector<double> Seconds;
  long SentBytes = 0, AllowedBytes = 0, ChangedCells = 0;

 private:
  int Left;
  int Given = 0;
  Clock::time_point KeyGiven;
  platform::ScreenRenderer Renderer;
  decltype(platform::Machine::Screen) Previous{};
};

std::string RandomName(std::mt19937& Random) {
  std::string Name(8, 'A');
  for (char& C : Name) C = static_cast<char>('A' + Random() % 26);
  return Name;
}

void Run(runner::Session& S, const std::string& Line) { runner::RunCommand(S, language::ParseCommandNow(Line, 1)); }

}  // namespace

int main() {
  constexpr int Records = 1000000, Pages = 2000;
  PagingBackend Paging(Pages);
  platform::Install(Paging);
  std::string Template = (std::filesystem::temp_directory_path() / "browse-bench-XXXXXX").string();
  if (!::mkdtemp(Template.data())) return 1;
  const std::filesystem::path Before = std::filesystem::current_path();
  std::filesystem::current_path(Template);
  {
    std::mt19937 Random(1);
    auto T = tables::Table::Create("CLIENTS.DBF", {{"FIRSTNAME", tables::FieldType::Character, 15, 0},
                                                   {"LASTNAME", tables::FieldType::Character, 20, 0},
                                                   {"AMOUNT", tables::FieldType::Numeric, 9, 2}});
    for (int I = 0; I < Records; ++I) {
      tables::Record R = T->BlankRecord();
      T->SetFieldValue(R, 0, values::Value::Character(RandomName(Random)));
      T->SetFieldValue(R, 1, values::Value::Character(RandomName(Random)));
      T->SetFieldValue(R, 2, values::Value::Numeric(static_cast<double>(Random() % 100000) / 100));
      T->AppendRecord(R);
    }
    T->Close();
  }
  std::printf("BROWSE: a table of %d records in %s, in LASTNAME order\n", Records, Template.c_str());
  {
    runner::Session S;
    Run(S, "USE CLIENTS");
    Run(S, "INDEX ON LASTNAME TO CLIENTS");
    Run(S, "GO TOP");
    Run(S, "BROWSE");
  }
  std::vector<double> Seconds = Paging.Seconds;
  std::sort(Seconds.begin(), Seconds.end());
  const double Median = Seconds[Seconds.size() / 2] * 1e3, Worst = Seconds.back() * 1e3;
  std::printf("  PgDn, the grid drawn: median %.3f ms, slowest %.3f ms of %zu (goal < 2 ms): %s\n", Median, Worst,
              Seconds.size(), Verdict(Median < 2));
  std::printf("  bytes sent for them: %ld for %ld changed cells (%.2f a cell), %ld allowed (goal: no more): %s\n",
              Paging.SentBytes, Paging.ChangedCells,
              static_cast<double>(Paging.SentBytes) / static_cast<double>(std::max(Paging.ChangedCells, 1L)),
              Paging.AllowedBytes, Verdict(Paging.SentBytes <= Paging.AllowedBytes));
  std::filesystem::current_path(Before);
  std::filesystem::remove_all(Template);
  return 0;
}
