// What the data command tests share: a scratch folder with tables made by
// the library, a fresh session per program, and the run of MAIN.PRG with
// its result in the public variable R or the message of its run-time error.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/value_text.h"
#include "platform/script_backend.h"
#include "runner/executor.h"
#include "runner/session.h"
#include "tables/field_values.h"
#include "tables/table.h"
#include "tests/support/script_session.h"
#include "values/calendar.h"
#include "values/value.h"

namespace data_fixture {

using values::Value;

inline Value C(const std::string& Text) { return Value::Character(Text); }
inline Value N(double Number) { return Value::Numeric(Number); }
inline Value D(int Year, int Month, int Day) { return Value::Date(values::JulianDay(Year, Month, Day)); }
inline Value L(bool B) { return Value::Boolean(B); }

// Creates the table with these fields and records (values in field order).
inline void MakeTable(const std::string& FileName, const std::vector<tables::FieldDefinition>& Fields,
                      const std::vector<std::vector<Value>>& Rows) {
  auto T = tables::Table::Create(FileName, Fields);
  for (const auto& Row : Rows) {
    tables::Record R = T->BlankRecord();
    for (size_t I = 0; I < Row.size(); ++I) T->SetFieldValue(R, static_cast<int>(I), Row[I]);
    T->AppendRecord(R);
  }
  T->Close();
}

// LASTNAME C20, FIRSTNAME C15, AMOUNT N9.2, JOINED D, ACTIVE L: six people
// whose record order, name order, amount order and date order all differ.
inline std::vector<tables::FieldDefinition> PeopleFields() {
  using tables::FieldType;
  return {{"LASTNAME", FieldType::Character, 20, 0},
          {"FIRSTNAME", FieldType::Character, 15, 0},
          {"AMOUNT", FieldType::Numeric, 9, 2},
          {"JOINED", FieldType::Date, 8, 0},
          {"ACTIVE", FieldType::Logical, 1, 0}};
}
inline std::vector<std::vector<Value>> People() {
  return {{C("SMITH"), C("JOHN"), N(10), D(1990, 1, 5), L(true)},
          {C("ADAMS"), C("MARY"), N(20), D(1985, 3, 1), L(false)},
          {C("JONES"), C("ALAN"), N(5), D(2001, 7, 4), L(true)},
          {C("BROWN"), C("CAROL"), N(30), D(1979, 11, 30), L(true)},
          {C("SMITHERS"), C("BOB"), N(15), D(1995, 6, 15), L(false)},
          {C("adams"), C("zed"), N(25), D(1988, 2, 29), L(true)}};
}

// T.PRG adds where the pointer is to R: RECNO(), then E for EOF(), B for
// BOF(), F for FOUND(), then a blank.
inline const char* TraceProgram =
    "R = R + LTRIM(STR(RECNO())) + IIF(EOF(), \"E\", \"\") + IIF(BOF(), \"B\", \"\") + IIF(FOUND(), \"F\", \"\") + "
    "\" \"\r\n";

class DataTest : public ::testing::Test {
 protected:
  testing_support::ScriptSession Script;
  testing_support::TempDir Dir;
  std::unique_ptr<runner::Session> Run = std::make_unique<runner::Session>();
  std::string Error;  // the message of the run-time error that cancelled the run

  DataTest() { Dir.WriteFile("T.PRG", TraceProgram); }

  // Runs MAIN.PRG (lines separated by \n) in a fresh session; gives R. A
  // run-time error that the script answers C leaves its line for standard
  // error in Error; a question the script has no key for leaves the screen's
  // last three rows there, where the error dialogue stands.
  std::string RunMain(const std::string& Source) {
    std::string Crlf;
    for (char Ch : Source) Crlf += Ch == '\n' ? std::string("\r\n") : std::string(1, Ch);
    Dir.WriteFile("MAIN.PRG", "PUBLIC R\r\nR = \"\"\r\n" + Crlf);
    Run = std::make_unique<runner::Session>();
    Error.clear();
    try {
      runner::Executor(*Run).RunProgram("MAIN");
    } catch (const runner::RunEnded& End) {
      Error = End.Message;
    } catch (const platform::ScriptExhausted&) {
      Error = "waiting for a key: " + Script.Script().RowText(23) + "|" + Script.Script().RowText(24) + "|" +
              Script.Script().RowText(25);
    }
    const Value* R = Run->Memory.Find("R");
    // The run is over: its table is given back, as genrun's end does.
    try {
      Run->Table.Close();
    } catch (const std::exception& Failure) {
      ADD_FAILURE() << Failure.what();
    }
    return R ? language::DisplayText(*R) : "(released)";
  }
  // The same, answering C to the error that the program should meet.
  std::string RunCancelled(const std::string& Source) {
    Script.Script().Type("C");
    return RunMain(Source);
  }

  std::unique_ptr<tables::Table> OpenTable(const std::string& Name) { return tables::Table::Open(Name); }
};

}  // namespace data_fixture
