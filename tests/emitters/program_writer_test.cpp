// The program writer every emitter uses: progress line, file creation, line
// ends, the header's time stamp, the two copy idioms and failing writes.
#include "emitters/program_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "console/console.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/script_session.h"

namespace {

using emitters::EmissionInputs;
using emitters::ProgramWriter;

class ProgramWriterTest : public testing::Test {
 protected:
  ProgramWriterTest() { Inputs.SystemPrefix = "CLIE"; }
  // Every name in the folder, temporary files included.
  std::vector<std::string> Entries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir.Path())) Names.push_back(Entry.path().filename());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  EmissionInputs Inputs;
};

TEST_F(ProgramWriterTest, ShowsProgressAtColumnOneNoLineEnd) {
  console::MoveTo(20, 40);
  ProgramWriter Out(Inputs, "EDIT.PRG", 9);
  EXPECT_EQ(Out.FileName(), "CLIEEDIT.PRG");
  EXPECT_EQ(Session.Script().RowText(9), "CREATING CLIEEDIT.PRG" + std::string(59, ' '));
  EXPECT_EQ(Session.Script().RowText(10), std::string(80, ' '));
  EXPECT_EQ(console::TextRow(), 9);
  EXPECT_EQ(console::TextColumn(), 22);
  EXPECT_FALSE(Dir.Exists("CLIEEDIT.PRG")) << "the name is taken when the program is complete";
  Out.Close();
  EXPECT_EQ(Entries(), std::vector<std::string>{"CLIEEDIT.PRG"});
  EXPECT_EQ(Dir.ReadFile("CLIEEDIT.PRG"), "");
}

TEST_F(ProgramWriterTest, WritesBytesAsTheyAreCrLfNoneAfter) {
  Dir.WriteFile("CLIEMENU.PRG", std::string(5000, 'x') + "\r\n\x1a");
  ProgramWriter Out(Inputs, "MENU.PRG", 5);
  Out.Line("@ 0,0 SAY CENTER(\"M\x9aLLER \"Q\"\",64)");
  Out.Line("  trailing blanks  ");
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("CLIEMENU.PRG"), "@ 0,0 SAY CENTER(\"M\x9aLLER \"Q\"\",64)\r\n  trailing blanks  \r\n")
      << "an old file of the same name is replaced whole";
}

TEST_F(ProgramWriterTest, HeaderTakesTimeLineThreeIsWritten) {
  ProgramWriter Out(Inputs, "ADD.PRG", 7);
  console::Delay(75);  // the stamp is not the moment the file was created
  Out.Header();
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("CLIEADD.PRG"),
            "*  THIS PROGRAM WAS CREATED WITH GENFORM\r\n"
            "*  IT IS FOR USE WITH DBXL OR QUICKSILVER\r\n"
            "*  THIS IS CLIEADD.PRG        05-14-1988    09:31:15\r\n");
}

TEST_F(ProgramWriterTest, CopiesEveryBackgroundLine) {
  const std::string Background = "@  1,1 SAY \"\"\r\n@  2,1 SAY \" \"A\"  \xcd\xcd \"\r\n@  12,1 SAY \"x\"\r\n";
  Dir.WriteFile("NS2.DAT", Background);
  ProgramWriter Out(Inputs, "ADD.PRG", 7);
  Out.CopyBackgroundLines();
  Out.Line("END");
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("CLIEADD.PRG"), Background + "END\r\n");
}

// A screen file without lines leaves NS2.DAT empty: the block is empty, not
// one empty line.
TEST_F(ProgramWriterTest, EmptyBackgroundCopiesNothing) {
  Dir.WriteFile("NS2.DAT", "");
  ProgramWriter Out(Inputs, "DELT.PRG", 11);
  Out.Line("CLEAR");
  Out.CopyBackgroundLines();
  Out.Line("DO WHILE THIRDONE .AND. .NOT. EOF()");
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("CLIEDELT.PRG"), "CLEAR\r\nDO WHILE THIRDONE .AND. .NOT. EOF()\r\n");
}

