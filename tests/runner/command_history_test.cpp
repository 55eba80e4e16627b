/*
 * Checks that a command history passes from one object to the next through its file, comparing the
 * file's bytes and the lines a second history reads back. Each test of the fixture has its own
 * folder; where old contents matter, the file is written before the history is built over it.
 * Damaged contents run as parameters on that same fixture. The last test works on the process
 * environment instead and sets it back before it ends.
 */
#include "runner/command_history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace {

namespace fs = std::filesystem;

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart runs going on at the same time, the test's name the tests of one
    // run. A parameterised name holds a slash, as in WrittenAnew/NotUtf8, so it gives two nested
    // folders.
    Folder = fs::temp_directory_path() / ("genrun-history-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    // The state and genrun folders are left unmade, so the history has to create them, and their
    // mode can be checked.
    File = (Folder / "state" / "genrun" / "history").string();
  }
  void TearDown() override { fs::remove_all(Folder); }

  void WriteFile(const std::string& Bytes) {
    fs::create_directories(fs::path(File).parent_path());
    std::ofstream(File, std::ios::binary) << Bytes;
  }
  std::string ReadFile() const {
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }

  fs::path Folder;
  std::string File;
};

TEST_F(HistoryFile, MadeForTheUserAlone) {
  runner::CommandHistory History(File);
  EXPECT_TRUE(History.Lines().empty());
  // Building a history must not create the file; the first Add does.
  EXPECT_FALSE(fs::exists(File));
  History.Add("USE CLIENTS");
  History.Add("USE CLIENTS");  // the same again is kept once
  History.Add("? \x82t\xE9");  // code page 437: é, then Θ
  // Lines are code page 437 in memory and UTF-8 on disk: 82 becomes C3 A9 and E9 becomes CE 98.
  // Reading turns them back.
  EXPECT_EQ(ReadFile(), "USE CLIENTS\n? \xC3\xA9t\xCE\x98\n");
  struct stat Status {};
  ASSERT_EQ(::stat(File.c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(fs::path(File).parent_path().c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0777, 0700u);
  EXPECT_EQ(runner::CommandHistory(File).Lines(), (std::vector<std::string>{"USE CLIENTS", "? \x82t\xE9"}));
}

TEST_F(HistoryFile, KeepsTheNewestUpToLimit) {
  std::string Bytes;
  for (int I = 1; I <= 600; ++I) Bytes += "? " + std::to_string(I) + "\n";
  WriteFile(Bytes);
  runner::CommandHistory History(File);
  ASSERT_EQ(History.Lines().size(), runner::CommandHistory::Limit);
  // Of 600 lines the newest 500 stay, 101 to 600; one more drops 101.
  EXPECT_EQ(History.Lines().front(), "? 101");
  History.Add("LIST");
  EXPECT_EQ(History.Lines().size(), runner::CommandHistory::Limit);
  EXPECT_EQ(History.Lines().front(), "? 102");
  // The file was written anew, as long as the limit.
  const std::vector<std::string> Again = runner::CommandHistory(File).Lines();
  EXPECT_EQ(Again, History.Lines());
}

struct DamagedCase {
  std::string Name;
  std::string Bytes;
};

class DamagedHistory : public HistoryFile, public ::testing::WithParamInterface<DamagedCase> {};

// One bad line discards the whole file, the good lines around it too.
TEST_P(DamagedHistory, WrittenAnew) {
  WriteFile(GetParam().Bytes);
  runner::CommandHistory History(File);
  EXPECT_TRUE(History.Lines().empty());
  History.Add("QUIT");
  EXPECT_EQ(ReadFile(), "QUIT\n");
}

// NulByte gives its length, 6, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    , DamagedHistory,
    ::testing::Values(DamagedCase{"NotUtf8", "USE X\n\xFF\xFE\n"}, DamagedCase{"NulByte", std::string("LIST\0\n", 6)},
                      DamagedCase{"EmptyLine", "LIST\n\nQUIT\n"}, DamagedCase{"TooLong", std::string(300, 'A') + "\n"},
                      DamagedCase{"Control", "LIST\tALL\n"}, DamagedCase{"NotInCodePage", "? '\xE2\x82\xAC'\n"}),
    testing_support::NameOfCase());

TEST_F(HistoryFile, UnusableIsNoTrouble) {
  // The history's place is a folder: nothing can be read or written there.
  fs::create_directories(File);
  runner::CommandHistory History(File);
  History.Add("LIST");
  EXPECT_EQ(History.Lines(), std::vector<std::string>{"LIST"});
  runner::CommandHistory InMemory("");
  InMemory.Add("LIST");
  EXPECT_EQ(InMemory.Lines(), std::vector<std::string>{"LIST"});
}

TEST(HistoryFileName, XdgStateElseHome) {
  const auto Set = [](const char* Name, const char* Value) {
    if (Value)
      ::setenv(Name, Value, 1);
    else
      ::unsetenv(Name);
  };
  const std::string OldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* OldState = std::getenv("XDG_STATE_HOME");
  // Copied before the first setenv, which may overwrite the old text; OldState itself is later
  // only compared with null.
  const std::string KeptState = OldState ? OldState : "";
  Set("HOME", "/home/ann");
  Set("XDG_STATE_HOME", "/var/state");
  EXPECT_EQ(runner::HistoryFileName(), "/var/state/genrun/history");
  // A relative XDG_STATE_HOME counts as unset.
  Set("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(runner::HistoryFileName(), "/home/ann/.local/state/genrun/history");
  Set("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(runner::HistoryFileName(), "/home/ann/.local/state/genrun/history");
  Set("HOME", nullptr);
  EXPECT_EQ(runner::HistoryFileName(), "");
  Set("HOME", OldHome.empty() ? nullptr : OldHome.c_str());
  Set("XDG_STATE_HOME", OldState ? KeptState.c_str() : nullptr);
}

}  // namespace
