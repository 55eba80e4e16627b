// genform --create-files with typed fields: the order book's table has the
// types, widths and decimals its pictures and declarations give; a shape the
// table cannot have is one line and status 1 with the programs written and no
// table, and a type or decimals the file cannot mean is one problem line
// with nothing written at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "generator/answers_template.h"
#include "generator/batch_run.h"
#include "generator/genform.h"
#include "generator/system_files.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "tables/table.h"
#include "tests/generator/generator_test_support.h"
#include "tests/generator/golden_files.h"

namespace generator_test {
namespace {

using tables::FieldType;

// Batch hands this one moment to each run, so no run here takes its date from the clock.
const platform::TimeOfDay FixedDate{2009, 2, 13, 23, 31, 30};
// Ends in a slash: callers add the bare file name.
const std::string Fixtures = std::string(GENFORM_SOURCE_DIR) + "/tests/generator/typed/";

// Read anew at each call, so a case that changes the text never sees the changes of the case
// before.
std::string OrderAnswers() { return ReadSourceFile(Fixtures + "ORDERS.toml"); }

// The line of the file that holds Text (which must be there).
int LineHolding(const std::string& File, const std::string& Text) {
  // Only the first match counts, so Text should be one that stands nowhere earlier in the file.
  const size_t At = File.find(Text);
  if (At == std::string::npos) throw std::logic_error("no " + Text + " in the answers");
  return 1 + static_cast<int>(std::count(File.begin(), File.begin() + static_cast<long>(At), '\n'));
}

// A folder with the order book's screen file in it, a headless screen, and the two streams a batch
// run writes to. The answers are passed as text, so each test can change them before its run.
struct TypedTableTest : ::testing::Test {
  TypedTableTest() {
    platform::Install(Headless);
    Dir.WriteFile("ORDERS.ASC", ReadSourceFile(Fixtures + "ORDERS.ASC"));
  }
  // Nothing in the fixture clears Out and Err, yet the looped test compares the whole of both
  // after each run: it counts on a run starting with them empty.
  int Batch(const std::string& Answers) { return BatchCreateFiles(Answers, FixedDate, Out, Err); }
  // How many of the six programs are there.
  size_t ProgramsWritten() const {
    // ORDE, the first four letters of ORDERS, is the prefix of the programs' names.
    const std::vector<std::string> Suffixes = ProgramSuffixes();
    return static_cast<size_t>(std::count_if(
        Suffixes.begin(), Suffixes.end(), [this](const std::string& Suffix) { return Dir.Exists("ORDE" + Suffix); }));
  }
  // Files already there are left as they are and get no CREATED line, and old programs would be
  // counted as new ones, so this must come before each run in a loop. Files that are missing are
  // passed over, which lets it run before the first case too. ORDERS.ASC stays, since the next run
  // reads it.
  void RemoveWhatARunMade() {
    for (const std::string& Suffix : ProgramSuffixes()) std::remove(("ORDE" + Suffix).c_str());
    for (const char* Name : {"ORDERS.DBF", "ORDERS.FRM", "ORDERS.LBL"}) std::remove(Name);
  }

  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  platform::HeadlessBackend Headless;
  std::ostringstream Out, Err;
};

TEST_F(TypedTableTest, TheTableHasTheFieldsShapes) {
  ASSERT_EQ(Batch(OrderAnswers()), 0) << Err.str();
  EXPECT_EQ(Err.str(), "");
  struct Field {
    std::string Name;
    FieldType Type;
    int Length, Decimals;
  };
  // CODE is text although its picture is all digits: without a decimal point or a declaration,
  // 99999 gives a C field. PRICE has the picture 99999.99, 8 wide with 2 decimals. SENT is a date
  // by its declared type, and PAID is logical by its picture Y.
  const std::vector<Field> Expected = {{"CODE", FieldType::Character, 5, 0}, {"CUSTOMER", FieldType::Character, 20, 0},
                                       {"PRICE", FieldType::Numeric, 8, 2},  {"QUANTITY", FieldType::Numeric, 6, 0},
                                       {"WEIGHT", FieldType::Numeric, 7, 3}, {"DUE", FieldType::Date, 8, 0},
                                       {"SENT", FieldType::Date, 8, 0},      {"PAID", FieldType::Logical, 1, 0}};
  const std::unique_ptr<tables::Table> Table = tables::Table::Open("ORDERS.DBF");
  // Stops the test on a wrong count, as the loop indexes both lists with the same I.
  ASSERT_EQ(Table->Fields().size(), Expected.size());
  for (size_t I = 0; I < Expected.size(); ++I) {
    SCOPED_TRACE(Expected[I].Name);
    EXPECT_EQ(Table->Fields()[I].Name, Expected[I].Name);
    // The type's value is its letter in the file, so as a char a failure shows C, N, D or L.
    EXPECT_EQ(static_cast<char>(Table->Fields()[I].Type), static_cast<char>(Expected[I].Type));
    EXPECT_EQ(Table->Fields()[I].Length, Expected[I].Length);
    EXPECT_EQ(Table->Fields()[I].Decimals, Expected[I].Decimals);
  }
}

// One change to the order book's answers, From being replaced by To, and the one line it must lead
// to. From has to stand in ORDERS.toml as it is written here.
struct Refusal {
  std::string Why, From, To;
  std::string Line;  // what Err says after the program's name
  bool FileProblem;  // the answers file refused: nothing is written
};

TEST_F(TypedTableTest, WhatTheTableCannotHaveIsOneLine) {
  const std::string Table = "ORDERS.DBF not created: ";
  // The cases with false are read well but give a shape the table cannot have; those with true
  // fail while the answers are read. WEIGHT is 7 wide and takes at most 5 decimals, two less than
  // its width, so 6 are refused. The index key typed as due is told as DUE, since names are
  // upper-cased.
  const std::vector<Refusal> Cases = {
      {"N over letters", "picture = \"99999.99\"", "picture = \"!XXXXXXXXX\"\ntype = \"N\"",
       Table + "field 3, \"PRICE\", is declared N, but its picture \"!XXXXXXXXX\" holds letters, which a number "
               "cannot take",
       false},
      {"decimals too many", "decimals = 3", "decimals = 6",
       Table + "field 5, \"WEIGHT\", has decimals = 6, which does not fit an N field 7 wide (at most 5)", false},
      {"decimals on text", "picture = \"!XXXXXXXXXXXXXXXXXXX\"", "picture = \"!XXXXXXXXXXXXXXXXXXX\"\ndecimals = 2",
       Table + "field 2, \"CUSTOMER\", has decimals, which only an N field has", false},
      {"date in a narrow slot", "picture = \"99999\"", "picture = \"\"\ntype = \"D\"",
       Table + "field 1, \"CODE\", is declared D, but its slot is 5 wide and a date needs 8", false},
      {"logical over X", "picture = \"Y\"", "picture = \"X\"\ntype = \"L\"",
       Table + "field 8, \"PAID\", is declared L, but its picture \"X\" cannot edit a logical (a picture of Y or L "
               "does, or none)",
       false},
      {"numeric index key", "index_key = \"CODE\"", "index_key = \"PRICE\"",
       Table + "field 3, \"PRICE\", is the index key and an N field; the key must be a C field, since the edit and "
               "delete programs SEEK the text typed",
       false},
      {"date index key", "index_key = \"CODE\"", "index_key = \"due\"",
       Table + "field 6, \"DUE\", is the index key and a D field; the key must be a C field, since the edit and "
               "delete programs SEEK the text typed",
       false},
      {"logical index key", "index_key = \"CODE\"", "index_key = \"PAID\"",
       Table + "field 8, \"PAID\", is the index key and an L field; the key must be a C field, since the edit and "
               "delete programs SEEK the text typed",
       false},
      {"unknown type", "type = \"D\"", "type = \"X\"", "field 7 type must be \"C\", \"N\", \"L\" or \"D\"", true},
      {"type as a number", "type = \"D\"", "type = 4", "field 7 type must be \"C\", \"N\", \"L\" or \"D\"", true},
      {"type of two letters", "type = \"D\"", "type = \"DN\"", "field 7 type must be \"C\", \"N\", \"L\" or \"D\"",
       true},
      {"negative decimals", "decimals = 3", "decimals = -1", "field 5 decimals must be a whole number, 0 or more",
       true},
      {"decimals as text", "decimals = 3", "decimals = \"3\"", "field 5 decimals must be a whole number, 0 or more",
       true},
      {"decimals as a fraction", "decimals = 3", "decimals = 2.5", "field 5 decimals must be a whole number, 0 or more",
       true},
  };
  for (const Refusal& C : Cases) {
    SCOPED_TRACE(C.Why);
    RemoveWhatARunMade();
    const std::string Answers = Replaced(OrderAnswers(), C.From, C.To);
    EXPECT_EQ(Batch(Answers), 1);
    // A problem of the file is told with its line, looked up in the changed text by what was put
    // in. A refused table has no such place: its line names the field by number and name instead.
    const std::string Said =
        C.FileProblem ? "answers.toml:" + std::to_string(LineHolding(Answers, C.To)) + ": " + C.Line : C.Line;
    EXPECT_EQ(Err.str(), platform::MessageLine(platform::Cp437TextToUtf8(Said)) + "\n");
    EXPECT_FALSE(Dir.Exists("ORDERS.DBF"));
    if (C.FileProblem) {
      // Out is empty as well: the run stops before it tells of the first program.
      EXPECT_EQ(ProgramsWritten(), 0u);
      EXPECT_EQ(Out.str(), "");
    } else {
      EXPECT_EQ(ProgramsWritten(), ProgramSuffixes().size());
      EXPECT_EQ(Out.str(), CreatingLines("ORDE") + "CREATED ORDERS.FRM\nCREATED ORDERS.LBL\n");
    }
  }
}

// Declarations the table takes, the letter in either case.
TEST_F(TypedTableTest, ALowerCaseTypeIsTaken) {
  ASSERT_EQ(Batch(Replaced(OrderAnswers(), "type = \"D\"", "type = \"d\"")), 0) << Err.str();
  // Index 6 is SENT, the seventh field, whose type is declared. The opened table lives until the
  // end of the whole statement, so its fields can be read straight from it.
  EXPECT_EQ(tables::Table::Open("ORDERS.DBF")->Fields()[6].Type, FieldType::Date);
}

// The work screen asks no type: a typed run's table follows the pictures.
TEST_F(GeneratorTest, ATypedRunTypesByThePictures) {
  Dir.WriteFile("ORDERS.ASC", ReadSourceFile(Fixtures + "ORDERS.ASC"));
  StagedScript Typed;
  platform::Install(Typed);
  // The answers go in the order the work screen asks for them, with the fields' names and pictures
  // after them and a last Y to close the run.
  for (const char* Answer :
       {"Order Clerk", "ORDERS.ASC", "ORDERS", "ORDERS.FRM", "ORDERS.LBL", "CODE", "THE CODE", "O R D E R S", "Y"})
    Typed.Type(Answer).Press(platform::keys::Enter);
  // The pictures differ from those of the answers file, to show which widths follow the picture
  // and which follow the slot.
  const std::vector<FieldAnswer> Fields = {{"CODE", "99999"},   {"CUSTOMER", ""},      {"PRICE", "9,999.99"},
                                           {"QUANTITY", "999"}, {"WEIGHT", "@R 9.99"}, {"DUE", "@D"},
                                           {"SENT", ""},        {"PAID", "L"}};
  for (const FieldAnswer& F : Fields)
    Typed.Type(F.Name).Press(platform::keys::Enter).Type(F.Picture).Press(platform::keys::Enter);
  Typed.Type("Y").Press(platform::keys::Enter);
  generator::RunSettings Settings;
  Settings.Quick = true;
  Settings.CreateFiles = true;
  generator::SystemFilesReport Made;
  ASSERT_EQ(generator::RunGenform(Settings, &Made), 0);
  EXPECT_TRUE(Made.Problems.empty());
  std::string Shapes;
  const std::unique_ptr<tables::Table> Table = tables::Table::Open("ORDERS.DBF");
  for (const tables::FieldDescriptor& Field : Table->Fields())
    Shapes += Field.Name + " " + static_cast<char>(Field.Type) + std::to_string(Field.Length) + "," +
              std::to_string(Field.Decimals) + "; ";
  // A number takes its picture's width: 9,999.99 gives 8 with 2 decimals, and @R 9.99 gives 4 with
  // 2, the @R not counted, though the slot is 7 wide. Text takes the slot's width: QUANTITY is 6
  // wide under the picture 999. SENT has no picture and no way to declare a type here, so it is
  // text, not the date it is in the batch run.
  EXPECT_EQ(Shapes,
            "CODE C5,0; CUSTOMER C20,0; PRICE N8,2; QUANTITY C6,0; WEIGHT N4,2; DUE D8,0; SENT C8,0; PAID L1,0; ");
}

// The template names each field's type as a comment: the key left out is the rule.
TEST_F(TypedTableTest, TheTemplateWritesATypeLinePerField) {
  std::ostringstream Template;
  ASSERT_EQ(generator::PrintAnswersTemplate("ORDERS.ASC", {}, Template, Err), 0) << Err.str();
  const std::string Text = Template.str();
  size_t Lines = 0;
  // The search text spans both lines, so a type line counts only right below an empty picture.
  // Moving At one past each match keeps the loop from finding the same one again.
  for (size_t At = 0; (At = Text.find("picture = \"\"\n# type = \"C\"  # from the picture\n", At)) != std::string::npos;
       ++At)
    ++Lines;
  // One for each of the eight slots; with every picture still empty, the type shown is C
  // throughout.
  EXPECT_EQ(Lines, 8u) << Text;
}

}  // namespace
}  // namespace generator_test
