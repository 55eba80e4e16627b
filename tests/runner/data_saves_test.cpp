// Saves through the data commands: AUTOMEM's variables both ways, REPLACE,
// APPEND, DELETE, RECALL and PACK, a GET on a field; each read back with the
// library, every open index checked against the table. And what must leave
// the files alone: a key that cannot be computed, a table in use by another
// process; a stale index is rebuilt with a notice naming why.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scan_codes.h"
#include "tables/write_order.h"
#include "tests/runner/data_fixture.h"

namespace {

using data_fixture::C;
using data_fixture::D;
using data_fixture::DataTest;
using data_fixture::L;
using data_fixture::N;
using values::Value;

class Saves : public DataTest {
 protected:
  Saves() { data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People()); }

  // Field Field of record Number, as ? shows it.
  static std::string FieldOf(tables::Table& T, std::uint32_t Number, int Field) {
    return language::DisplayText(T.FieldValue(T.ReadRecord(Number), Field));
  }
  // The index opened on LASTNAME holds one entry per record, in order.
  static void ExpectNameIndexGood(const std::string& IndexName) {
    auto T = tables::Table::Open("PEOPLE.DBF");
    tables::KeyDefinition Definition{"LASTNAME", tables::KeyType::Character, 20};
    const auto Key = [&T](const tables::Record& R, std::uint32_t) {
      return tables::IndexKey::Character(T->FieldValue(R, 0).Text);
    };
    const tables::IndexOpening Opening = T->OpenIndex(IndexName, Definition, Key);
    EXPECT_EQ(Opening.RebuiltBecause, "");
    EXPECT_EQ(Opening.Opened->Verify([&T](std::uint32_t Number) { return T->ReadRecord(Number); }, T->RecordCount()),
              "");
  }
};

// USE ... AUTOMEM makes blanks of each field's type; STORE AUTOMEM copies the
// record (blanks at the end); CLEAR AUTOMEM blanks.
TEST_F(Saves, AutomemVariablesTakeEachFieldsTypeAndWidth) {
  struct Case {
    const char* Source;
    const char* Expected;
  };
  const Case Cases[] = {
      {"USE PEOPLE AUTOMEM\nR = \"[\" + M->LASTNAME + \"]\" + STR(M->AMOUNT) + DTOC(M->JOINED) + "
       "IIF(M->ACTIVE, \"T\", \"F\") + TYPE(\"M->JOINED\")",
       "[                    ]         0  /  /  FD"},
      {"USE PEOPLE\nGO 2\nSTORE AUTOMEM\nR = TRIM(M->LASTNAME) + STR(M->AMOUNT, 6, 2) + DTOC(M->JOINED) + "
       "IIF(M->ACTIVE, \"T\", \"F\")",
       "ADAMS 20.0003/01/85F"},
      {"USE PEOPLE\nGO BOTTOM\nSKIP\nSTORE AUTOMEM\nR = \"[\" + M->FIRSTNAME + \"]\" + STR(M->AMOUNT)",
       "[               ]         0"},
      {"USE PEOPLE\nSTORE AUTOMEM\nCLEAR AUTOMEM\nR = \"[\" + M->FIRSTNAME + \"]\" + DTOC(M->JOINED)",
       "[               ]  /  /  "},
      // An unqualified name is the field; M-> the variable.
      {"USE PEOPLE\nSTORE AUTOMEM\nSTORE \"X\" TO LASTNAME\nR = TRIM(LASTNAME) + M->LASTNAME", "SMITHX"},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Source);
    EXPECT_EQ(RunMain(Each.Source), Each.Expected);
    EXPECT_EQ(Error, "");
  }
}

// The variables STORE AUTOMEM makes belong to the program that ran it; a
// caller's variable of a field's name is copied into, not hidden.
TEST_F(Saves, StoreAutomemMakesMissingVariablesPrivate) {
  Dir.WriteFile("SUB.PRG", "USE PEOPLE\r\nSTORE AUTOMEM\r\nR = R + TRIM(M->FIRSTNAME)\r\n");
  EXPECT_EQ(RunMain("FIRSTNAME = \"OLD\"\nDO SUB\nCLOSE DATA\nR = R + TRIM(FIRSTNAME) + TYPE(\"M->LASTNAME\")"),
            "JOHNJOHNU");
}

