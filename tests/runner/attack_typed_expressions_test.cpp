// What a careless or hostile user types into the view program's index and
// filter questions: wrong, of the wrong type, long, recursive through &,
// calling functions with absurd arguments. Every error is the dialogue
// (answered Ignore here, as many times as it comes), the program goes on,
// and the table and its index are left exactly as they were.
#include <gtest/gtest.h>

#include <string>

#include "platform/scan_codes.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/sample_programs.h"

namespace {

using data_fixture::C;
namespace keys = platform::keys;

struct TypedCase {
  const char* Name;
  const char* Index;   // typed into NEWINDEX; empty: no new index
  const char* Filter;  // typed into FILTEREXP; empty: no filter
};

const TypedCase Cases[] = {
    {"IndexUnfinished", "LASTNAME+", ""},
    {"IndexDivideByZero", "1/0", ""},
    {"IndexRecno", "RECNO()", ""},
    {"IndexLogical", ".T.", ""},
    {"IndexDate", "DATE()", ""},
    {"IndexMacroOfItself", "&NEWINDEX", ""},
    {"MacrosOfEachOther", "&FILTEREXP", "&NEWINDEX"},
    {"IndexUnknownName", "NOSUCH", ""},
    {"IndexHugeSpace", "SPACE(10^9)", ""},
    {"IndexHugeReplicate", "REPLICATE(\"x\",10^9)", ""},
    {"IndexNegativeSpace", "SPACE(-1)", ""},
    {"IndexKeyTooLong", "SPACE(300)", ""},
    {"IndexKeyVeryLong", "SPACE(60000)", ""},
    {"IndexNegativeSubstr", "SUBSTR(COMPANY,-5,9)", ""},
    {"IndexHugeStr", "STR(10^300,255)", ""},
    {"IndexChrPastByte", "CHR(300)", ""},
    {"IndexBadDate", "CTOD(\"99/99/99\")", ""},
    {"IndexSqrtNegative", "SQRT(-1)", ""},
    {"IndexModZero", "MOD(1,0)", ""},
    {"IndexUnclosedParens", "((((((((((1", ""},
    {"IndexUnclosedString", "\"unterminated", ""},
    {"FilterCharacter", "LASTNAME", "LASTNAME"},
    {"FilterNumeric", "LASTNAME", "1"},
    {"FilterDivideByZero", "", "1/0 = 1"},
    {"FilterSqrtNegative", "", "SQRT(-1) > 0"},
    {"FilterMacroOfItself", "", "&FILTEREXP"},
    {"FilterUnfinished", "", ".NOT."},
    {"FilterHugeSpace", "", "LASTNAME = SPACE(10^9)"},
    {"FilterLongString", "", "LEN(SPACE(60000)) > 0"},
    {"FilterFailsLater", "", "RECNO() = 1 .OR. 1/0=1"},
    {"FilterDollarAlone", "", "\"L15\" $"},
};

class TypedExpressions : public data_fixture::DataTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedExpressions, LeaveTableAlone) {
  std::vector<tables::FieldDefinition> Fields;
  for (const char* Name : {"FIRSTNAME", "LASTNAME", "COMPANY"})
    Fields.push_back({Name, tables::FieldType::Character, 20, 0});
  data_fixture::MakeTable("CLIENTS.DBF", Fields, {{C("ANN"), C("L02"), C("CO1")}, {C("BOB"), C("L01"), C("CO2")}});
  RunMain("USE CLIENTS\nINDEX ON LASTNAME TO CLIENTS\nCLOSE DATA\n");
  Dir.WriteFile("CLIEVIEW.PRG", testing_support::SampleProgram("CLIEVIEW.PRG"));
  const std::string TableBefore = Dir.ReadFile("CLIENTS.DBF");
  const std::string IndexBefore = Dir.ReadFile("CLIENTS.NDX");

  // A dialogue may stand at any of these points; an I where none stands is
  // refused by the Y/N questions and typed into nothing else.
  const std::string Ignores(6, 'I');
  platform::ScriptBackend& Keys = Script.Script();
  const TypedCase& Case = GetParam();
  if (*Case.Index)
    Keys.Type("Y").Type(keys::CtrlY).Type(Case.Index).Type(keys::Enter);
  else
    Keys.Type("N");
  Keys.Type(Ignores);
  if (*Case.Filter)
    Keys.Type("Y").Type(keys::CtrlY).Type(Case.Filter).Type(keys::Enter);
  else
    Keys.Type("N");
  Keys.Type(Ignores).Type("Y").Type(Ignores).Type("N").Type(Ignores);
  Dir.WriteFile("MAIN.PRG", "DO CLIEVIEW\r\n");
  Run = std::make_unique<runner::Session>();
  try {
    runner::Executor(*Run).RunProgram("MAIN");
  } catch (const platform::ScriptExhausted&) {
  } catch (const runner::RunEnded& End) {
    ADD_FAILURE() << "the run ended: " << End.Message;
  }
  Run->Table.Close();
  EXPECT_EQ(Dir.ReadFile("CLIENTS.DBF"), TableBefore);
  EXPECT_EQ(Dir.ReadFile("CLIENTS.NDX"), IndexBefore);
}

INSTANTIATE_TEST_SUITE_P(, TypedExpressions, ::testing::ValuesIn(Cases), testing_support::NameOfCase());

}  // namespace
