// How written files meet what is already on the disk: a file written in place
// never goes through another name of the same file, a replaced file keeps its
// permissions, and a signal that ends the program while a replacement is
// written leaves no temporary file, with or without the terminal session.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/temporary_files.h"
#include "platform/terminal_session.h"
#include "platform/text_files.h"
#include "tests/support/script_session.h"

namespace {

namespace fs = std::filesystem;
using platform::FileReplacement;

struct TextFileWriterTest : ::testing::Test {
  testing_support::TempDir Dir;
  static void Write(const std::string& Name, FileReplacement How, const std::string& Line) {
    platform::TextFileWriter File(Name, How);
    File.WriteLine(Line);
    File.Close();
  }
  // Runs Child in a child process that sets up a run's handlers first: a
  // typed run's (the terminal session's, on a terminal of its own) or a batch
  // run's. Its wait status; -1 when it could not be started.
  static int StatusOfRun(bool OnTheTerminal, const std::function<void()>& Child) {
    int Master = -1;
    const pid_t Pid = OnTheTerminal ? ::forkpty(&Master, nullptr, nullptr, nullptr) : ::fork();
    if (Pid < 0) return -1;
    if (Pid == 0) {
      if (OnTheTerminal) {
        std::string Error;
        if (!platform::terminal_session::Start(Error)) _exit(100);
      } else {
        platform::RemoveTemporaryFilesOnEndingSignals();
      }
      Child();
      _exit(101);
    }
    int Status = 0;
    if (::waitpid(Pid, &Status, 0) != Pid) Status = -1;
    if (Master >= 0) ::close(Master);
    return Status;
  }
  mode_t ModeOf(const std::string& Name) const {
    struct stat Info {};
    EXPECT_EQ(::stat((Dir.Path() + "/" + Name).c_str(), &Info), 0);
    return Info.st_mode & 0777;
  }
};

// A hard link of the name, to a file inside the folder or outside it: the
// new file takes the name; what the other name holds stays as it was.
TEST_F(TextFileWriterTest, HardLinkIsNeverWrittenThrough) {
  struct Case {
    const char* Why;
    std::string Other;  // the file the name is a hard link of
    FileReplacement How;
  };
  fs::create_directory(Dir.Path() + "/ELSEWHERE");
  const Case Cases[] = {
      {"a work file, linked to a file elsewhere", "ELSEWHERE/P.TXT", FileReplacement::InPlace},
      {"a work file, linked to the screen file", "CLIENTS.ASC", FileReplacement::InPlace},
      {"a program, linked to a file elsewhere", "ELSEWHERE/P.TXT", FileReplacement::WhenComplete},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    fs::remove(Dir.Path() + "/NS1.DAT");
    Dir.WriteFile(C.Other, "precious\r\n");
    fs::create_hard_link(Dir.Path() + "/" + C.Other, Dir.Path() + "/NS1.DAT");
    Write("NS1.DAT", C.How, "background");
    EXPECT_EQ(Dir.ReadFile(C.Other), "precious\r\n");
    EXPECT_EQ(Dir.ReadFile("NS1.DAT"), "background\r\n");
    EXPECT_EQ(fs::hard_link_count(Dir.Path() + "/" + C.Other), 1u);
  }
}

TEST_F(TextFileWriterTest, AFolderOfTheNameFailsAndStays) {
  fs::create_directory(Dir.Path() + "/SAYS.DAT");
  try {
    Write("SAYS.DAT", FileReplacement::InPlace, "x");
    ADD_FAILURE() << "written";
  } catch (const platform::FileFailure& Failure) {
    EXPECT_EQ(Failure.ErrorNumber, EISDIR);
  }
  EXPECT_TRUE(fs::is_directory(Dir.Path() + "/SAYS.DAT"));
}

// A replaced program keeps the permission bits its old file had; a new one
// gets those of the umask.
TEST_F(TextFileWriterTest, ReplacementKeepsTheOldPermissions) {
  const mode_t Umask = ::umask(022);
  for (const mode_t Mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(Mode);
    Dir.WriteFile("CLIEMENU.PRG", "old\r\n");
    ASSERT_EQ(::chmod((Dir.Path() + "/CLIEMENU.PRG").c_str(), Mode), 0);
    Write("CLIEMENU.PRG", FileReplacement::WhenComplete, "new");
    EXPECT_EQ(ModeOf("CLIEMENU.PRG"), Mode);
    EXPECT_EQ(Dir.ReadFile("CLIEMENU.PRG"), "new\r\n");
  }
  fs::remove(Dir.Path() + "/CLIEMENU.PRG");
  Write("CLIEMENU.PRG", FileReplacement::WhenComplete, "new");
  EXPECT_EQ(ModeOf("CLIEMENU.PRG"), 0644u);
  ::umask(Umask);
}

// A batch run looks at the names of its programs before it writes them (is
// the answers file one of them?): the writer of a name takes what was seen,
// once; a later writer of the same name looks again.
TEST_F(TextFileWriterTest, WhatChecksSawOfANameIsTakenOnce) {
  const mode_t Umask = ::umask(022);
  Dir.WriteFile("CLIEMENU.PRG", "old\r\n");
  ASSERT_EQ(::chmod((Dir.Path() + "/CLIEMENU.PRG").c_str(), 0600), 0);
  {
    const platform::NamesLookedAt Looks;
    const std::optional<platform::NameStatus> Seen = platform::LookAtName("CLIEMENU.PRG");
    ASSERT_TRUE(Seen);
    EXPECT_EQ(Seen->Mode & 0777, 0600u);
    EXPECT_FALSE(platform::LookAtName("CLIEADD.PRG"));
    Write("CLIEMENU.PRG", FileReplacement::WhenComplete, "new");
    EXPECT_EQ(ModeOf("CLIEMENU.PRG"), 0600u);
    ASSERT_EQ(::chmod((Dir.Path() + "/CLIEMENU.PRG").c_str(), 0640), 0);
    Write("CLIEMENU.PRG", FileReplacement::WhenComplete, "newer");
    EXPECT_EQ(ModeOf("CLIEMENU.PRG"), 0640u);
  }
  // What a run saw and did not use (it stopped before that program) is not
  // left over for the next run.
  Dir.WriteFile("CLIEADD.PRG", "old\r\n");
  ASSERT_EQ(::chmod((Dir.Path() + "/CLIEADD.PRG").c_str(), 0600), 0);
  {
    const platform::NamesLookedAt Looks;
    Write("CLIEADD.PRG", FileReplacement::WhenComplete, "new");
    EXPECT_EQ(ModeOf("CLIEADD.PRG"), 0600u);
  }
  ::umask(Umask);
}

// A signal the caller chose to ignore (nohup, a background job) stays
// ignored when a run sets up its handlers, batch and typed alike, and the
// run goes on past it.
TEST_F(TextFileWriterTest, ASignalACallerIgnoresStaysIgnored) {
  for (const bool OnTheTerminal : {false, true}) {
    SCOPED_TRACE(OnTheTerminal ? "a typed run" : "a batch run");
    // Ignored before the child starts, as nohup leaves it.
    const auto Before = ::signal(SIGHUP, SIG_IGN);
    const int Status = StatusOfRun(OnTheTerminal, [] {
      struct sigaction Now {};
      ::sigaction(SIGHUP, nullptr, &Now);
      ::raise(SIGHUP);
      _exit(Now.sa_handler == SIG_IGN ? 0 : 102);
    });
    ::signal(SIGHUP, Before);
    ASSERT_TRUE(WIFEXITED(Status)) << "status " << Status;
    EXPECT_EQ(WEXITSTATUS(Status), 0);
  }
}

// In a child process: the handlers of a run are set up, a replacement is
// half written, and the signal comes. The child must end by that signal, and
// nothing but the files there before may be left.
TEST_F(TextFileWriterTest, ASignalMidWriteLeavesNoTempFile) {
  struct Case {
    const char* Why;
    bool OnTheTerminal;  // a typed run: the terminal session's handlers
    int Signal;
  };
  const Case Cases[] = {
      {"a batch run, killed", false, SIGTERM},    {"a batch run, interrupted", false, SIGINT},
      {"a batch run, hung up", false, SIGHUP},    {"a typed run, killed", true, SIGTERM},
      {"a typed run, interrupted", true, SIGINT}, {"a typed run, hung up", true, SIGHUP},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Why);
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
    Dir.WriteFile("CLIEEDIT.PRG", "old\r\n");
    const int Status = StatusOfRun(C.OnTheTerminal, [&C] {
      platform::TextFileWriter Program("CLIEEDIT.PRG", FileReplacement::WhenComplete);
      Program.WriteLine("* half of a program");
      ::raise(C.Signal);  // ends the child
    });
    ASSERT_TRUE(WIFSIGNALED(Status)) << "status " << Status;
    EXPECT_EQ(WTERMSIG(Status), C.Signal);
    std::vector<std::string> Left;
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) Left.push_back(Entry.path().filename());
    EXPECT_EQ(Left, std::vector<std::string>{"CLIEEDIT.PRG"});
    EXPECT_EQ(Dir.ReadFile("CLIEEDIT.PRG"), "old\r\n");
  }
}

}  // namespace
