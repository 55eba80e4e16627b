// The printer: jobs appended to a file as UTF-8 with LF and a form feed after
// each, or piped to a command whose failure is an error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runner/printer.h"
#include "tests/support/script_session.h"

namespace {

// Runs jobs through a Printer and looks at what reaches the file or the command. The helper opens
// a runner::PrintJob, writes the lines and calls Finish, so a failure at any of these steps leaves
// it as an exception. A destination starting with | is a command, run anew for each job; any other
// is a file to append to. The names are relative, so each test first makes a TempDir.
void PrintJob(runner::Printer& Printer, const std::vector<std::string>& Lines, bool FormFeedInside = false) {
  runner::PrintJob Job(Printer);
  for (const std::string& Line : Lines) Printer.WriteLine(Line);
  if (FormFeedInside) Printer.FormFeed();
  Job.Finish();
}

TEST(Printer, AFileGetsEachJobAppendedInUtf8) {
  testing_support::TempDir Dir;
  Dir.WriteFile("OUT.TXT", "before\n");
  runner::Printer Printer("OUT.TXT");
  // Code page 437: 0x81 is u with diaeresis, 0xC9 a double-line corner.
  PrintJob(Printer, {"M\x81LLER", "\xC9\xCD"}, true);
  PrintJob(Printer, {"", "SECOND"});
  // The first job ends in two form feeds, the one asked for inside it and the one that closes it.
  // The empty line after them already belongs to the second job.
  EXPECT_EQ(Dir.ReadFile("OUT.TXT"), "before\nM\xC3\xBCLLER\n\xE2\x95\x94\xE2\x95\x90\n\f\f\nSECOND\n\f");
}

TEST(Printer, TheDefaultIsPrintTxtHere) {
  testing_support::TempDir Dir;
  runner::Printer Printer;
  EXPECT_EQ(Printer.Destination(), "PRINT.TXT");
  PrintJob(Printer, {"LINE"});
  EXPECT_EQ(Dir.ReadFile("PRINT.TXT"), "LINE\n\f");
}

TEST(Printer, ACommandGetsTheJobOnItsInput) {
  testing_support::TempDir Dir;
  runner::Printer Printer("|cat > out.txt");
  EXPECT_TRUE(Printer.IsCommand());
  PrintJob(Printer, {"ONE", "TWO"});
  PrintJob(Printer, {"THREE"});
  // Each job runs the command anew: the second replaced the first's file.
  EXPECT_EQ(Dir.ReadFile("out.txt"), "THREE\n\f");
  runner::Printer Appending("|cat >> log.txt");
  PrintJob(Appending, {"A"});
  PrintJob(Appending, {"B"});
  EXPECT_EQ(Dir.ReadFile("log.txt"), "A\n\fB\n\f");
}

TEST(Printer, ALongJobReachesTheCommandWhole) {
  testing_support::TempDir Dir;
  runner::Printer Printer("|wc -c > count.txt");
  std::vector<std::string> Lines(20000, std::string(79, 'X'));
  PrintJob(Printer, Lines);
  // Each line is 79 characters and a newline, and the closing form feed adds 1: 1600001 bytes.
  // That is far more than a pipe's usual buffer, so the command has to read while the job is still
  // being written.
  EXPECT_EQ(std::stol(Dir.ReadFile("count.txt")), 20000L * 80 + 1);
}

TEST(Printer, FailuresAreErrorsThatSayWhatFailed) {
  testing_support::TempDir Dir;
  struct Case {
    const char* Destination;
    const char* Message;  // part of it
  };
  for (const Case& Each : {Case{"|exit 3", "exit status 3"}, Case{"|echo out of paper >&2; exit 1", "out of paper"},
                           Case{"|no-such-printer-command-here", "exit status 127"}, Case{"|kill -9 $$", "signal 9"},
                           Case{"|", "empty"}, Case{"NO/SUCH/FOLDER.TXT", "NO/SUCH"}}) {
    // Made outside the try: a bad destination must not throw here, only once a job is printed.
    runner::Printer Printer(Each.Destination);
    try {
      PrintJob(Printer, {"A LINE"});
      ADD_FAILURE() << Each.Destination << ": no failure";
    } catch (const runner::PrinterFailure& Failure) {
      EXPECT_NE(std::string(Failure.what()).find(Each.Message), std::string::npos) << Failure.what();
    }
    EXPECT_FALSE(Printer.InJob());
  }
}

// A shared folder: someone puts a link, a FIFO or a hard-to-see device at the
// printer's name to have record data written into their victim. Nothing is
// written through any of them, and the message names the printer file.
TEST(Printer, OnlyAPlainFileIsAPrinterFile) {
  testing_support::TempDir Dir;
  Dir.WriteFile("victim", "mine\n");
  ASSERT_EQ(::symlink("victim", "PRINT.TXT"), 0);
  ASSERT_EQ(::symlink("no-such-victim", "DANGLING.TXT"), 0);
  ASSERT_EQ(::mkfifo("PIPE.TXT", 0644), 0);
  struct Case {
    const char* Destination;
    const char* Message;
  };
  for (const Case& Each :
       {Case{"PRINT.TXT", "printer PRINT.TXT: a symbolic link"},
        Case{"DANGLING.TXT", "printer DANGLING.TXT: a symbolic link"}, Case{"PIPE.TXT", "printer PIPE.TXT: "},
        Case{"/dev/null", "printer /dev/null: not a plain file"}}) {
    runner::Printer Printer(Each.Destination);
    try {
      PrintJob(Printer, {"SECRET RECORD"});
      ADD_FAILURE() << Each.Destination << ": no failure";
    } catch (const runner::PrinterFailure& Failure) {
      EXPECT_EQ(std::string(Failure.what()).rfind(Each.Message, 0), 0u) << Failure.what();
    }
    EXPECT_FALSE(Printer.InJob());
  }
  EXPECT_EQ(Dir.ReadFile("victim"), "mine\n");
  EXPECT_NE(::access("no-such-victim", F_OK), 0);
}

TEST(Printer, ACommandThatStopsReadingDoesNotEndTheProgram) {
  testing_support::TempDir Dir;
  runner::Printer Printer("|head -c 1 > first.txt");
  std::vector<std::string> Lines(20000, std::string(79, 'X'));
  // head quits after one byte with status 0, so the rest of the job meets a closed pipe. That must
  // neither end the process through SIGPIPE nor count as a failure.
  PrintJob(Printer, Lines);
  EXPECT_EQ(Dir.ReadFile("first.txt"), "X");
}

TEST(Printer, CommandGetsTheSignalsGenrunIgnoresAtDefault) {
  testing_support::TempDir Dir;
  struct sigaction Ignore {
  }, Previous{};
  Ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &Ignore, &Previous), 0);
  runner::Printer Printer("|grep SigIgn /proc/self/status > ignored.txt");
  PrintJob(Printer, {"A"});
  ::sigaction(SIGPIPE, &Previous, nullptr);
  const std::string Line = Dir.ReadFile("ignored.txt");
  ASSERT_EQ(Line.rfind("SigIgn:", 0), 0u) << Line;
  const unsigned long long Ignored = std::stoull(Line.substr(7), nullptr, 16);
  EXPECT_EQ(Ignored & (1ULL << (SIGPIPE - 1)), 0u) << Line;
}