TEST_F(Saves, AppendAndReplaceAutomemKeepTheIndexInStep) {
  RunMain(
      "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nCLOSE DATA\n"
      "USE PEOPLE INDEX BYNAME AUTOMEM\nSTORE \"ABBOT\" TO LASTNAME\nSTORE 7.5 TO AMOUNT\nSTORE .T. TO ACTIVE\n"
      "APPEND AUTOMEM\nDO T\nCLEAR AUTOMEM\nSEEK \"JONES\"\nSTORE AUTOMEM\nSTORE \"ZED\" TO LASTNAME\nREPLACE AUTOMEM\n"
      "DO T\nGO TOP\nDO T\nGO BOTTOM\nDO T\nCLOSE DATA\n");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Run->Memory.Find("R")->Text, "7 3F 7 6 ");
  auto T = tables::Table::Open("PEOPLE.DBF");
  ASSERT_EQ(T->RecordCount(), 7u);
  EXPECT_EQ(FieldOf(*T, 7, 0), "ABBOT               ");
  EXPECT_EQ(FieldOf(*T, 7, 1), "               ");  // blank: CLEAR AUTOMEM came after, nothing was carried over
  EXPECT_EQ(FieldOf(*T, 7, 2), "         7.50");
  EXPECT_EQ(FieldOf(*T, 3, 0), "ZED                 ");
  EXPECT_EQ(FieldOf(*T, 3, 1), "ALAN           ");
  T->Close();
  ExpectNameIndexGood("BYNAME.NDX");
}

TEST_F(Saves, AVariableOfTheWrongTypeWritesNothing) {
  const std::string Before = Dir.ReadFile("PEOPLE.DBF");
  const char* Sources[] = {"USE PEOPLE AUTOMEM\nSTORE \"TEN\" TO AMOUNT\nAPPEND AUTOMEM",
                           "USE PEOPLE\nSTORE AUTOMEM\nSTORE 3 TO JOINED\nREPLACE AUTOMEM",
                           "USE PEOPLE\nREPLACE LASTNAME WITH \"X\", AMOUNT WITH \"Y\"",
                           "USE PEOPLE\nGO BOTTOM\nSKIP\nREPLACE LASTNAME WITH \"X\""};
  for (const char* Source : Sources) {
    SCOPED_TRACE(Source);
    RunCancelled(Source);
    EXPECT_NE(Error, "");
    EXPECT_EQ(Dir.ReadFile("PEOPLE.DBF"), Before);
  }
}

TEST_F(Saves, ReplaceAppendBlankDeleteRecallAndPack) {
  RunMain(
      "USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\n"
      "SEEK \"SMITH\"\nREPLACE FIRSTNAME WITH \"JACK\", AMOUNT WITH AMOUNT * 2\n"
      "APPEND BLANK\nREPLACE LASTNAME WITH \"AARON\"\nDO T\n"
      "GO 2\nDELETE\nR = R + IIF(DELETED(), \"D\", \"-\")\nGO 4\nDELETE\nRECALL\nGO 3\nDELETE\n"
      "GO 4\nREPLACE ACTIVE WITH .F.\nCOUNT TO K FOR .NOT. ACTIVE\nR = R + STR(K, 1)\n"
      "PACK\nDO T\nR = R + STR(RECCOUNT(), 1)\n");
  EXPECT_EQ(Error, "");
  // After PACK: SMITH BROWN SMITHERS adams AARON; the top of the index is AARON (5).
  EXPECT_EQ(Run->Memory.Find("R")->Text, "7 D45 5");
  auto T = tables::Table::Open("PEOPLE.DBF");
  ASSERT_EQ(T->RecordCount(), 5u);
  EXPECT_EQ(FieldOf(*T, 1, 1), "JACK           ");
  EXPECT_EQ(FieldOf(*T, 1, 2), "        20.00");
  EXPECT_EQ(FieldOf(*T, 2, 0), "BROWN               ");
  EXPECT_EQ(FieldOf(*T, 2, 4), ".F.");
  EXPECT_EQ(FieldOf(*T, 5, 0), "AARON               ");
  for (std::uint32_t I = 1; I <= 5; ++I) EXPECT_FALSE(T->ReadRecord(I).Deleted());
  T->Close();
  ExpectNameIndexGood("BYNAME.NDX");
}

