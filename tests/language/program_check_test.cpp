// genrun --check on the programs of a generator run: the sample gives no
// line, a title holding a double quote and a field name holding a blank
// give exactly the lines they break.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "generator/batch_run.h"
#include "language/program_check.h"
#include "tests/support/script_session.h"

namespace {

// Runs language::CheckPrograms on programs in a temporary folder and compares both results: the
// number of lines listed and the report text. The programs come from a generator run on the
// sample's answers, from the emitters' golden folders or from short texts in the tests. The check
// is given one program and reaches the others through their DO lines, so the files must be written
// before the call. ReadSourceFile gives an empty string for a file that does not exist, which the
// golden test relies on.
std::string ReadSourceFile(const std::string& Name) {
  std::ifstream In(std::string(GENFORM_SOURCE_DIR) + "/" + Name, std::ios::binary);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return Bytes.str();
}

// Writes the six programs of the sample's answers, changed by Edits (each a
// line of the answers file and its replacement), and checks them.
std::string CheckGenerated(const std::vector<std::pair<std::string, std::string>>& Edits, int& Listed) {
  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  Dir.WriteFile("CLIENTS.ASC", ReadSourceFile("examples/CLIENTS.ASC"));
  std::string Answers = ReadSourceFile("examples/CLIENTS.toml");
  for (const auto& [Line, Replacement] : Edits) {
    // Only the first match is replaced, and each edit works on the text left by the edits before
    // it.
    const size_t At = Answers.find(Line);
    EXPECT_NE(At, std::string::npos) << Line;
    // A replace at npos would throw std::out_of_range; the failed expectation above only records
    // the line and lets the test go on.
    if (At != std::string::npos) Answers.replace(At, Line.size(), Replacement);
  }
  Dir.WriteFile("ANSWERS.toml", Answers);
  std::ostringstream Out, Err;
  EXPECT_EQ(generator::RunBatch("ANSWERS.toml", generator::RunSettings{}, Out, Err), 0) << Err.str();
  std::ostringstream Report;
  Listed = language::CheckPrograms("CLIEMENU.PRG", platform::TextEncoding::Auto, Report);
  return Report.str();
}

TEST(Check, TheSampleHasNoLineThatCannotRun) {
  // Starts at -1 so that the 0 expected below can only come from the check.
  int Listed = -1;
  EXPECT_EQ(CheckGenerated({}, Listed), "");
  EXPECT_EQ(Listed, 0);
}

TEST(Check, AQuoteInTheTitleAndABlankInAFieldNameAreListed) {
  int Listed = 0;
  // The escaped quotes reach the title as plain ones, so the string in CENTER( ends early and S
  // stands where a closing parenthesis is wanted. The blank ends the field's name after FIRST and
  // leaves NAME as a stray word.
  const std::string Report = CheckGenerated(
      {{"system_title = \"C L I E N T   N A M E S\"", "system_title = \"C L I E N T \\\"S\\\" N A M E S\""},
       {"name = \"FIRSTNAME\"", "name = \"FIRST NAME\""}},
      Listed);
  // The order is compared too: the menu comes first and CLIEDELT last, so it is not alphabetical.
  // Two lines break by the title and five by the field name, seven in all.
  EXPECT_EQ(Report,
            "CLIEMENU.PRG:19: ')' expected to close CENTER(, not S: @ 0,0 SAY CENTER(\"C L I E N T \"S\" N A M E "
            "S\",64)\n"
            "CLIEMENU.PRG:34: ')' expected to close CENTER(, not S: @ 2,2 SAY CENTER(\"C L I E N T \"S\" N A M E "
            "S\",77)\n"
            "CLIEADD.PRG:27: PICTURE, VALID, GET or end of line expected, not NAME: @  4, 14 GET M->FIRST NAME "
            "PICTURE \"!XXXXXXXXXXXXXX\"\n"
            "CLIEEDIT.PRG:61: PICTURE, VALID, GET or end of line expected, not NAME: @  4, 14 SAY M->FIRST NAME\n"
            "CLIEEDIT.PRG:94: PICTURE, VALID, GET or end of line expected, not NAME: @  4, 14 GET M->FIRST NAME "
            "PICTURE \"!XXXXXXXXXXXXXX\"\n"
            "CLIEVIEW.PRG:70: FOR, WHILE, NEXT, ALL or end of line expected, not NAME: LIST OFF NEXT 20 FIRST "
            "NAME,LASTNAME,COMPANY\n"
            "CLIEDELT.PRG:61: PICTURE, VALID, GET or end of line expected, not NAME: @  4, 14 SAY FIRST NAME\n");
  EXPECT_EQ(Listed, 7);
}

// Every golden program of the emitters' cases reads, and only the quote
// case's lines break.
TEST(Check, TheGoldenProgramsBreakOnlyWhereTheirStringsDo) {
  const std::pair<const char*, int> Cases[] = {{"clients", 0},   {"twelve", 0},     {"noslot", 0},
                                               {"lowercase", 0}, {"emptytitle", 0}, {"quote", 11}};
  for (const auto& [Case, Expected] : Cases) {
    SCOPED_TRACE(Case);
    testing_support::TempDir Dir;
    const std::string Folder = std::string("tests/emitters/cases/") + Case + "/expected/";
    std::string Menu;
    for (const char* Kind : {"MENU", "ADD", "EDIT", "DELT", "VIEW", "PRNT"}) {
      // The prefix is the first four letters of the case's screen file.
      for (const char* Prefix : {"CLIE", "STOC", "NOTE", "LOWC", "BLAN", "QUOT"}) {
        const std::string Name = std::string(Prefix) + Kind + ".PRG";
        const std::string Bytes = ReadSourceFile(Folder + Name);
        // The loops try 36 names for a case; one without a file reads as empty and is passed over.
        if (Bytes.empty()) continue;
        Dir.WriteFile(Name, Bytes);
        if (std::string(Kind) == "MENU") Menu = Name;
      }
    }
    ASSERT_FALSE(Menu.empty());
    std::ostringstream Report;
    EXPECT_EQ(language::CheckPrograms(Menu, platform::TextEncoding::Auto, Report), Expected) << Report.str();
  }
}

TEST(Check, AMissingProgramAndAnUnclosedBlockAreListed) {
  testing_support::TempDir Dir;
  Dir.WriteFile("MAIN.PRG", "DO SUB\r\nDO NOSUCH\r\nDO SUB\r\n");
  Dir.WriteFile("SUB.PRG", "DO WHILE .T.\r\nDO MAIN\r\n");
  std::ostringstream Report;
  EXPECT_EQ(language::CheckPrograms("MAIN.PRG", platform::TextEncoding::Auto, Report), 2);
  EXPECT_EQ(Report.str(),
            "MAIN.PRG:2: File does not exist: NOSUCH.PRG: DO NOSUCH\n"
            "SUB.PRG:1: ENDDO expected (to close DO WHILE at line 1): DO WHILE .T.\n");
}

TEST(Check, AQuoteInTheRemarkAfterAClosingWordIsNotListed) {
  testing_support::TempDir Dir;
  Dir.WriteFile("MAIN.PRG",
                "DO WHILE .F.\r\nENDDO (it's the main loop)\r\nIF .F.\r\nENDIF \"unclosed\r\n"
                "DO CASE\r\nCASE .F.\r\nENDCASE it's\r\n");
  std::ostringstream Report;
  EXPECT_EQ(language::CheckPrograms("MAIN.PRG", platform::TextEncoding::Auto, Report), 0);
  EXPECT_EQ(Report.str(), "");
}

TEST(Check, UnreadableProgramStopsTheCheckOrIsListedAtDo) {
  testing_support::TempDir Dir;
  // A folder of a program's name is found by the lookup but cannot be read.
  ASSERT_TRUE(std::filesystem::create_directory(Dir.Path() + "/FOLDER.PRG"));
  Dir.WriteFile("MAIN.PRG", "? 1\r\nDO FOLDER\r\n");
  std::ostringstream Report;
  // A start program that cannot be read throws and reports nothing; met at a DO, the same folder
  // becomes one listed line.
  EXPECT_THROW(language::CheckPrograms("FOLDER.PRG", platform::TextEncoding::Auto, Report), std::exception);
  EXPECT_EQ(Report.str(), "");
  EXPECT_EQ(language::CheckPrograms("MAIN.PRG", platform::TextEncoding::Auto, Report), 1);
  // Finding the prefix at position 0 means the report starts with it. The reason that follows is
  // not compared, only the command's text after it.
  EXPECT_EQ(Report.str().rfind("MAIN.PRG:2: FOLDER.PRG cannot be read: ", 0), 0u) << Report.str();
  EXPECT_NE(Report.str().find(": DO FOLDER\n"), std::string::npos) << Report.str();
}

}  // namespace
