// What a batch generation costs against the file system's floor. The run is
// genform --answers on a screen file of 20 slots, the most a screen file may
// have, started as a process of its own in a scratch folder; the six programs
// it writes are there from the run before, as when a user generates again.
//
// The floor is the least a process must ask of the file system for the same
// result, done by a process that does nothing else: started the same way
// (this bench, run again with --floor), it reads the answers file and the
// screen file, creates the six work files (each as large as the screen file)
// and reads each back once, writes each program to a new temporary file,
// puts it on the disk (fsync) and renames it over its name, writes the six
// progress lines and removes the work files. Whatever the generation costs
// beyond that is its own: starting up, checking, generating, stats.
//
// The two are timed in turn, pair by pair, wall clock from fork to the end of
// the process and the CPU time (user and system) the kernel counted for it;
// the ratios quoted are the medians of the pairs' ratios, which hold when the
// machine's speed drifts. The wall clock is the figure; on a disk that others
// keep busy its fsyncs wait for them, and the CPU ratio is the steadier one.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/pty_child.h"

namespace {

namespace fs = std::filesystem;

constexpr int Slots = 20;
constexpr int Pairs = 60;
constexpr double Target = 1.2;

const char* const ScreenFile = "BENCH20.ASC";
const char* const AnswersFile = "BENCH20.toml";
const char* const WorkFiles[] = {"SCREEN.DAT", "POS1.DAT", "NS1.DAT", "NS2.DAT", "SAYS.DAT", "SAYS2.DAT"};
const char* const Programs[] = {"BENCMENU.PRG", "BENCADD.PRG", "BENCEDIT.PRG",
                                "BENCDELT.PRG", "BENCVIEW.PRG", "BENCPRNT.PRG"};

// Ten rows of two slots each, under a title, as a screen file is painted.
std::string ScreenText() {
  std::string Text = "\r\n             B E N C H -- T W E N T Y -- S L O T S\r\n\r\n";
  for (int Row = 0; Row < Slots / 2; ++Row) {
    char Line[96];
    std::snprintf(Line, sizeof Line, " Left %02d: ____________________   Right %02d: ______________\r\n", Row + 1,
                  Row + 1);
    Text += Line;
  }
  return Text;
}

std::string AnswersText() {
  std::string Text =
      "author = \"Bench Maker\"\n"
      "screen_file = \"BENCH20.ASC\"\n"
      "database = \"BENCH\"\n"
      "report_form = \"BENCH.FRM\"\n"
      "label_form = \"BENCH.LBL\"\n"
      "index_key = \"LEFT01\"\n"
      "search_prompt = \"ENTER THE FIRST FIELD OF THE RECORD YOU ARE LOOKING FOR\"\n"
      "system_title = \"B E N C H\"\n";
  for (int Row = 0; Row < Slots / 2; ++Row) {
    char Field[160];
    std::snprintf(Field, sizeof Field,
                  "[[field]]\nname = \"LEFT%02d\"\npicture = \"!XXXXXXXXXXXXXXXXXXX\"\n"
                  "[[field]]\nname = \"RIGHT%02d\"\npicture = \"\"\n",
                  Row + 1, Row + 1);
    Text += Field;
  }
  return Text;
}

void WriteWhole(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary);
  Out << Bytes;
  if (!Out) {
    std::perror(Path.c_str());
    std::exit(1);
  }
}

std::string ReadWhole(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return Bytes.str();
}

// The floor's own file work; every failure ends it with status 1.
void Must(bool Done, const char* What) {
  if (Done) return;
  std::perror(What);
  std::exit(1);
}

void ReadFile(const char* Name) {
  const int Fd = ::open(Name, O_RDONLY | O_CLOEXEC);
  Must(Fd >= 0, Name);
  char Buffer[65536];
  while (::read(Fd, Buffer, sizeof Buffer) > 0) {
  }
  ::close(Fd);
}