// A GET on a field edits the field itself; the end of the READ saves it,
// and the open index follows.
TEST_F(Saves, AGetOnAFieldIsSavedWhenTheReadEnds) {
  RunMain("USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nCLOSE DATA\n");
  Script.Script().Type(platform::keys::CtrlY).Type("YOUNG").Press(platform::keys::PageDown);
  RunMain(
      "USE PEOPLE INDEX BYNAME\nSEEK \"JONES\"\n@ 1,1 GET LASTNAME\nREAD\nR = TRIM(LASTNAME)\nGO BOTTOM\nSKIP -1\nDO "
      "T\n");
  EXPECT_EQ(Error, "");
  EXPECT_EQ(Run->Memory.Find("R")->Text, "YOUNG3 ");
  auto T = tables::Table::Open("PEOPLE.DBF");
  EXPECT_EQ(FieldOf(*T, 3, 0), "YOUNG               ");
  T->Close();
  ExpectNameIndexGood("BYNAME.NDX");
}

// INDEX ON stops at the first key that cannot be computed: one error, and
// no file; the indexes open before stay open.
TEST_F(Saves, AKeyThatCannotBeComputedWritesNoIndex) {
  RunCancelled("USE PEOPLE\nINDEX ON STR(100 / (AMOUNT - 5)) TO BAD\n");
  EXPECT_NE(Error.find("BAD"), std::string::npos) << Error;
  EXPECT_FALSE(Dir.Exists("BAD.NDX"));
  Script.Script().Type("I");
  EXPECT_EQ(RunMain("USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nINDEX ON NOSUCH TO BAD\nGO TOP\nDO T\n"), "2 ");
  EXPECT_FALSE(Dir.Exists("BAD.NDX"));
}

// An index built, then the table changed without it: the next USE finds it
// stale, rebuilds it and says so, as stream output (under CONSOLE OFF too),
// and the notice stands two seconds.
TEST_F(Saves, AStaleIndexIsRebuiltWithANotice) {
  RunMain("USE PEOPLE\nINDEX ON LASTNAME TO BYNAME\nCLOSE DATA\n");
  {
    auto T = tables::Table::Open("PEOPLE.DBF");
    tables::Record New = T->BlankRecord();
    T->SetFieldValue(New, 0, C("AARDVARK"));
    T->AppendRecord(New);
    T->Close();
  }
  const double Before = Script.Script().Elapsed();
  EXPECT_EQ(RunMain("CLEAR\nSET CONSOLE OFF\nUSE PEOPLE INDEX BYNAME\nSET CONSOLE ON\nDO T\n"), "7 ");
  EXPECT_GE(Script.Script().Elapsed() - Before, 2.0);
  const std::string Notice = "Index BYNAME.NDX rebuilt: the table was changed without it";
  EXPECT_EQ(Script.Script().Text(2, 1, static_cast<int>(Notice.size())), Notice);
  ExpectNameIndexGood("BYNAME.NDX");
  // Good now: no notice.
  EXPECT_EQ(RunMain("CLEAR\nUSE PEOPLE INDEX BYNAME\nDO T\n"), "7 ");
  EXPECT_EQ(Script.Script().RowText(2), std::string(80, ' '));
}

// An append cut off by a crash (the header's count reached the disk, its
// record did not): USE opens the records there are and says so.
TEST_F(Saves, ATornAppendIsOpenedWithANotice) {
  std::string Bytes = Dir.ReadFile("PEOPLE.DBF");
  Bytes[4] = 7;
  Dir.WriteFile("PEOPLE.DBF", Bytes);
  EXPECT_EQ(RunMain("CLEAR\nUSE PEOPLE\nR = STR(RECCOUNT(), 1)\n"), "6");
  EXPECT_EQ(Error, "");
  const std::string Notice = "Table PEOPLE.DBF: its last record (7) was cut off by a crash; 6 records read";
  EXPECT_EQ(Script.Script().RowText(2).substr(0, Notice.size()), Notice);
}

