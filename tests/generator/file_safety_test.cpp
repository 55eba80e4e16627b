// What a whole run does to the folder it works in when the folder holds
// links, special files or the user's files under the names it writes, and
// when another run is using the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <map>

#include "generator/genform.h"
#include "platform/directory_lock.h"
#include "tests/generator/generator_test_support.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

const std::string CheckYourFile = "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM";

struct FileSafetyTest : GeneratorTest {
  // Every entry of the folder: a file's bytes, a link's target, or a mark
  // for anything else, so that a case can tell that nothing was touched.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> Entries;
    for (const auto& Entry : fs::recursive_directory_iterator(Dir.Path())) {
      const std::string Name = fs::relative(Entry.path(), Dir.Path());
      if (Entry.is_symlink())
        Entries[Name] = "link to " + fs::read_symlink(Entry.path()).string();
      else if (Entry.is_regular_file())
        Entries[Name] = Dir.ReadFile(Name);
      else
        Entries[Name] = "(not a file)";
    }
    return Entries;
  }
  void EmptyTheFolder() {
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
  }
  // A whole run on a fresh script, with the given screen file name typed.
  int RunWith(StagedScript& Fresh, const std::string& ScreenFile) {
    platform::Install(Fresh);
    WorkScreenAnswers Answers;
    Answers.ScreenFile = ScreenFile;
    auto TypeLine = [&Fresh](const std::string& Text) { Fresh.Type(Text).Press(platform::keys::Enter); };
    for (const std::string* Answer : {&Answers.Author, &Answers.ScreenFile, &Answers.Database, &Answers.Report,
                                      &Answers.Label, &Answers.Index, &Answers.Search, &Answers.Title})
      TypeLine(*Answer);
    TypeLine("Y");
    for (const FieldAnswer& F : ClientFields()) TypeLine(F.Name), TypeLine(F.Picture);
    TypeLine("Y");
    try {
      return generator::RunGenform();
    } catch (const platform::ScriptExhausted&) {
      return -1;
    }
  }
};

// A screen file name that a run cannot use stops it when the name is given,
// like a file too big for the screen: the two lines, status 1, and nothing
// in the folder written, removed or changed.
TEST_F(FileSafetyTest, UnusableScreenFilesAreRefusedFirst) {
  struct Case {
    const char* Name;
    std::function<void()> Prepare;
    std::string Typed;
    std::string Row12;
  };
  const Case Cases[] = {
      {"the first work file", [&] { Dir.WriteFile("SCREEN.DAT", "mine\r\n"); }, "SCREEN.DAT",
       "FILE SCREEN.DAT IS A WORK FILE OF GENFORM...."},
      {"a work file in small letters", [&] { Dir.WriteFile("says2.dat", "mine\r\n"); }, "says2.dat",
       "FILE SAYS2.DAT IS A WORK FILE OF GENFORM...."},
      {"the menu of its own prefix", [&] { Dir.WriteFile("CLIEMENU.PRG", "mine\r\n"); }, "CLIEMENU.PRG",
       "FILE CLIEMENU.PRG WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"a program with a trailing blank", [&] { Dir.WriteFile("SALEADD.PRG", "mine\r\n"); }, "saleadd.prg ",
       "FILE SALEADD.PRG  WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"a program not there yet", [] {}, "CLIEPRNT.PRG",
       "FILE CLIEPRNT.PRG WOULD BE OVERWRITTEN BY A GENERATED PROGRAM...."},
      {"a sub-folder",
       [&] {
         fs::create_directory(Dir.Path() + "/SUB");
         Dir.WriteFile("SUB/SCRN.ASC", ClientScreenFile());
       },
       "SUB/SCRN.ASC", "FILE SUB/SCRN.ASC CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED...."},
      {"the parent folder", [] {}, "../SCRNA.ASC",
       "FILE ../SCRNA.ASC CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED...."},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo((Dir.Path() + "/FIFO.ASC").c_str(), 0644), 0); }, "FIFO.ASC ",
       "FILE FIFO.ASC  IS NOT A REGULAR FILE...."},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", Dir.Path() + "/DEVICE.ASC"); }, "device.asc",
       "FILE DEVICE.ASC IS NOT A REGULAR FILE...."},
      {"a folder", [&] { fs::create_directory(Dir.Path() + "/FOLDER.ASC"); }, "FOLDER.ASC",
       "FILE FOLDER.ASC IS NOT A REGULAR FILE...."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EmptyTheFolder();
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    C.Prepare();
    const auto Before = Folder();
    StagedScript Fresh;
    EXPECT_EQ(RunWith(Fresh, C.Typed), 1);
    EXPECT_EQ(Fresh.RowText(12), C.Row12 + std::string(80 - C.Row12.size(), ' '));
    EXPECT_EQ(Fresh.RowText(14), CheckYourFile + std::string(80 - CheckYourFile.size(), ' '));
    for (int R = 1; R <= 25; ++R)
      if (R != 12 && R != 14) {
        EXPECT_EQ(Fresh.RowText(R), std::string(80, ' ')) << "row " << R;
      }
    EXPECT_EQ(Folder(), Before);
  }
}

