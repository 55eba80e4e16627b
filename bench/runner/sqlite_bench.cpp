// genrun against the sqlite3 shell on the same rows: the sample's client
// table (ten fields, varied data, STATE one of 50 codes) at each size of
// TableSizes, written as a table and, through .import, as a sqlite database
// file with an index on the last name. Each line gives both times, the
// ratio (above 1 genrun is slower), the goal and whether it is met:
//   INDEX ON LASTNAME against the shell's CREATE INDEX (no goal);
//   COUNT FOR STATE = "MA" in table order, against SELECT count(*) ... WHERE
//     state = 'MA' scanning the table (goal at most 2 x at 1,000,000);
//   the same COUNT with the index on LASTNAME open and master, against the
//     same count walking sqlite's index on lastname (INDEXED BY, which its
//     query plan, checked here, shows as SCAN ... USING INDEX) (goal at most
//     1.2 x, at every size);
//   AppendCount times APPEND BLANK and REPLACE of every field (the key
//     among them) into an empty table with one index open, then CLOSE
//     DATABASES, against as many INSERTs one by one in one transaction into
//     an empty table with one index (goal at most 2 x);
//   REPORT FORM of every record TO PRINT with the printer a file, against the
//     shell printing the same lines (rtrim(printf(...))) to a file (goal at
//     most 1 x at 1,000,000; the lines are checked to be the same);
//   at TransferSize records, COPY TO ... CSV of the whole table against the
//     shell's .mode csv output of it with its header to a file (goal at most
//     1.5 x), and APPEND FROM that CSV into an empty table with one index
//     open against the shell's .import of the same file into an empty table
//     with one index, in one transaction, timed as a whole process (goal at
//     most 2 x);
//   the peak resident memory of a genrun process running INDEX ON, and one
//     running PACK with the index open and every 20th record deleted, at each
//     size of MemorySizes (goal at most 32 MB each).
// How each side is timed: genrun's programs run in genrun's runtime as genrun
// runs them (the executor on the terminal backend, on a pseudo-terminal),
// timed around the program inside the process; the shell times its
// statements itself with .timer on ("real"), several on one line being one
// timing. A COUNT program holds the same number of COUNT lines as the
// shell's timed line holds statements, enough for tens of milliseconds at
// the smallest size; each is run Repeats times and the best time counts on
// both sides. The appends are one program of 2 x AppendCount lines, timed
// from its first command to its end (its reading, shown apart, is left out:
// a program that appends in a loop is read once, not once a record),
// against the whole shell process reading and running its script of as many
// INSERTs, which it parses one by one. INDEX ON's ratio to sort(1), SEEK, APPEND
// AUTOMEM, a LIST page and the memory with the table open are measured by
// tables_bench and data_bench.
// Parts named on the command line (count, report, append, transfer, memory) run alone.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/runner/runtime_jobs.h"
#include "bench/support/client_rows.h"
#include "bench/support/pty_child.h"
#include "bench/support/sqlite_shell.h"
#include "forms/report_form.h"

