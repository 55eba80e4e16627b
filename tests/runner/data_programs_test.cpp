// The data commands through the programs GENFORM writes for the sample
// (tests/emitters/cases/clients), run as they are on the script backend
// against tables made by the library: the menu's index, the edit and delete
// programs' SEEK of the trimmed value with SKIP to the last record and back,
// DELETE then PACK, and the view program's pages of LIST NEXT 20.
#include <gtest/gtest.h>


#include "platform/pc.h"
#include "platform/scan_codes.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/sample_programs.h"

namespace {

using data_fixture::C;
using values::Value;
namespace keys = platform::keys;

// The sample's table: one character field per slot of CLIENTS.ASC.
std::vector<tables::FieldDefinition> ClientFields() {
  std::vector<tables::FieldDefinition> Fields;
  const std::pair<const char*, int> Slots[] = {{"FIRSTNAME", 15}, {"LASTNAME", 20}, {"COMPANY", 30}, {"STREET1", 25},
                                               {"STREET2", 25},   {"CITY", 25},     {"STATE", 2},    {"ZIPCODE", 10},
                                               {"HOME", 12},      {"WORK", 12}};
  for (const auto& [Name, Width] : Slots) Fields.push_back({Name, tables::FieldType::Character, Width, 0});
  return Fields;
}

std::vector<Value> Client(const std::string& First, const std::string& Last, const std::string& Company = "") {
  return {C(First), C(Last), C(Company), C(""), C(""), C(""), C(""), C(""), C(""), C("")};
}

std::string Padded(std::string Text, size_t Width) {
  Text.resize(Width, ' ');
  return Text;
}

class GeneratedPrograms : public data_fixture::DataTest {
 protected:
  platform::ScriptBackend& Keys = Script.Script();
  // The screen, rows and columns from 0 as the programs count them.
  std::string At(int Row, int Column, int Length) const { return Keys.Text(Row + 1, Column + 1, Length); }
  std::string Row(int Row) const { return Keys.RowText(Row + 1); }

