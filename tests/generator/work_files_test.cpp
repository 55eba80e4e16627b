/*
 * Checks the lines the generator builds for its work files, the step from NS1.DAT to NS2.DAT, and
 * the removal of the work files. The line builders are called directly, while the other tests put
 * files into the fixture's directory, run one generator step and read the directory back. The
 * background step must leave the same lines in RunState as it read from NS1.DAT.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "generator/run_state.h"
#include "generator/work_files.h"
#include "platform/text_files.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {
namespace {

TEST(WorkFileLines, NumbersCarryOneBlankBeforeTheirDigits) {
  EXPECT_EQ(generator::WorkFileNumber(5), " 5");
  EXPECT_EQ(generator::WorkFileNumber(14), " 14");
  EXPECT_EQ(generator::Pos1Line(1, 1, "A", ""), "@  1, 1 GET M->A");
  // An empty picture drops the PICTURE clause, but a single blank is a picture and keeps it.
  EXPECT_EQ(generator::Pos1Line(12, 80, "B", " "), "@  12, 80 GET M->B PICTURE \" \"");
  EXPECT_EQ(generator::Pos1Line(3, 4, "C", "say \"X\""), "@  3, 4 GET M->C PICTURE \"say \"X\"\"");
  EXPECT_EQ(generator::SaysLine(24, 9, "D"), "@  24, 9 SAY M->D");
  EXPECT_EQ(generator::Says2Line(24, 9, "D"), "@  24, 9 SAY D");
  EXPECT_EQ(generator::Ns2Line(12, ""), "@  12,1 SAY \"\"");
  EXPECT_EQ(generator::Ns2Line(1, " a \"q\" "), "@  1,1 SAY \" a \"q\" \"");
}

struct BackgroundTest : GeneratorTest {
  generator::RunState State;
};

TEST_F(BackgroundTest, Ns2NumbersEveryLineOfNs1FromOne) {
  std::vector<std::string> Lines(12);
  Lines[1] = "  Title";
  Lines[11] = "Telephone:  Home:              ";
  Dir.WriteFile("NS1.DAT", CrLfLines(Lines));
  generator::WriteBackgroundLines(State);
  EXPECT_EQ(State.BackgroundLines.size(), 12u);
  EXPECT_EQ(State.BackgroundLines, Lines);
  std::vector<std::string> Expected;
  // Blank lines are numbered too, so Lines[1] becomes "@  2,1 SAY" with the title behind it.
  for (int N = 1; N <= 12; ++N)
    Expected.push_back("@  " + std::to_string(N) + ",1 SAY \"" + Lines[static_cast<size_t>(N - 1)] + "\"");
  EXPECT_EQ(Dir.ReadFile("NS2.DAT"), CrLfLines(Expected));
}

TEST_F(BackgroundTest, AnEmptyNs1GivesAnEmptyNs2) {
  Dir.WriteFile("NS1.DAT", "");
  // The old content shows that NS2.DAT is emptied, not left alone, when there is nothing to write.
  Dir.WriteFile("NS2.DAT", "old\r\n");
  generator::WriteBackgroundLines(State);
  EXPECT_TRUE(State.BackgroundLines.empty());
  EXPECT_TRUE(Dir.Exists("NS2.DAT"));
  EXPECT_EQ(Dir.ReadFile("NS2.DAT"), "");
}

TEST_F(BackgroundTest, DeletesTheWorkFilesAMissingOneIsFine) {
  for (const char* Name : {"NS1.DAT", "POS1.DAT", "SCREEN.DAT"}) Dir.WriteFile(Name, "x\r\n");
  Dir.WriteFile("CLIENTS.ASC", "kept\r\n");
  generator::DeleteWorkFiles();
  EXPECT_FALSE(AnyWorkFile());
  EXPECT_TRUE(Dir.Exists("CLIENTS.ASC"));
  EXPECT_NO_THROW(generator::DeleteWorkFiles());
}

TEST_F(BackgroundTest, AWorkFileThatCannotBeDeletedFails) {
  std::filesystem::create_directory(Dir.Path() + "/SAYS.DAT");
  // A directory that is not empty resists a plain delete, so no file permissions are needed to
  // force the failure.
  Dir.WriteFile("SAYS.DAT/inside", "x");
  try {
    generator::DeleteWorkFiles();
    FAIL() << "no failure";
  } catch (const platform::FileFailure& Failure) {
    EXPECT_EQ(Failure.Name, "SAYS.DAT");
  }
}

// The removal stops at the file that cannot go: those before it in the order
// NS1.DAT, NS2.DAT, POS1.DAT, SAYS.DAT, SAYS2.DAT, SCREEN.DAT are gone, the
// others stay.
TEST_F(BackgroundTest, WorkFilesAreDeletedInTheirFixedOrder) {
  const std::vector<std::string> Order = {"NS1.DAT", "NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT", "SCREEN.DAT"};
  for (size_t Blocked = 0; Blocked < Order.size(); ++Blocked) {
    SCOPED_TRACE(Order[Blocked] + " cannot be deleted");
    for (size_t I = 0; I < Order.size(); ++I) {
      if (I == Blocked) {
        std::filesystem::create_directory(Dir.Path() + "/" + Order[I]);
        Dir.WriteFile(Order[I] + "/inside", "x");
      } else {
        Dir.WriteFile(Order[I], "x\r\n");
      }
    }
    EXPECT_THROW(generator::DeleteWorkFiles(), platform::FileFailure);
    // With Blocked at 2, NS1.DAT and NS2.DAT must be gone while POS1.DAT and the three after it
    // remain.
    for (size_t I = 0; I < Order.size(); ++I) EXPECT_EQ(Dir.Exists(Order[I]), I >= Blocked) << Order[I];
    // The blocking directory goes first, so that the next call can clear the rest and the next
    // round starts with no work file.
    std::filesystem::remove_all(Dir.Path() + "/" + Order[Blocked]);
    generator::DeleteWorkFiles();
  }
}

}  // namespace
}  // namespace generator_test