// A link named like a file of the run: a program replaces the link; a work
// file is not created through it but stops the run with the usual report.
// Whatever a link points to stays as it was.
TEST_F(FileSafetyTest, NoFileIsWrittenThroughALink) {
  struct Case {
    const char* Name;
    std::string Link;
    int Status;
    std::string Row25;  // the start of the bottom row
  };
  const Case Cases[] = {
      {"a program", "CLIEEDIT.PRG", 0, ""},
      {"the last program", "CLIEPRNT.PRG", 0, ""},
      {"the first work file", "SCREEN.DAT", 1, "ERROR 40 ON FILE SCREEN.DAT: Too many levels of symbolic links"},
      {"a work file of the scan", "SAYS.DAT", 1, "ERROR 40 ON FILE SAYS.DAT: Too many levels of symbolic links"},
      {"the background work file", "NS2.DAT", 1, "ERROR 40 ON FILE NS2.DAT: Too many levels of symbolic links"},
  };
  // The programs of the same run in a plain folder: the virtual clock makes
  // every run the same to the second.
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  StagedScript Plain;
  ASSERT_EQ(RunWith(Plain, "CLIENTS.ASC"), 0);
  const auto Reference = Folder();
  for (const Case& C : Cases) {
    for (const bool Dangling : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (Dangling ? ", a link to nothing" : ", a link to a file"));
      EmptyTheFolder();
      Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
      fs::create_directory(Dir.Path() + "/ELSEWHERE");
      if (!Dangling) Dir.WriteFile("ELSEWHERE/TARGET.TXT", "the user's own\r\n");
      fs::create_symlink("ELSEWHERE/TARGET.TXT", Dir.Path() + "/" + C.Link);
      StagedScript Fresh;
      EXPECT_EQ(RunWith(Fresh, "CLIENTS.ASC"), C.Status);
      EXPECT_EQ(Fresh.RowText(25).substr(0, C.Row25.size()), C.Row25);
      if (Dangling)
        EXPECT_FALSE(Dir.Exists("ELSEWHERE/TARGET.TXT"));
      else
        EXPECT_EQ(Dir.ReadFile("ELSEWHERE/TARGET.TXT"), "the user's own\r\n");
      EXPECT_EQ(fs::is_symlink(Dir.Path() + "/" + C.Link), C.Status != 0);
      if (C.Status == 0) {
        EXPECT_EQ(Fresh.Text(2, 47, 6), "FINISH");
        EXPECT_EQ(Dir.ReadFile(C.Link), Reference.at(C.Link));
      } else {
        EXPECT_TRUE(Dir.Exists("CLIENTS.ASC"));
      }
    }
  }
}