  GeneratedPrograms() {
    for (const char* Name : {"CLIEMENU.PRG", "CLIEADD.PRG", "CLIEEDIT.PRG", "CLIEDELT.PRG", "CLIEVIEW.PRG"})
      Dir.WriteFile(Name, testing_support::SampleProgram(Name));
  }
  // Runs the program until it returns (true) or waits for a key the script
  // does not hold (false).
  bool RunProgram(const std::string& Name) {
    Run = std::make_unique<runner::Session>();
    try {
      runner::Executor(*Run).RunProgram(Name);
    } catch (const platform::ScriptExhausted&) {
      return false;
    } catch (const runner::RunEnded& End) {
      ADD_FAILURE() << End.Message;
    }
    return true;
  }
  // The records in the order of the index file, checked against the table.
  std::vector<std::string> LastNamesInIndexOrder(const std::string& IndexName) {
    auto T = tables::Table::Open("CLIENTS.DBF");
    const tables::IndexHeader Header = tables::ReadIndexHeader(IndexName);
    EXPECT_EQ(Header.Definition.Expression, "LASTNAME");
    tables::KeyDefinition Definition = Header.Definition;
    const auto Key = [&T](const tables::Record& R, std::uint32_t) {
      return tables::IndexKey::Character(T->FieldValue(R, 1).Text);
    };
    tables::Index& Ix = *T->OpenIndex(IndexName, Definition, Key).Opened;
    EXPECT_EQ(Ix.Verify([&T](std::uint32_t N) { return T->ReadRecord(N); }, T->RecordCount()), "");
    std::vector<std::string> Names;
    for (auto E = Ix.First(); E; E = Ix.Next(*E)) {
      std::string Name = T->FieldValue(T->ReadRecord(E->RecordNumber), 1).Text;
      Names.push_back(Name.substr(0, Name.find_last_not_of(' ') + 1));
    }
    return Names;
  }
};

TEST_F(GeneratedPrograms, MenuBuildsTheMissingIndexOnItsKey) {
  data_fixture::MakeTable("CLIENTS.DBF", ClientFields(),
                          {Client("JOHN", "SMITH"), Client("MARY", "ADAMS"), Client("BOB", "SMITHERS")});
  Keys.Type("Q");
  EXPECT_TRUE(RunProgram("CLIEMENU"));
  ASSERT_TRUE(Dir.Exists("CLIENTS.NDX"));
  EXPECT_EQ(LastNamesInIndexOrder("CLIENTS.NDX"), (std::vector<std::string>{"ADAMS", "SMITH", "SMITHERS"}));
  // An index that exists is left as it is.
  const std::string Before = Dir.ReadFile("CLIENTS.NDX");
  Keys.Type("Q");
  EXPECT_TRUE(RunProgram("CLIEMENU"));
  EXPECT_EQ(Dir.ReadFile("CLIENTS.NDX"), Before);
}

// SEEK TRIM(SEEKINFO) finds SMITH; N twice walks past the last record, and
// SKIP -1 brings back SMITHERS, whose edit REPLACE AUTOMEM saves.
TEST_F(GeneratedPrograms, EditSeeksWalksToLastRecordAndSaves) {
  data_fixture::MakeTable(
      "CLIENTS.DBF", ClientFields(),
      {Client("JOHN", "SMITH"), Client("MARY", "ADAMS"), Client("BOB", "SMITHERS"), Client("CAROL", "BROWN")});
  RunMain("USE CLIENTS\nINDEX ON LASTNAME TO CLIENTS\nCLOSE DATA\n");
  Keys.Type("SMI").Type(keys::Enter).Type("N").Type("N");
  EXPECT_FALSE(RunProgram("CLIEEDIT"));
  EXPECT_EQ(At(0, 2, 77), Padded(std::string(27, ' ') + "THIS IS THE LAST RECORD", 77));
  EXPECT_EQ(At(4, 14, 15), Padded("BOB", 15));
  EXPECT_EQ(At(4, 42, 20), Padded("SMITHERS", 20));

  Keys.Type("SMI").Type(keys::Enter).Type("N").Type("N").Type(" ").Type("ROBERT").Press(keys::PageDown).Type("N");
  EXPECT_TRUE(RunProgram("CLIEEDIT"));
  auto T = tables::Table::Open("CLIENTS.DBF");
  EXPECT_EQ(T->FieldValue(T->ReadRecord(3), 0).Text, Padded("ROBERT", 15));
  EXPECT_EQ(T->FieldValue(T->ReadRecord(3), 1).Text, Padded("SMITHERS", 20));
  EXPECT_EQ(T->FieldValue(T->ReadRecord(1), 0).Text, Padded("JOHN", 15));
  T->Close();
  EXPECT_EQ(LastNamesInIndexOrder("CLIENTS.NDX"), (std::vector<std::string>{"ADAMS", "BROWN", "SMITH", "SMITHERS"}));
}

// An edit of the key field moves the record in the index.
TEST_F(GeneratedPrograms, AnEditedKeyMovesInTheIndex) {
  data_fixture::MakeTable("CLIENTS.DBF", ClientFields(), {Client("JOHN", "SMITH"), Client("MARY", "ADAMS")});
  RunMain("USE CLIENTS\nINDEX ON LASTNAME TO CLIENTS\nCLOSE DATA\n");
  Keys.Type("ADA")
      .Type(keys::Enter)
      .Type("Y")
      .Type(keys::Enter)
      .Type(keys::CtrlY)
      .Type("ZORN")
      .Press(keys::PageDown)
      .Type("N");
  EXPECT_TRUE(RunProgram("CLIEEDIT"));
  EXPECT_EQ(LastNamesInIndexOrder("CLIENTS.NDX"), (std::vector<std::string>{"SMITH", "ZORN"}));
}

TEST_F(GeneratedPrograms, TheDeleteProgramDeletesThenPacks) {
  data_fixture::MakeTable(
      "CLIENTS.DBF", ClientFields(),
      {Client("JOHN", "SMITH"), Client("MARY", "ADAMS"), Client("CAROL", "BROWN"), Client("BOB", "SMITHERS")});
  RunMain("USE CLIENTS\nINDEX ON LASTNAME TO CLIENTS\nCLOSE DATA\n");
  // BROWN is the one; then another: SMITH is not, SMITHERS is.
  Keys.Type("BRO").Type(keys::Enter).Type("Y").Type("Y").Type("Y");
  Keys.Type("SMITH").Type(keys::Enter).Type("N").Type("Y").Type("Y").Type("N");
  EXPECT_TRUE(RunProgram("CLIEDELT"));
  auto T = tables::Table::Open("CLIENTS.DBF");
  ASSERT_EQ(T->RecordCount(), 2u);
  EXPECT_FALSE(T->ReadRecord(1).Deleted());
  T->Close();
  EXPECT_EQ(LastNamesInIndexOrder("CLIENTS.NDX"), (std::vector<std::string>{"ADAMS", "SMITH"}));
}

// 25 clients in scrambled record order: L01..L25 by name, CO25..CO01 by company.
class ViewProgram : public GeneratedPrograms {
 protected:
  ViewProgram() {
    std::vector<std::vector<Value>> Rows;
    for (int I = 0; I < 25; ++I) {
      const int N = (I * 7) % 25 + 1;
      const std::string Two = (N < 10 ? "0" : "") + std::to_string(N);
      const std::string Other = (26 - N < 10 ? "0" : "") + std::to_string(26 - N);
      Rows.push_back(Client("F" + Two, "L" + Two, "CO" + Other));
    }
    data_fixture::MakeTable("CLIENTS.DBF", ClientFields(), Rows);
    RunMain("USE CLIENTS\nINDEX ON LASTNAME TO CLIENTS\nCLOSE DATA\n");
    // As the menu runs it: headings off.
    Dir.WriteFile("VIEW.PRG", "SET HEADINGS OFF\r\nDO CLIEVIEW\r\n");
  }
  // LIST OFF NEXT 20 FIRSTNAME,LASTNAME,COMPANY: the fields joined by one blank.
  static std::string Line(int N) {
    const std::string Two = (N < 10 ? "0" : "") + std::to_string(N);
    const std::string Other = (26 - N < 10 ? "0" : "") + std::to_string(26 - N);
    return Padded(Padded("F" + Two, 15) + " " + Padded("L" + Two, 20) + " " + Padded("CO" + Other, 30), 80);
  }
};

// A page of twenty; the next page starts with the page's last record again.
TEST_F(ViewProgram, ListsPagesOfTwentyInIndexOrder) {
  Keys.Type("N").Type("N").Type("Y");
  EXPECT_FALSE(RunProgram("VIEW"));
  for (int N = 1; N <= 20; ++N) EXPECT_EQ(Row(N), Line(N)) << N;
  EXPECT_EQ(At(24, 1, 24), "VIEW MORE RECORDS (Y/N) ");

  Keys.Type("N").Type("N").Type("Y").Type("Y");
  EXPECT_FALSE(RunProgram("VIEW"));
  for (int N = 20; N <= 25; ++N) EXPECT_EQ(Row(N - 19), Line(N)) << N;
  EXPECT_EQ(At(23, 1, 25), "THERE ARE NO MORE RECORDS");

  Keys.Type("N").Type("N").Type("Y").Type("Y").Type(" ");
  EXPECT_TRUE(RunProgram("VIEW"));
}

TEST_F(ViewProgram, ListsUnderTheFilterTyped) {
  Keys.Type("N").Type("Y").Type("LASTNAME >= \"L15\"").Type(keys::Enter).Type("Y");
  EXPECT_FALSE(RunProgram("VIEW"));
  for (int N = 15; N <= 25; ++N) EXPECT_EQ(Row(N - 14), Line(N)) << N;
  EXPECT_EQ(Row(12).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(At(23, 1, 25), "THERE ARE NO MORE RECORDS");
}

// A new index on the company reverses the order; the temporary index is
// erased at the end.
TEST_F(ViewProgram, ListsInTheOrderOfANewIndexAndErasesIt) {
  Keys.Type("Y").Type("COMPANY").Type(keys::Enter).Type("N").Type("Y").Type("Y").Type(" ");
  EXPECT_TRUE(RunProgram("VIEW"));
  for (int N = 6; N >= 1; --N) EXPECT_EQ(Row(7 - N), Line(N)) << N;
  EXPECT_FALSE(Dir.Exists("TEMPIND.NDX"));
  EXPECT_TRUE(Dir.Exists("CLIENTS.NDX"));
}

}  // namespace
