// The table library's measures, each a ratio or a time measured in one run:
// INDEX ON a 20-character key over 1,000,000 records against `LC_ALL=C sort`
// of the same keys (goal: at most 1.5 x), SEEK (goal: under 20 us), APPEND
// with one index and no flush (goal: under 20 us), the check of the index
// when the table is opened with it (goal: under 100 ms), the memory of a
// process that opens the table and its index (goal: RSS under 20 MB), and
// the peak memory of a process that builds the index (goal: at most 32 MB,
// which the keys' budget keeps whatever the table's size).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tables/dbf_layout.h"
#include "tables/table.h"
#include "values/value.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t RecordCount = 1000000;
constexpr int KeyLength = 20;

double SecondsSince(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

std::string RandomKey(std::mt19937& Random) {
  std::string Key(KeyLength, ' ');
  for (char& C : Key) C = static_cast<char>('A' + Random() % 26);
  return Key;
}

tables::IndexKey NameKey(const tables::Table& T, const tables::Record& R) {
  return tables::IndexKey::Character(T.FieldValue(R, 0).Text);
}

const tables::KeyDefinition NameKeyDefinition = {"NAME", tables::KeyType::Character, KeyLength};

// The table is written in one go (the measures are of the index, not of a
// million appends), the keys also as the lines that sort(1) sorts.
void WriteTable(const std::string& Folder, std::mt19937& Random) {
  tables::DbfHeader Header;
  Header.Fields = {{"NAME", tables::FieldType::Character, KeyLength, 0, 1},
                   {"AMOUNT", tables::FieldType::Numeric, 10, 0, 1 + KeyLength}};
  Header.HeaderLength = 32 + 2 * 32 + 1;
  Header.RecordLength = 1 + KeyLength + 10;
  Header.RecordCount = RecordCount;
  tables::SetHeaderDateToday(Header);
  std::string Records, Lines;
  Records.reserve(static_cast<std::size_t>(Header.RecordLength) * RecordCount + 1);
  Lines.reserve((KeyLength + 1) * RecordCount);
  for (std::uint32_t N = 1; N <= RecordCount; ++N) {
    const std::string Key = RandomKey(Random);
    char Amount[16];
    std::snprintf(Amount, sizeof Amount, "%10u", N);
    Records += ' ' + Key + Amount;
    Lines += Key + '\n';
  }
  Records += tables::EndMarker;
  std::ofstream(Folder + "/BENCH.DBF", std::ios::binary) << tables::DbfHeaderBytes(Header) << Records;
  std::ofstream(Folder + "/KEYS.TXT", std::ios::binary) << Lines;
}

const char* Verdict(bool Met) { return Met ? "goal met" : "GOAL MISSED"; }

// Field is VmRSS (now) or VmHWM (the peak since the program started).
long ResidentKilobytes(const std::string& Field = "VmRSS:") {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  while (std::getline(Status, Line))
    if (Line.rfind(Field, 0) == 0) return std::atol(Line.c_str() + Field.size());
  return -1;
}

// Run in a fresh process (--rss FOLDER): open the table and its index, seek
// and walk a little, and print the resident memory.
int MeasureResidentMemory(const std::string& Folder) {
  const Clock::time_point Start = Clock::now();
  auto T = tables::Table::Open(Folder + "/BENCH.DBF");
  tables::Table& Tab = *T;
  const tables::IndexOpening Opening =
      T->OpenIndex(Folder + "/BENCH.NDX", NameKeyDefinition,
                   [&Tab](const tables::Record& R, std::uint32_t) { return NameKey(Tab, R); });
  const double OpenMilliseconds = SecondsSince(Start) * 1e3;
  if (!Opening.RebuiltBecause.empty()) std::printf("  (the index was rebuilt: %s)\n", Opening.RebuiltBecause.c_str());
  std::printf("  USE with the index, its check included: %.3f ms (goal < 100 ms): %s\n", OpenMilliseconds,
              Verdict(OpenMilliseconds < 100));
  auto Entry = Opening.Opened->Seek(tables::IndexKey::Character("M")).At;
  for (int I = 0; I < 1000 && Entry; ++I) Entry = Opening.Opened->Next(*Entry);
  std::printf("%ld\n", ResidentKilobytes());
  return 0;
}

// Run in a fresh process (--build-peak FOLDER): INDEX ON the table, and
// print the peak resident memory.
int MeasureBuildPeak(const std::string& Folder) {
  auto T = tables::Table::Open(Folder + "/BENCH.DBF");
  tables::Table& Tab = *T;
  T->BuildIndex(Folder + "/PEAK.NDX", NameKeyDefinition,
                [&Tab](const tables::Record& R, std::uint32_t) { return NameKey(Tab, R); });
  std::printf("%ld\n", ResidentKilobytes("VmHWM:"));
  return 0;
}

// The bench run again in Mode on Folder: what it printed before its last
// line, and the number on that line.
long RunSelf(const char* Self, const std::string& Mode, const std::string& Folder, std::string& Before) {
  std::string Output;
  const std::string Command = "'" + std::string(Self) + "' " + Mode + " " + Folder;
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Line[256];
    while (std::fgets(Line, sizeof Line, Pipe)) Output += Line;
    ::pclose(Pipe);
  }
  const std::size_t LastLine = Output.size() < 2 ? std::string::npos : Output.find_last_of('\n', Output.size() - 2);
  Before = Output.substr(0, LastLine == std::string::npos ? 0 : LastLine + 1);
  return std::atol(Output.substr(LastLine == std::string::npos ? 0 : LastLine + 1).c_str());
}

}  // namespace

