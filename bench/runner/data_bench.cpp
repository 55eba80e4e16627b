// What genrun's data commands cost through the runtime, not only the
// library: APPEND AUTOMEM with one open index, without the flush that waits
// for the program's next question (goal: under 20 us), and one page of the
// view program's LIST OFF NEXT 20 drawn into the screen (goal: under 1 ms).
// Each command is parsed once and run as the executor runs it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "language/command.h"
#include "platform/headless_backend.h"
#include "runner/command_runs.h"
#include "runner/data_commands.h"
#include "runner/session.h"
#include "tables/table.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }
const char* Verdict(bool Met) { return Met ? "met" : "NOT MET"; }

// Draws eight letters one at a time, so equal seeds give equal names in the same order.
std::string RandomName(std::mt19937& Random) {
  std::string Name(8, 'A');
  for (char& C : Name) C = static_cast<char>('A' + Random() % 26);
  return Name;
}

// The sample's table: one character field per slot.
void WriteClients(std::mt19937& Random, int Count) {
  std::vector<tables::FieldDefinition> Fields;
  const std::pair<const char*, int> Slots[] = {{"FIRSTNAME", 15}, {"LASTNAME", 20}, {"COMPANY", 30}, {"STREET1", 25},
                                               {"STREET2", 25},   {"CITY", 25},     {"STATE", 2},    {"ZIPCODE", 10},
                                               {"HOME", 12},      {"WORK", 12}};
  for (const auto& [Name, Width] : Slots) Fields.push_back({Name, tables::FieldType::Character, Width, 0});
  auto T = tables::Table::Create("CLIENTS.DBF", Fields);
  for (int I = 0; I < Count; ++I) {
    tables::Record R = T->BlankRecord();
    T->SetFieldValue(R, 0, values::Value::Character(RandomName(Random)));
    T->SetFieldValue(R, 1, values::Value::Character(RandomName(Random)));
    T->SetFieldValue(R, 2, values::Value::Character(RandomName(Random) + " INC"));
    T->AppendRecord(R);
  }
  T->Close();
}

void Run(runner::Session& S, const std::string& Line) { runner::RunCommand(S, language::ParseCommandNow(Line, 1)); }

}  // namespace

int main() {
  // The screen is kept in memory and shown nowhere: what is measured is the runtime's own work.
  platform::HeadlessBackend Headless;
  platform::Install(Headless);
  std::string Template = (std::filesystem::temp_directory_path() / "data-bench-XXXXXX").string();
  if (!::mkdtemp(Template.data())) return 1;
  const std::filesystem::path Before = std::filesystem::current_path();
  std::filesystem::current_path(Template);
  std::mt19937 Random(1);
  constexpr int Records = 10000;
  WriteClients(Random, Records);
  std::printf("genrun data commands: a table of %d clients in %s\n", Records, Template.c_str());

  runner::Session S;
  S.Set.Headings = false;
  Run(S, "USE CLIENTS");
  Run(S, "INDEX ON LASTNAME TO CLIENTS");
  Run(S, "USE CLIENTS INDEX CLIENTS AUTOMEM");

  constexpr int Appends = 20000;
  std::vector<std::string> Names;
  for (int I = 0; I < Appends; ++I) Names.push_back(RandomName(Random));
  const language::Command Append = language::ParseCommandNow("APPEND AUTOMEM", 1);
  Clock::time_point Start = Clock::now();
  for (const std::string& Name : Names) {
    S.Memory.Assign("LASTNAME", values::Value::Character(Name));
    runner::RunCommand(S, Append);
  }
  const double AppendMicroseconds = SecondsSince(Start) * 1e6 / Appends;
  std::printf("  APPEND AUTOMEM with one index, no flush: %.2f us each (goal < 20 us): %s\n", AppendMicroseconds,
              Verdict(AppendMicroseconds < 20));
  runner::FlushBeforeQuestion(S);

  const language::Command Page = language::ParseCommandNow("LIST OFF NEXT 20 FIRSTNAME,LASTNAME,COMPANY", 1);
  const language::Command Top = language::ParseCommandNow("GO TOP", 1);
  constexpr int Pages = 2000;
  runner::RunCommand(S, Top);
  Start = Clock::now();
  for (int I = 0; I < Pages; ++I) {
    if (S.Table.AtEnd()) runner::RunCommand(S, Top);
    runner::RunCommand(S, Page);
  }
  const double PageMicroseconds = SecondsSince(Start) * 1e6 / Pages;
  std::printf("  LIST OFF NEXT 20 (one page drawn): %.1f us each (goal < 1000 us): %s\n", PageMicroseconds,
              Verdict(PageMicroseconds < 1000));

  // INDEX ON through the evaluator, against sort(1) of the same keys.
  {
    FILE* Keys = std::fopen("KEYS.TXT", "w");
    for (int I = 0; I < static_cast<int>(S.Table.RecordCount()); ++I) {
      runner::RunCommand(S, language::ParseCommandNow("GO " + std::to_string(I + 1), 1));
      std::fprintf(Keys, "%s\n", S.Table.FieldValue("LASTNAME")->Text.c_str());
    }
    std::fclose(Keys);
    Start = Clock::now();
    if (std::system("LC_ALL=C sort KEYS.TXT -o SORTED.TXT") != 0) return 1;
    const double SortSeconds = SecondsSince(Start);
    for (const char* Key : {"LASTNAME", "UPPER(LASTNAME)+FIRSTNAME"}) {
      Start = Clock::now();
      Run(S, std::string("INDEX ON ") + Key + " TO BYKEY");
      const double Seconds = SecondsSince(Start);
      std::printf("  INDEX ON %s (%.0f records): %.1f ms, %.2f x LC_ALL=C sort of the keys (%.1f ms)\n", Key,
                  S.Table.RecordCount(), Seconds * 1e3, Seconds / SortSeconds, SortSeconds * 1e3);
    }
  }

  Run(S, "CLOSE DATA");
  std::filesystem::current_path(Before);
  std::filesystem::remove_all(Template);
  return 0;
}