// A work file's name that is a hard link of another file, in the folder or
// elsewhere: the run writes and deletes its own file under that name and
// ends as usual, with the same programs; the other file keeps what it holds.
TEST_F(FileSafetyTest, NoWorkFileIsWrittenThroughAHardLink) {
  struct Case {
    const char* Name;
    std::string Link, Target;
  };
  const Case Cases[] = {
      {"the background work file, linked to a file elsewhere", "NS1.DAT", "ELSEWHERE/P.TXT"},
      {"the first work file, linked to the screen file", "SCREEN.DAT", "CLIENTS.ASC"},
      {"a work file of the scan, linked to a file elsewhere", "POS1.DAT", "ELSEWHERE/P.TXT"},
      {"the last work file, linked to a file elsewhere", "NS2.DAT", "ELSEWHERE/P.TXT"},
  };
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  StagedScript Plain;
  ASSERT_EQ(RunWith(Plain, "CLIENTS.ASC"), 0);
  const auto Reference = Folder();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EmptyTheFolder();
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
    fs::create_directory(Dir.Path() + "/ELSEWHERE");
    if (C.Target != "CLIENTS.ASC") Dir.WriteFile(C.Target, "precious\r\n");
    const std::string Kept = Dir.ReadFile(C.Target);
    fs::create_hard_link(Dir.Path() + "/" + C.Target, Dir.Path() + "/" + C.Link);
    StagedScript Fresh;
    EXPECT_EQ(RunWith(Fresh, "CLIENTS.ASC"), 0);
    EXPECT_EQ(Dir.ReadFile(C.Target), Kept);
    EXPECT_FALSE(Dir.Exists(C.Link));
    auto After = Folder();
    After.erase("ELSEWHERE");
    After.erase("ELSEWHERE/P.TXT");
    EXPECT_EQ(After, Reference);
  }
}

// One run per folder: a second run that finds the folder held stops at its
// first work file, before it writes anything, and says why.
TEST_F(FileSafetyTest, SecondRunInFolderStopsBeforeWriting) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  {
    platform::DirectoryLock FirstRun;
    ASSERT_TRUE(FirstRun.TryLock());
    const auto Before = Folder();
    StagedScript Second;
    EXPECT_EQ(RunWith(Second, "CLIENTS.ASC"), 1);
    EXPECT_EQ(Second.Text(12, 1, 48), "ANOTHER GENFORM IS RUNNING IN THIS DIRECTORY....");
    EXPECT_EQ(Second.Text(14, 1, 62), "PLEASE WAIT UNTIL IT HAS FINISHED.... THEN RESTART THE PROGRAM");
    EXPECT_EQ(Folder(), Before);
  }
  StagedScript Later;
  EXPECT_EQ(RunWith(Later, "CLIENTS.ASC"), 0) << "the folder is free once the first run has ended";
}

// A run holds the folder from its first work file to its end, also while it
// waits for the user; it lets go when it ends, however it ends.
TEST_F(FileSafetyTest, RunHoldsFolderFromFirstWorkFileToEnd) {
  Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  auto FolderIsFree = [] {
    platform::DirectoryLock Probe;
    return Probe.TryLock();
  };
  bool FreeAtTheWorkScreen = false, FreeAtTheFieldTable = true;
  StagedScript Run;
  platform::Install(Run);
  for (const char* Answer : {"Sample Maker", "CLIENTS.ASC", "CLIENTS", "CLIENTS.FRM", "CLIENTS.LBL", "LASTNAME",
                             "ENTER THE LAST NAME", "TITLE"})
    Run.Type(Answer).Press(platform::keys::Enter);
  Run.Then([&] {
    FreeAtTheWorkScreen = FolderIsFree();
    Run.Type("Y").Press(platform::keys::Enter);
    for (const FieldAnswer& F : ClientFields())
      Run.Type(F.Name).Press(platform::keys::Enter).Type(F.Picture).Press(platform::keys::Enter);
  });
  Run.Then([&] { FreeAtTheFieldTable = FolderIsFree(); });
  EXPECT_EQ(RunProgram(), -1);  // ended while waiting at the field table
  EXPECT_TRUE(FreeAtTheWorkScreen);
  EXPECT_FALSE(FreeAtTheFieldTable);
  EXPECT_TRUE(FolderIsFree());
}

}  // namespace
}  // namespace generator_test