namespace {

using namespace bench;

constexpr std::uint32_t TableSizes[] = {10000, 100000, 1000000};
constexpr std::uint32_t MemorySizes[] = {1000000, 4000000};
constexpr std::uint32_t ReportSize = 1000000;
constexpr std::uint32_t TransferSize = 1000000;
constexpr std::uint32_t TableOrderGoalSize = 1000000;
constexpr int AppendCount = 100000;
// A timed COUNT line walks this many records in all, whatever the table's size.
constexpr std::uint32_t RecordsPerTiming = 1000000;
constexpr int Repeats = 5;
constexpr double MemoryBudgetMegabytes = 32;
constexpr std::uint32_t Seed = 1;

constexpr double TableOrderGoal = 2;
constexpr double IndexOrderGoal = 1.2;
constexpr double AppendGoal = 2;
constexpr double ReportGoal = 1;
constexpr double CopyCsvGoal = 1.5;
constexpr double AppendFromGoal = 2;

const char* Verdict(bool Met) { return Met ? "met" : "NOT MET"; }

std::string Grouped(std::uint64_t N) {
  std::string Digits = std::to_string(N);
  for (int At = static_cast<int>(Digits.size()) - 3; At > 0; At -= 3) Digits.insert(static_cast<std::size_t>(At), ",");
  return Digits;
}

// One line: genrun's time, the shell's, the ratio and, where a goal is set,
// the verdict (else NoGoal says why there is none).
void PrintComparison(const std::string& What, double Genrun, double Sqlite, std::optional<double> Goal,
                     const std::string& NoGoal = "no goal") {
  if (Genrun < 0) {
    std::printf("  %-54s genrun failed, sqlite3 %9.2f ms\n", What.c_str(), Sqlite * 1e3);
    return;
  }
  std::printf("  %-54s genrun %9.2f ms, sqlite3 %9.2f ms, ratio %6.2f", What.c_str(), Genrun * 1e3, Sqlite * 1e3,
              Genrun / Sqlite);
  if (Goal)
    std::printf(" (goal <= %.1f): %s\n", *Goal, Verdict(Genrun / Sqlite <= *Goal));
  else
    std::printf(" (%s)\n", NoGoal.c_str());
}

void WarnIfDifferent(const char* What, double Genrun, const std::string& Sqlite) {
  if (Genrun >= 0 && std::to_string(static_cast<long>(Genrun)) != Sqlite)
    std::printf("    (the counts differ: genrun %.0f, sqlite3 %s, %s)\n", Genrun, Sqlite.c_str(), What);
}

double Best(const std::vector<double>& Times, std::size_t From, std::size_t Count) {
  if (Times.size() < From + Count) return -1;
  return *std::min_element(Times.begin() + static_cast<long>(From), Times.begin() + static_cast<long>(From + Count));
}

std::string Repeated(const std::string& Line, std::uint32_t Times, const char* Between) {
  std::string Text;
  for (std::uint32_t I = 0; I < Times; ++I) Text += (I ? Between : "") + Line;
  return Text;
}

std::string SqliteColumns() {
  std::string Columns;
  for (const ClientField& Field : ClientFields)
    Columns += (Columns.empty() ? "" : ", ") + std::string(Field.Name) + " TEXT";
  return Columns;
}

// The report: five columns as wide as their fields, one blank between, no margin.
constexpr std::array<int, 5> ReportFields = {0, 1, 5, 6, 7};

void WriteReportForm() {
  forms::ReportForm Form;
  Form.PageTitle = "CLIENTS";
  Form.LeftMargin = 0;
  Form.Plain = true;
  Form.EjectBefore = false;
  for (int F : ReportFields)
    Form.Columns.push_back({ClientFields[F].Name, ClientFields[F].Name, ClientFields[F].Width});
  std::ofstream("CLIENTS.FRM", std::ios::binary | std::ios::trunc) << forms::EncodeReportForm(Form);
}

std::string SqliteReportSelect() {
  std::string Format, Columns;
  for (int F : ReportFields) {
    Format += (Format.empty() ? "%-" : " %-") + std::to_string(ClientFields[F].Width) + "s";
    Columns += std::string(", ") + ClientFields[F].Name;
  }
  return "SELECT rtrim(printf('" + Format + "'" + Columns + ")) FROM clients;";
}

// How many of the lines the shell wrote are in genrun's report, in order
// (the report has its headings and page ends besides); all are, or the
// comparison is not of the same work.
std::uint32_t ReportLinesMatched(const std::string& GenrunFile, const std::string& SqliteFile) {
  std::ifstream Genrun(GenrunFile), Sqlite(SqliteFile);
  std::string Wanted, Line;
  std::uint32_t Matched = 0;
  bool Left = static_cast<bool>(std::getline(Sqlite, Wanted));
  while (Left && std::getline(Genrun, Line)) {
    if (!Line.empty() && Line.front() == '\f') Line.erase(0, 1);
    if (Line != Wanted) continue;
    ++Matched;
    Left = static_cast<bool>(std::getline(Sqlite, Wanted));
  }
  return Left ? 0 : Matched;
}

// The table CLIENTS of Size records, and the same rows in CLIENTS.DB; gives
// the seconds the shell's CREATE INDEX took.
double WriteClients(std::uint32_t Size) {
  WriteClientTable("CLIENTS.DBF", "CLIENTS.TSV", Size, Seed);
  std::filesystem::remove("CLIENTS.DB");
  const std::string Output = RunSqliteShell("CLIENTS.DB", "CREATE TABLE clients(" + SqliteColumns() +
                                                              ");\n.mode tabs\n.import CLIENTS.TSV clients\n"
                                                              ".timer on\nCREATE INDEX bylast ON clients(lastname);\n");
  std::filesystem::remove("CLIENTS.TSV");
  return Best(TimerSeconds(Output), 0, 1);
}

const std::string TableScan = "SELECT count(*) FROM clients WHERE state = 'MA';";
const std::string IndexWalk = "SELECT count(*) FROM clients INDEXED BY bylast WHERE state = 'MA';";

// The shell's plan for the index-order count must be a walk of the index.
void CheckIndexWalkPlan() {
  const std::string Plan = RunSqliteShell("CLIENTS.DB", "EXPLAIN QUERY PLAN " + IndexWalk + "\n");
  if (Plan.find("USING INDEX bylast") == std::string::npos)
    std::printf("    (sqlite3 does not walk its index for the index-order count:\n%s)\n", Plan.c_str());
}

void CompareCounts(std::uint32_t Size, double SqliteIndexSeconds) {
  CheckIndexWalkPlan();
  const std::uint32_t PerTiming = std::max<std::uint32_t>(1, RecordsPerTiming / Size);

  std::string Script = ".timer on\n";
  for (int R = 0; R < Repeats; ++R) Script += Repeated(TableScan, PerTiming, " ") + "\n";
  for (int R = 0; R < Repeats; ++R) Script += Repeated(IndexWalk, PerTiming, " ") + "\n";
  const std::string Output = RunSqliteShell("CLIENTS.DB", Script);
  const std::vector<double> Times = TimerSeconds(Output);
  const std::vector<std::string> Counts = ResultLines(Output);
  const std::string Count = Counts.empty() ? "?" : Counts.front();

  WriteProgram("TABLESET.PRG", {"SET TALK OFF", "USE CLIENTS"});
  WriteProgram("INDEXON.PRG", {"INDEX ON LASTNAME TO BYLAST"});
  WriteProgram("INDEXSET.PRG", {"USE CLIENTS INDEX BYLAST"});
  WriteProgram("COUNTS.PRG", std::vector<std::string>(PerTiming, "COUNT FOR STATE = \"MA\" TO K"));
  const std::vector<JobResult> Genrun = RunTimedJobs({{"TABLESET", "INDEXON", "", 1, {}},
                                                      {"TABLESET", "COUNTS", "", Repeats, {}},
                                                      {"INDEXSET", "COUNTS", "", Repeats, {}}},
                                                     "PRINT.TXT");
  const std::string Records = Grouped(Size) + " records" + (PerTiming > 1 ? " x " + std::to_string(PerTiming) : "");
  PrintComparison("INDEX ON LASTNAME (CREATE INDEX), " + Grouped(Size) + " records:", Genrun[0].Seconds,
                  SqliteIndexSeconds, std::nullopt, "no goal");
  PrintComparison("COUNT FOR, table order, " + Records + ":", Genrun[1].Seconds, Best(Times, 0, Repeats),
                  Size >= TableOrderGoalSize ? std::optional<double>(TableOrderGoal) : std::nullopt,
                  "goal at " + Grouped(TableOrderGoalSize) + " only");
  WarnIfDifferent("table order", Genrun[1].K, Count);
  PrintComparison("COUNT FOR, index order, " + Records + ":", Genrun[2].Seconds, Best(Times, Repeats, Repeats),
                  IndexOrderGoal);
  WarnIfDifferent("index order", Genrun[2].K, Count);
}

void CompareReport() {
  WriteReportForm();
  std::string Script = ".timer on\n";
  for (int R = 0; R < Repeats; ++R) Script += ".output SQLREP.TXT\n" + SqliteReportSelect() + "\n.output stdout\n";
  const std::vector<double> Times = TimerSeconds(RunSqliteShell("CLIENTS.DB", Script));
  WriteProgram("REPORTSE.PRG", {"SET TALK OFF", "SET CONSOLE OFF", "USE CLIENTS"});
  WriteProgram("REPORT.PRG", {"REPORT FORM CLIENTS TO PRINT NOEJECT"});
  // The printer's file is appended to: each run starts without it.
  const auto NoReport = [] { std::filesystem::remove("REPORT.TXT"); };
  const std::vector<JobResult> Genrun = RunTimedJobs({{"REPORTSE", "REPORT", "", Repeats, NoReport}}, "REPORT.TXT");
  PrintComparison("REPORT FORM TO PRINT (a file), " + Grouped(ReportSize) + " records:", Genrun[0].Seconds,
                  Best(Times, 0, Repeats), ReportGoal);
  if (Genrun[0].Seconds >= 0 && ReportLinesMatched("REPORT.TXT", "SQLREP.TXT") != ReportSize)
    std::printf("    (the report's lines are not the shell's)\n");
  std::filesystem::remove("REPORT.TXT");
  std::filesystem::remove("SQLREP.TXT");
}

// The shell's best time of Repeats runs of Script, each a whole process on a
// new database of an empty table with one index; the last count it printed.
std::pair<double, std::string> BestLoadIntoNewTable(const std::string& Script) {
  double Seconds = -1;
  std::string Count = "?";
  for (int R = 0; R < Repeats; ++R) {
    std::filesystem::remove("NEWCLI.DB");
    RunSqliteShell("NEWCLI.DB",
                   "CREATE TABLE clients(" + SqliteColumns() + ");\nCREATE INDEX bylast ON clients(lastname);\n");
    const SqliteRun Run = RunSqliteShellTimed("NEWCLI.DB", Script);
    if (Seconds < 0 || Run.Seconds < Seconds) Seconds = Run.Seconds;
    const std::vector<std::string> Counts = ResultLines(Run.Output);
    if (!Counts.empty()) Count = Counts.back();
  }
  return {Seconds, Count};
}

void CompareAppends() {
  ClientRows Rows(Seed + 1);
  std::string Inserts = "BEGIN;\n";
  std::vector<std::string> Program;
  for (int I = 0; I < AppendCount; ++I) {
    const ClientRow Row = Rows.Next();
    Inserts += "INSERT INTO clients VALUES (" + InsertValues(Row) + ");\n";
    Program.push_back("APPEND BLANK");
    Program.push_back("REPLACE " + ReplaceClause(Row));
  }
  Inserts += "COMMIT;\nSELECT count(*) FROM clients;\n";
  Program.push_back("CLOSE DATABASES");
  const auto [SqliteSeconds, SqliteCount] = BestLoadIntoNewTable(Inserts);
  WriteProgram("APPENDSE.PRG", {"SET TALK OFF", "USE NEWCLI", "INDEX ON LASTNAME TO NEWLAST"});
  WriteProgram("APPENDS.PRG", Program);
  WriteProgram("APPENDCH.PRG", {"USE NEWCLI INDEX NEWLAST", "COUNT TO K", "CLOSE DATABASES"});
  // Each run appends to an empty table.
  const auto EmptyTable = [] { WriteClientTable("NEWCLI.DBF", "", 0, Seed); };
  const std::vector<JobResult> Genrun =
      RunTimedJobs({{"APPENDSE", "APPENDS", "APPENDCH", Repeats, EmptyTable}}, "PRINT.TXT");
  PrintComparison("APPEND BLANK + REPLACE, one index, " + Grouped(AppendCount) + ":", Genrun[0].Seconds, SqliteSeconds,
                  AppendGoal);
  if (Genrun[0].Seconds >= 0)
    std::printf("    (not counted: reading genrun's program of %s lines first, %.2f ms)\n",
                Grouped(2 * AppendCount + 1).c_str(), Genrun[0].ReadSeconds * 1e3);
  WarnIfDifferent("records appended", Genrun[0].K, SqliteCount);
}

// COPY TO CSV and APPEND FROM of that CSV, the table CLIENTS written.
void CompareTransfer() {
  std::string Script = ".timer on\n.headers on\n.mode csv\n";
  for (int R = 0; R < Repeats; ++R) Script += ".output SQLOUT.CSV\nSELECT * FROM clients;\n.output stdout\n";
  const std::vector<double> Times = TimerSeconds(RunSqliteShell("CLIENTS.DB", Script));
  WriteProgram("COPYSE.PRG", {"SET TALK OFF", "SET SAFETY OFF", "USE CLIENTS"});
  WriteProgram("COPYCSV.PRG", {"COPY TO CLIOUT CSV"});
  const std::vector<JobResult> Copy = RunTimedJobs({{"COPYSE", "COPYCSV", "", Repeats, {}}}, "PRINT.TXT");
  PrintComparison("COPY TO ... CSV, " + Grouped(TransferSize) + " records:", Copy[0].Seconds, Best(Times, 0, Repeats),
                  CopyCsvGoal);
  std::filesystem::remove("SQLOUT.CSV");

  const auto [SqliteSeconds, SqliteCount] =
      BestLoadIntoNewTable(".import --csv --skip 1 CLIOUT.CSV clients\nSELECT count(*) FROM clients;\n");
  WriteProgram("APPFSE.PRG", {"SET TALK OFF", "USE NEWCLI", "INDEX ON LASTNAME TO NEWLAST"});
  WriteProgram("APPFROM.PRG", {"APPEND FROM CLIOUT CSV"});
  WriteProgram("APPENDCH.PRG", {"USE NEWCLI INDEX NEWLAST", "COUNT TO K", "CLOSE DATABASES"});
  const auto EmptyTable = [] { WriteClientTable("NEWCLI.DBF", "", 0, Seed); };
  const std::vector<JobResult> Append =
      RunTimedJobs({{"APPFSE", "APPFROM", "APPENDCH", Repeats, EmptyTable}}, "PRINT.TXT");
  PrintComparison("APPEND FROM ... CSV, one index, " + Grouped(TransferSize) + " rows:", Append[0].Seconds,
                  SqliteSeconds, AppendFromGoal);
  WarnIfDifferent("records appended", Append[0].K, SqliteCount);
  for (const char* Name : {"CLIOUT.CSV", "NEWCLI.DB", "NEWCLI.DBF", "NEWLAST.NDX"}) std::filesystem::remove(Name);
}

void PrintPeak(const std::string& What, const ProcessResult& Run) {
  const double Megabytes = static_cast<double>(Run.PeakKilobytes) / 1024;
  std::printf("  %-54s peak RSS %7.1f MB in %6.2f s (goal <= %.0f MB): %s\n", What.c_str(), Megabytes, Run.Seconds,
              MemoryBudgetMegabytes, Run.Ended ? Verdict(Megabytes <= MemoryBudgetMegabytes) : "genrun failed");
}

void MeasureMemory(const std::string& Bench, const std::string& Genrun, std::uint32_t Size) {
  WriteClientTable("MEMCLI.DBF", "", Size, Seed, 20);
  WriteProgram("INDEXMEM.PRG", {"SET TALK OFF", "USE MEMCLI", "INDEX ON LASTNAME TO MEMLAST"});
  WriteProgram("PACKMEM.PRG", {"SET TALK OFF", "USE MEMCLI INDEX MEMLAST", "PACK"});
  WriteProgram("USEMEM.PRG", {"SET TALK OFF", "USE MEMCLI"});
  const ProcessResult Floor = MeasureGenrunProcess(Bench, Genrun, "USEMEM");
  std::printf("    (a genrun process that only opens the %s-record table: peak RSS %.1f MB)\n", Grouped(Size).c_str(),
              static_cast<double>(Floor.PeakKilobytes) / 1024);
  PrintPeak("INDEX ON LASTNAME, " + Grouped(Size) + " records:", MeasureGenrunProcess(Bench, Genrun, "INDEXMEM"));
  PrintPeak("PACK, index open, " + Grouped(Size) + " records, 5 % deleted:",
            MeasureGenrunProcess(Bench, Genrun, "PACKMEM"));
  std::filesystem::remove("MEMCLI.DBF");
  std::filesystem::remove("MEMLAST.NDX");
}

}  // namespace