TEST_F(ProgramWriterTest, CopiesFirstFieldCountLinesUpToTen) {
  std::string Fields;
  for (int I = 1; I <= 12; ++I) Fields += "@  1, " + std::to_string(I) + " SAY F" + std::to_string(I) + "\r\n";
  Dir.WriteFile("SAYS.DAT", Fields);
  auto FirstLines = [&](int Count) {
    std::string Lines;
    for (int I = 1; I <= Count; ++I) Lines += "@  1, " + std::to_string(I) + " SAY F" + std::to_string(I) + "\r\n";
    return Lines;
  };
  struct Row {
    int FieldCount, Copied;
  };
  for (const Row& R : {Row{12, 10}, Row{11, 10}, Row{10, 10}, Row{3, 3}, Row{0, 0}}) {
    Inputs.FieldCount = R.FieldCount;
    ProgramWriter Out(Inputs, "EDIT.PRG", 9);
    Out.CopyFieldLines("SAYS.DAT");
    Out.CopyFieldLines("SAYS.DAT");  // the second copy takes as many: the count is never lowered
    Out.Close();
    EXPECT_EQ(Dir.ReadFile("CLIEEDIT.PRG"), FirstLines(R.Copied) + FirstLines(R.Copied)) << R.FieldCount;
    EXPECT_EQ(Inputs.FieldCount, R.FieldCount);
  }
}

TEST_F(ProgramWriterTest, EmptyFieldFileCopiesNothing) {
  Dir.WriteFile("POS1.DAT", "");
  ProgramWriter Out(Inputs, "ADD.PRG", 7);
  Out.Line("DO WHILE RUNIT");
  Out.CopyFieldLines("POS1.DAT");
  Out.Line("     READ");
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("CLIEADD.PRG"), "DO WHILE RUNIT\r\n     READ\r\n");
}

// A full disk or a file-size limit: the failure surfaces at the latest when
// the file is closed, never as a program that looks complete. The program of
// the last good run stays as it was, and no temporary file is left behind.
TEST_F(ProgramWriterTest, FailingWriteLeavesEarlierProgram) {
  Dir.WriteFile("CLIEVIEW.PRG", "GOOD\r\n");
  try {
    testing_support::FileSizeLimit Limit(300);
    ProgramWriter Out(Inputs, "VIEW.PRG", 13);
    for (int I = 0; I < 100; ++I) Out.Line("CLEAR");
    Out.Close();
    FAIL() << "the write past the limit was taken";
  } catch (const platform::FileFailure& Failure) {
    EXPECT_EQ(Failure.ErrorNumber, EFBIG);
    EXPECT_EQ(Failure.Name, "CLIEVIEW.PRG");
  }
  EXPECT_EQ(Session.Script().RowText(13).substr(0, 21), "CREATING CLIEVIEW.PRG");
  EXPECT_EQ(Dir.ReadFile("CLIEVIEW.PRG"), "GOOD\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"CLIEVIEW.PRG"});
}

// An emitter that stops half way (its error is thrown past the writer)
// leaves no program and no temporary file.
TEST_F(ProgramWriterTest, AProgramNeverClosedNeverTakesName) {
  Dir.WriteFile("CLIEADD.PRG", "GOOD\r\n");
  {
    ProgramWriter Out(Inputs, "ADD.PRG", 7);
    Out.Line("CLEAR");
  }
  EXPECT_EQ(Dir.ReadFile("CLIEADD.PRG"), "GOOD\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"CLIEADD.PRG"});
}

// A link of the program's name is replaced by the program; what it pointed
// to is not touched.
TEST_F(ProgramWriterTest, LinkIsReplacedNotWrittenThrough) {
  Dir.WriteFile("TARGET.TXT", "mine\r\n");
  ASSERT_EQ(::symlink("TARGET.TXT", "CLIEMENU.PRG"), 0);
  ProgramWriter Out(Inputs, "MENU.PRG", 5);
  Out.Line("CLEAR");
  Out.Close();
  EXPECT_EQ(Dir.ReadFile("TARGET.TXT"), "mine\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(Dir.Path() + "/CLIEMENU.PRG"));
  EXPECT_EQ(Dir.ReadFile("CLIEMENU.PRG"), "CLEAR\r\n");
}

// A name that cannot be taken: the failure names the program, after its
// progress line, and the temporary file is gone.
TEST_F(ProgramWriterTest, ANameThatCannotBeTakenIsAFailure) {
  ASSERT_EQ(::mkdir("CLIEPRNT.PRG", 0755), 0);
  try {
    ProgramWriter Out(Inputs, "PRNT.PRG", 15);
    Out.Line("CLEAR");
    Out.Close();
    FAIL() << "a directory was taken for the program";
  } catch (const platform::FileFailure& Failure) {
    EXPECT_EQ(Failure.ErrorNumber, EISDIR);
    EXPECT_EQ(Failure.Name, "CLIEPRNT.PRG");
  }
  EXPECT_EQ(Session.Script().RowText(15).substr(0, 21), "CREATING CLIEPRNT.PRG");
  EXPECT_EQ(Entries(), std::vector<std::string>{"CLIEPRNT.PRG"});
  EXPECT_TRUE(std::filesystem::is_directory(Dir.Path() + "/CLIEPRNT.PRG"));
}

}  // namespace