TEST(Printer, AJobEndedByAFailureKeepsWhatWasPrinted) {
  testing_support::TempDir Dir;
  runner::Printer Printer("OUT.TXT");
  try {
    runner::PrintJob Job(Printer);
    Printer.WriteLine("HALF");
    // Unwinding destroys Job without a Finish, and the job must still be closed with its form
    // feed.
    throw std::runtime_error("the report failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(Printer.InJob());
  EXPECT_EQ(Dir.ReadFile("OUT.TXT"), "HALF\n\f");
}

// A printer file that can never be made is known before the run starts;
// a command, and a file that only cannot be written, show when they print.
TEST(Printer, AFileInNoFolderIsKnownAtTheStart) {
  testing_support::TempDir Dir;
  ASSERT_EQ(::mkdir("FOLDER", 0700), 0);
  Dir.WriteFile("PLAIN", "a file\n");
  const std::pair<const char*, const char*> Cases[] = {
      {"PRINT.TXT", ""},
      {"FOLDER/PRINT.TXT", ""},
      {"|lp", ""},
      {"|", ""},
      {"FOLDER", "a folder, not a file"},
      {"FOLDER/", "a folder, not a file"},
      {"gone/PRINT.TXT", "the folder 'gone' does not exist"},
      {"PLAIN/PRINT.TXT", "'PLAIN' is not a folder"},
      {"/PRINT.TXT", ""},
  };
  for (const auto& [Destination, Problem] : Cases)
    EXPECT_EQ(runner::PrinterFileProblem(Destination), Problem) << Destination;
}

// Only a job that reached the printer counts in the run's tally.
TEST(Printer, AJobCountsWhenItIsFinished) {
  testing_support::TempDir Dir;
  int Done = 0;
  runner::Printer Printer("OUT.TXT");
  {
    runner::PrintJob Job(Printer, &Done);
    Job.Finish();
  }
  { runner::PrintJob Abandoned(Printer, &Done); }
  runner::Printer Failing("|exit 3");
  {
    runner::PrintJob Job(Failing, &Done);
    EXPECT_THROW(Job.Finish(), runner::PrinterFailure);
  }
  EXPECT_EQ(Done, 1);
}

}  // namespace