// A table on a read-only mount is opened for reading: moves, COUNT and LIST
// work, and a save is the error "read-only" with nothing written. Mounting
// needs root; elsewhere the test is skipped.
TEST_F(Saves, ATableOnAReadOnlyMountIsOpenedToRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
  const std::string Folder = Dir.Path() + "/RO";
  ASSERT_EQ(::mkdir(Folder.c_str(), 0755), 0);
  if (::mount("tmpfs", Folder.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no mount here";
  struct Unmount {
    std::string Path;
    ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
  } Unmounted{Folder};
  data_fixture::MakeTable("RO/PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
  RunMain("USE RO/PEOPLE\nINDEX ON LASTNAME TO RO/BYNAME\nCLOSE DATA\n");
  ASSERT_EQ(::mount("tmpfs", Folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
  const std::string Table = Dir.ReadFile("RO/PEOPLE.DBF"), Index = Dir.ReadFile("RO/BYNAME.NDX");
  EXPECT_EQ(RunMain("USE RO/PEOPLE INDEX RO/BYNAME\nCOUNT TO N\nGO BOTTOM\nSKIP -1\n"
                    "R = STR(N, 1) + TRIM(LASTNAME)\nLIST LASTNAME\n"),
            "6SMITHERS");
  EXPECT_EQ(Error, "");
  for (const char* Save : {"APPEND BLANK", "REPLACE LASTNAME WITH \"NEW\"", "DELETE", "PACK"}) {
    SCOPED_TRACE(Save);
    RunCancelled(std::string("USE RO/PEOPLE INDEX RO/BYNAME\n") + Save + "\n");
    EXPECT_NE(Error.find("PEOPLE.DBF: read-only"), std::string::npos) << Error;
  }
  EXPECT_EQ(Dir.ReadFile("RO/PEOPLE.DBF"), Table);
  EXPECT_EQ(Dir.ReadFile("RO/BYNAME.NDX"), Index);
}

TEST_F(Saves, AnIndexOfAnotherTableIsAnErrorNamingIt) {
  data_fixture::MakeTable("OTHER.DBF", {{"CODE", tables::FieldType::Character, 4, 0}}, {{C("A")}});
  RunMain("USE OTHER\nINDEX ON CODE TO OTHER\nCLOSE DATA\n");
  RunCancelled("USE PEOPLE INDEX OTHER\n");
  EXPECT_NE(Error.find("OTHER.NDX"), std::string::npos) << Error;
  // Nothing is left open.
  Script.Script().Type("I");
  EXPECT_EQ(RunMain("USE PEOPLE INDEX OTHER\nR = STR(RECCOUNT(), 1)"), "0");
}

// Another process holds the table: USE is the "in use" error and nothing
// of the table changes.
TEST_F(Saves, ATableInUseElsewhereIsAnErrorAndStaysAsItWas) {
  const std::string Before = Dir.ReadFile("PEOPLE.DBF");
  int Ready[2], Done[2];
  ASSERT_EQ(::pipe(Ready), 0);
  ASSERT_EQ(::pipe(Done), 0);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    ::close(Done[1]);
    auto Holder = tables::Table::Open("PEOPLE.DBF");
    char Byte = 'r';
    if (::write(Ready[1], &Byte, 1) != 1) ::_exit(1);
    [[maybe_unused]] const ssize_t Got = ::read(Done[0], &Byte, 1);  // until the parent is done
    ::_exit(0);
  }
  char Byte = 0;
  ASSERT_EQ(::read(Ready[0], &Byte, 1), 1);
  RunCancelled("USE PEOPLE\nAPPEND BLANK\n");
  EXPECT_NE(Error.find("FILE IS IN USE"), std::string::npos) << Error;
  EXPECT_NE(Error.find("PEOPLE.DBF"), std::string::npos) << Error;
  ::close(Done[1]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  ::close(Ready[0]);
  ::close(Ready[1]);
  ::close(Done[0]);
  EXPECT_EQ(Dir.ReadFile("PEOPLE.DBF"), Before);
}

}  // namespace

namespace {

// Every save is flushed before the program's next question: the table is
// synced after its last write when READ, WAIT, ACCEPT, INPUT or the error
// dialogue waits for the user.
TEST_F(Saves, SavesAreFlushedBeforeTheNextQuestion) {
  const char* Sources[] = {
      "USE PEOPLE\nAPPEND BLANK\nWAIT",
      "USE PEOPLE\nGO 2\nREPLACE LASTNAME WITH \"X\"\nX = \" \"\n@ 1,1 GET X\nREAD",
      "USE PEOPLE\nDELETE\nACCEPT \"?\" TO X",
      "USE PEOPLE\nSTORE AUTOMEM\nAPPEND AUTOMEM\nINPUT \"?\" TO X",
      "USE PEOPLE\nAPPEND BLANK\nX = 1 / 0",
  };
  for (const char* Source : Sources) {
    SCOPED_TRACE(Source);
    std::string Crlf;
    for (const char* P = Source; *P; ++P) Crlf += *P == '\n' ? std::string("\r\n") : std::string(1, *P);
    Dir.WriteFile("MAIN.PRG", Crlf + "\r\n");
    std::vector<tables::WriteEvent> Events;
    tables::SetWriteHook([&Events](const tables::WriteEvent& E) { Events.push_back(E); });
    Run = std::make_unique<runner::Session>();
    // The script holds no key: the run stops at the question.
    EXPECT_THROW(runner::Executor(*Run).RunProgram("MAIN"), platform::ScriptExhausted);
    tables::SetWriteHook({});
    size_t LastData = 0, LastSync = 0;
    for (size_t I = 0; I < Events.size(); ++I) {
      if (Events[I].FileName.find("PEOPLE.DBF") == std::string::npos) continue;
      if (Events[I].Kind == tables::WriteKind::Data) LastData = I + 1;
      if (Events[I].Kind == tables::WriteKind::Sync) LastSync = I + 1;
    }
    EXPECT_GT(LastData, 0u);
    EXPECT_GT(LastSync, LastData);
    Run->Table.Close();
  }
}

}  // namespace

// A full disk fails the save that meets it; once there is room again, the
// next saves go through and the index stays good, without a notice that it
// must be rebuilt. A tmpfs of 256 KiB, filled to the last page, is the disk;
// mounting needs root, elsewhere the test is skipped.
TEST_F(Saves, AFullDiskFailsOneSaveAndTheNextOnesGoThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
  const std::string Folder = Dir.Path() + "/FULL";
  ASSERT_EQ(::mkdir(Folder.c_str(), 0755), 0);
  if (::mount("tmpfs", Folder.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no mount here";
  struct Unmount {
    std::string Path;
    ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
  } Unmounted{Folder};
  // Records of 8,000 bytes: an append needs a page of its own.
  std::vector<tables::FieldDefinition> Fields{{"KEYNAME", tables::FieldType::Character, 10, 0}};
  for (int I = 1; I < 32; ++I) Fields.push_back({"PART" + std::to_string(I), tables::FieldType::Character, 250, 0});
  data_fixture::MakeTable("FULL/KT.DBF", Fields, {});
  RunMain("USE FULL/KT\nAPPEND BLANK\nREPLACE KEYNAME WITH \"FIRST\"\nINDEX ON KEYNAME TO FULL/KT\nCLOSE DATA\n");
  ASSERT_EQ(Error, "");
  {
    const std::string Filler = Folder + "/FILLER.TXT";
    FILE* File = std::fopen(Filler.c_str(), "wb");
    ASSERT_NE(File, nullptr);
    const std::string Page(4096, 'x');
    while (std::fwrite(Page.data(), 1, Page.size(), File) == Page.size() && std::fflush(File) == 0) {
    }
    std::fclose(File);
  }
  // The append meets the full disk: Ignore; then room is made and the run
  // goes on saving.
  Script.Script().Type("I");
  EXPECT_EQ(RunMain("USE FULL/KT INDEX FULL/KT\nAPPEND BLANK\nN = RECCOUNT()\nERASE FULL/FILLER.TXT\nAPPEND BLANK\n"
                    "REPLACE KEYNAME WITH \"AFTER\"\nAPPEND BLANK\nREPLACE KEYNAME WITH \"LAST\"\nSEEK \"AFTER\"\n"
                    "R = STR(N, 1) + STR(RECCOUNT(), 1) + IIF(FOUND(), TRIM(KEYNAME), \"none\")\n"),
            "13AFTER");
  EXPECT_EQ(Error, "");
  // The index reopens without a rebuild and walks every record in order.
  EXPECT_EQ(RunMain("CLEAR\nUSE FULL/KT INDEX FULL/KT\nR = \"\"\nDO WHILE .NOT. EOF()\nR = R + TRIM(KEYNAME) + \" \"\n"
                    "SKIP\nENDDO\n"),
            "AFTER FIRST LAST ");
  EXPECT_EQ(Script.Script().RowText(1).find("rebuilt"), std::string::npos) << Script.Script().RowText(1);
}