int main(int Count, char** Arguments) {
  if (Count == 3 && std::string(Arguments[1]) == "--rss") return MeasureResidentMemory(Arguments[2]);
  if (Count == 3 && std::string(Arguments[1]) == "--build-peak") return MeasureBuildPeak(Arguments[2]);
  std::string Template = (std::filesystem::temp_directory_path() / "tables-bench-XXXXXX").string();
  if (!::mkdtemp(Template.data())) return 1;
  const std::string Folder = Template;
  std::mt19937 Random(1);
  std::printf("tables: %u records of a %d-character key in %s\n", RecordCount, KeyLength, Folder.c_str());
  WriteTable(Folder, Random);

  Clock::time_point Start = Clock::now();
  const std::string Sort = "LC_ALL=C sort " + Folder + "/KEYS.TXT -o " + Folder + "/SORTED.TXT";
  if (std::system(Sort.c_str()) != 0) return 1;
  const double SortSeconds = SecondsSince(Start);

  auto T = tables::Table::Open(Folder + "/BENCH.DBF");
  tables::Table& Tab = *T;
  Start = Clock::now();
  tables::Index& Ix = T->BuildIndex(Folder + "/BENCH.NDX", NameKeyDefinition,
                                    [&Tab](const tables::Record& R, std::uint32_t) { return NameKey(Tab, R); });
  const double BuildSeconds = SecondsSince(Start);
  const double Ratio = BuildSeconds / SortSeconds;
  std::printf("  INDEX ON: %.3f s, LC_ALL=C sort: %.3f s, ratio %.2f (goal <= 1.5): %s\n", BuildSeconds, SortSeconds,
              Ratio, Verdict(Ratio <= 1.5));

  constexpr int Seeks = 100000;
  std::vector<std::string> Wanted;
  for (int I = 0; I < Seeks; ++I) {
    const std::uint32_t N = 1 + static_cast<std::uint32_t>(Random() % RecordCount);
    Wanted.push_back(T->FieldValue(T->ReadRecord(N), 0).Text.substr(0, 12));
  }
  int Found = 0;
  Start = Clock::now();
  for (const std::string& Value : Wanted) Found += Ix.Seek(tables::IndexKey::Character(Value)).Found ? 1 : 0;
  const double SeekMicroseconds = SecondsSince(Start) * 1e6 / Seeks;
  std::printf("  SEEK: %.2f us each (%d of %d found; goal < 20 us): %s\n", SeekMicroseconds, Found, Seeks,
              Verdict(SeekMicroseconds < 20));

  constexpr int Appends = 100000;
  std::vector<tables::Record> New;
  for (int I = 0; I < Appends; ++I) {
    tables::Record R = T->BlankRecord();
    T->SetFieldValue(R, 0, values::Value::Character(RandomKey(Random)));
    T->SetFieldValue(R, 1, values::Value::Numeric(I));
    New.push_back(std::move(R));
  }
  Start = Clock::now();
  for (const tables::Record& R : New) T->AppendRecord(R);
  const double AppendMicroseconds = SecondsSince(Start) * 1e6 / Appends;
  std::printf("  APPEND with one index, no flush: %.2f us each (goal < 20 us): %s\n", AppendMicroseconds,
              Verdict(AppendMicroseconds < 20));
  T->Close();

  std::string Said;
  const long Kilobytes = RunSelf(Arguments[0], "--rss", Folder, Said);
  std::printf("%s", Said.c_str());
  std::printf("  RSS with the %u-record table and its index open: %.1f MB (goal < 20 MB): %s\n", RecordCount + Appends,
              static_cast<double>(Kilobytes) / 1024, Verdict(Kilobytes < 20 * 1024));
  const long Peak = RunSelf(Arguments[0], "--build-peak", Folder, Said);
  std::printf("  peak RSS of INDEX ON over the %u records: %.1f MB (goal <= 32 MB): %s\n", RecordCount + Appends,
              static_cast<double>(Peak) / 1024, Verdict(Peak > 0 && Peak <= 32 * 1024));
  std::filesystem::remove_all(Folder);
  return 0;
}