// The parts of the bench, each named on the command line to run it alone.
constexpr const char* Parts[] = {"count", "report", "append", "transfer", "memory"};

int main(int Count, char** Arguments) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (Count == 4 && std::string(Arguments[1]) == PeakOption) return PrintGenrunProcess(Arguments[2], Arguments[3]);
  std::vector<std::string> Wanted(Arguments + 1, Arguments + Count);
  for (const std::string& Part : Wanted)
    if (std::find(std::begin(Parts), std::end(Parts), Part) == std::end(Parts)) {
      std::fprintf(stderr, "usage: sqlite_bench [count] [report] [append] [transfer] [memory] (none: all)\n");
      return 2;
    }
  if (Wanted.empty()) Wanted.assign(std::begin(Parts), std::end(Parts));
  const auto Runs = [&Wanted](const char* Part) {
    return std::find(Wanted.begin(), Wanted.end(), Part) != Wanted.end();
  };
  if (!HaveSqliteShell()) {
    std::printf("genrun against sqlite3: the sqlite3 shell is not installed (scripts/install-needs bench)\n");
    return 1;
  }
  const std::filesystem::path Bench = std::filesystem::absolute(Arguments[0]);
  const std::filesystem::path Genrun = Bench.parent_path() / "genrun";
  std::string Template = (std::filesystem::temp_directory_path() / "sqlite-bench-XXXXXX").string();
  if (!::mkdtemp(Template.data())) return 1;
  const std::filesystem::path Before = std::filesystem::current_path();
  std::filesystem::current_path(Template);
  std::printf("genrun against the sqlite3 shell on the same rows, in %s\n", Template.c_str());

  for (const std::uint32_t Size : TableSizes) {
    const bool Report = Runs("report") && Size == ReportSize;
    const bool Transfer = Runs("transfer") && Size == TransferSize;
    if (!Runs("count") && !Report && !Transfer) continue;
    const double SqliteIndexSeconds = WriteClients(Size);
    if (Runs("count")) CompareCounts(Size, SqliteIndexSeconds);
    if (Report) CompareReport();
    if (Transfer) CompareTransfer();
  }
  if (Runs("append")) CompareAppends();
  if (Runs("memory") && std::filesystem::exists(Genrun))
    for (const std::uint32_t Size : MemorySizes) MeasureMemory(Bench.string(), Genrun.string(), Size);
  else if (Runs("memory"))
    std::printf("  (no genrun beside the bench: peak memory not measured)\n");

  std::filesystem::current_path(Before);
  std::filesystem::remove_all(Template);
  return 0;
}