// Durable: on the disk before it is closed, as a program is before it takes its name.
void WriteFile(const char* Name, const std::string& Bytes, bool Durable) {
  const int Fd = ::open(Name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  Must(Fd >= 0, Name);
  Must(::write(Fd, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()), Name);
  Must((!Durable || ::fsync(Fd) == 0) && ::close(Fd) == 0, Name);
}

// The floor, in the folder given: the program texts are read before the
// clock could matter to them (they stand for what the generation computes).
int RunFloor(const char* Folder) {
  Must(::chdir(Folder) == 0, Folder);
  std::vector<std::string> Texts;
  for (const char* Program : Programs) Texts.push_back(ReadWhole(std::string("../texts/") + Program));
  ReadFile(AnswersFile);
  const std::string Screen = ReadWhole(ScreenFile);
  for (const char* Work : WorkFiles) WriteFile(Work, Screen, false);
  for (const char* Work : WorkFiles) ReadFile(Work);
  for (size_t I = 0; I < std::size(Programs); ++I) {
    const std::string Temporary = std::string(".") + Programs[I] + ".tmp";
    WriteFile(Temporary.c_str(), Texts[I], true);
    Must(::rename(Temporary.c_str(), Programs[I]) == 0, Programs[I]);
    const std::string Line = std::string("CREATING ") + Programs[I] + "\n";
    Must(::write(STDOUT_FILENO, Line.data(), Line.size()) == static_cast<ssize_t>(Line.size()), "stdout");
  }
  for (const char* Work : WorkFiles) Must(::unlink(Work) == 0, Work);
  return 0;
}

struct Timing {
  double Wall = 0;
  double Cpu = 0;
};

// Runs Command in Folder, its standard output thrown away; ends the bench
// when the command fails.
Timing TimeRun(const std::vector<std::string>& Command, const std::string& Folder) {
  const double Start = bench::MonotonicSeconds();
  const pid_t Pid = ::fork();
  Must(Pid >= 0, "fork");
  if (Pid == 0) {
    const int Null = ::open("/dev/null", O_WRONLY);
    if (Null < 0 || ::dup2(Null, STDOUT_FILENO) < 0 || ::chdir(Folder.c_str()) != 0) _exit(127);
    std::vector<char*> Arguments;
    for (const std::string& Argument : Command) Arguments.push_back(const_cast<char*>(Argument.c_str()));
    Arguments.push_back(nullptr);
    ::execv(Arguments[0], Arguments.data());
    _exit(127);
  }
  int Status = 0;
  rusage Usage{};
  Must(::wait4(Pid, &Status, 0, &Usage) == Pid, "wait4");
  Timing T;
  T.Wall = bench::MonotonicSeconds() - Start;
  T.Cpu = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
          static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", Command[0].c_str(), Status);
    std::exit(1);
  }
  return T;
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
  if (ArgumentCount == 3 && std::strcmp(Arguments[1], "--floor") == 0) return RunFloor(Arguments[2]);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const fs::path Self = fs::read_symlink("/proc/self/exe");
  const fs::path Genform = Self.parent_path() / "genform";
  if (!fs::exists(Genform)) {
    std::fprintf(stderr, "%s is not built\n", Genform.c_str());
    return 1;
  }
  // Beside the build, on the file system the programs are built on.
  std::string Scratch = (Self.parent_path() / "generation-bench.XXXXXX").string();
  Must(::mkdtemp(Scratch.data()) != nullptr, "mkdtemp");
  const fs::path Run = fs::path(Scratch) / "run", Floor = fs::path(Scratch) / "floor",
                 Texts = fs::path(Scratch) / "texts";
  for (const fs::path& Folder : {Run, Floor, Texts}) fs::create_directory(Folder);
  for (const fs::path& Folder : {Run, Floor}) {
    WriteWhole(Folder / ScreenFile, ScreenText());
    WriteWhole(Folder / AnswersFile, AnswersText());
  }
  const std::vector<std::string> Generation = {Genform.string(), "--answers", AnswersFile};
  const std::vector<std::string> FloorRun = {Self.string(), "--floor", Floor.string()};
  // The first run writes the programs, whose texts the floor then writes.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  TimeRun(Generation, Run.string());
  for (const char* Program : Programs) fs::copy_file(Run / Program, Texts / Program);
  TimeRun(FloorRun, Floor.string());

  std::vector<double> Ratios, CpuRatios, Walls, FloorWalls, Cpus, FloorCpus;
  for (int Pair = 0; Pair < Pairs; ++Pair) {
    const Timing G = TimeRun(Generation, Run.string());
    const Timing F = TimeRun(FloorRun, Floor.string());
    Walls.push_back(G.Wall);
    FloorWalls.push_back(F.Wall);
    Cpus.push_back(G.Cpu);
    FloorCpus.push_back(F.Cpu);
    Ratios.push_back(G.Wall / F.Wall);
    CpuRatios.push_back(G.Cpu / F.Cpu);
  }
  fs::remove_all(Scratch);
  std::printf(
      "batch generation, 20 slots:               %.2f ms (CPU %.2f ms); the file system's floor %.2f ms (CPU %.2f ms)\n",
      Median(Walls) * 1000, Median(Cpus) * 1000, Median(FloorWalls) * 1000, Median(FloorCpus) * 1000);
  std::printf(
      "batch generation against its floor:       %.2f x wall, %.2f x CPU, medians of %d pairs (wall least %.2f, "
      "most %.2f; target <= %.1f x)\n",
      Median(Ratios), Median(CpuRatios), Pairs, *std::min_element(Ratios.begin(), Ratios.end()),
      *std::max_element(Ratios.begin(), Ratios.end()), Target);
  return 0;
}
