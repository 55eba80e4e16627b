// The lock that keeps a second run out of a folder: it is refused to another
// process while held, and a holder that is killed gives it up with its life.
#include "platform/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "tests/support/script_session.h"

namespace {

using platform::DirectoryLock;

// A child process that takes the lock of the current folder, reports on the
// pipe whether it got it, and then waits to be killed.
pid_t StartHolder(int& ReportPipe) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return -1;
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    DirectoryLock Lock;
    const char Got = Lock.TryLock() ? 'y' : 'n';
    if (::write(Pipe[1], &Got, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(Pipe[1]);
  ReportPipe = Pipe[0];
  return Child;
}

char ReadReport(int ReportPipe) {
  char Got = '?';
  if (::read(ReportPipe, &Got, 1) != 1) Got = '?';
  ::close(ReportPipe);
  return Got;
}

void Kill(pid_t Child) {
  ::kill(Child, SIGKILL);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
}

TEST(DirectoryLockTest, AnotherProcessIsRefusedWhileHeld) {
  testing_support::TempDir Dir;
  DirectoryLock Mine;
  ASSERT_TRUE(Mine.TryLock());
  EXPECT_TRUE(Mine.TryLock()) << "taking it again is no conflict";
  int Report = -1;
  const pid_t Other = StartHolder(Report);
  ASSERT_GT(Other, 0);
  EXPECT_EQ(ReadReport(Report), 'n');
  Kill(Other);

  Mine.Release();
  const pid_t After = StartHolder(Report);
  ASSERT_GT(After, 0);
  EXPECT_EQ(ReadReport(Report), 'y') << "released, it is free for the next run";
  Kill(After);
}

TEST(DirectoryLockTest, AKilledHolderLeavesTheFolderFree) {
  testing_support::TempDir Dir;
  int Report = -1;
  const pid_t Holder = StartHolder(Report);
  ASSERT_GT(Holder, 0);
  ASSERT_EQ(ReadReport(Report), 'y');
  DirectoryLock Mine;
  EXPECT_FALSE(Mine.TryLock()) << "held by the other process";
  EXPECT_FALSE(Mine.Held());
  Kill(Holder);
  EXPECT_TRUE(Mine.TryLock());
  EXPECT_TRUE(Mine.Held());
}

TEST(DirectoryLockTest, AMovedLockStaysHeldByItsNewOwner) {
  testing_support::TempDir Dir;
  DirectoryLock First;
  ASSERT_TRUE(First.TryLock());
  DirectoryLock Second = std::move(First);
  EXPECT_FALSE(First.Held());
  EXPECT_TRUE(Second.Held());
  DirectoryLock Probe;
  EXPECT_FALSE(Probe.TryLock());
  Second = DirectoryLock();
  EXPECT_TRUE(Probe.TryLock()) << "a lock moved over is released";
}

}  // namespace
