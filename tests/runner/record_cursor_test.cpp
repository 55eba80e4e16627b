// One table of scopes run through every command that walks records: LIST,
// DISPLAY, COUNT, LOCATE, REPLACE, REPORT FORM and LABEL FORM must take the
// same records (in the same order where they show it) and leave the pointer
// in the same place, under the filter, SET DELETED, an index, from any start,
// on an empty table and past the end.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "tests/runner/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

using data_fixture::DataTest;

struct ScopeCase {
  const char* Name;
  const char* Setup;  // run after USE PEOPLE
  const char* Scope;  // ALL, REST, NEXT n, RECORD n or nothing
  const char* For;    // the condition, or nothing
  const char* While;
  // The records taken in walk order, '|', then where the pointer stands
  // afterwards (T.PRG's trace); "!" and a part of the message when the
  // command is an error.
  const char* Taken;
  // The same for DISPLAY and REPLACE, whose default is the current record,
  // where it differs from the others' (every record).
  const char* TakenFromCurrent = nullptr;
};

void PrintTo(const ScopeCase& Case, std::ostream* Out) { *Out << Case.Name; }

// PEOPLE's records: 1 SMITH 10 T, 2 ADAMS 20 F, 3 JONES 5 T, 4 BROWN 30 T,
// 5 SMITHERS 15 F, 6 adams 25 T (AMOUNT and ACTIVE).
const ScopeCase Cases[] = {
    {"NoScope", "GO 3", "", "", "", "1 2 3 4 5 6 |7E ", "3 |3 "},
    {"AllFromTheTop", "GO 3", "ALL", "", "", "1 2 3 4 5 6 |7E "},
    {"RestFromCurrent", "GO 3", "REST", "", "", "3 4 5 6 |7E "},
    {"NextStopsOnItsLast", "GO 3", "NEXT 2", "", "", "3 4 |4 "},
    {"NextZeroTakesNone", "GO 3", "NEXT 0", "", "", "|3 "},
    {"NextDropsItsFraction", "GO 3", "NEXT 2.9", "", "", "3 4 |4 "},
    {"NextRunsPastTheEnd", "GO 5", "NEXT 9", "", "", "5 6 |7E "},
    {"NextNeedsANumber", "", "NEXT \"2\"", "", "", "!Data type mismatch: NEXT needs a number"},
    {"RecordAlone", "GO 2", "RECORD 4", "", "", "4 |4 "},
    {"RecordThatForRejects", "", "RECORD 2", "ACTIVE", "", "|2 "},
    {"RecordThatWhileRejects", "", "RECORD 2", "", "ACTIVE", "|2 "},
    {"RecordOutOfRange", "", "RECORD 7", "", "", "!Record is out of range: 7"},
    {"RecordNeedsANumber", "", "RECORD .T.", "", "", "!Data type mismatch: RECORD needs a number"},
    // FOR alone takes every record, WHILE alone the rest (from the top where
    // the default is every record).
    {"ForAlone", "GO 4", "", "ACTIVE", "", "1 3 4 6 |7E "},
    {"WhileAlone", "GO 2", "", "", "AMOUNT > 12", "|1 ", "2 |3 "},
    {"RestWhile", "GO 2", "REST", "", "AMOUNT > 12", "2 |3 "},
    {"NextCountsForsRejects", "", "NEXT 4", "ACTIVE", "", "1 3 4 |4 "},
    {"NextForTheLastOfThree", "GO 3", "NEXT 3", ".NOT. ACTIVE", "", "5 |5 "},
    {"NextEndsOnAReject", "GO 3", "NEXT 2", ".NOT. ACTIVE", "", "|4 "},
    {"WhileStopsBeforeFor", "", "ALL", "AMOUNT > 5", "ACTIVE", "1 |2 "},
    // The filter: NEXT counts what it lets through; a walk that starts on a
    // record it rejects starts at the next one; RECORD n goes to one.
    {"FilterNext", "SET FILTER TO AMOUNT > 12\nGO TOP", "NEXT 2", "", "", "2 4 |4 "},
    {"FilterRestFromARejected", "SET FILTER TO AMOUNT > 12\nGO 1", "REST", "", "", "2 4 5 6 |7E "},
    {"FilterNextFromARejected", "SET FILTER TO AMOUNT > 12\nGO 1", "NEXT 1", "", "", "2 |2 "},
    {"FilterRecordRejected", "SET FILTER TO AMOUNT > 12", "RECORD 1", "", "", "1 |1 "},
    {"FilterAndFor", "SET FILTER TO AMOUNT > 12", "ALL", "ACTIVE", "", "4 6 |7E "},
    {"FilterRejectingAll", "SET FILTER TO AMOUNT > 99", "ALL", "", "", "|7EB "},
    // SET DELETED ON passes over deleted records as the filter's rejects.
    {"DeletedAll", "GO 2\nDELETE\nSET DELETED ON", "ALL", "", "", "1 3 4 5 6 |7E "},
    {"DeletedRestFromADeleted", "GO 2\nDELETE\nSET DELETED ON\nGO 2", "REST", "", "", "3 4 5 6 |7E "},
    {"DeletedNext", "GO 2\nDELETE\nSET DELETED ON\nGO 1", "NEXT 2", "", "", "1 3 |3 "},
    {"DeletedRecord", "GO 2\nDELETE\nSET DELETED ON", "RECORD 2", "", "", "2 |2 "},
    {"DeletedOffTakesThem", "GO 2\nDELETE\nSET DELETED OFF", "ALL", "", "", "1 2 3 4 5 6 |7E "},
    {"DeletedAndFilter", "GO 3\nDELETE\nSET DELETED ON\nSET FILTER TO ACTIVE", "ALL", "", "", "1 4 6 |7E "},
    // The master order.
    {"IndexNext", "INDEX ON AMOUNT TO BYAMOUNT\nGO TOP", "NEXT 3", "", "", "3 1 5 |5 "},
    {"IndexRestFromTheLast", "INDEX ON AMOUNT TO BYAMOUNT\nGO 4", "REST", "", "", "4 |7E "},
    {"IndexWhile", "INDEX ON AMOUNT TO BYAMOUNT\nGO TOP", "REST", "", "AMOUNT < 20", "3 1 5 |2 "},
    // Past the end and on an empty table.
    {"PastTheEndRest", "GO BOTTOM\nSKIP", "REST", "", "", "|7E "},
    {"PastTheEndNext", "GO BOTTOM\nSKIP", "NEXT 2", "", "", "|7E "},
    {"PastTheEndAll", "GO BOTTOM\nSKIP", "ALL", "", "", "1 2 3 4 5 6 |7E "},
    {"EmptyAll", "USE EMPTY", "ALL", "", "", "|1EB "},
    {"EmptyRest", "USE EMPTY", "REST", "", "", "|1EB "},
    {"EmptyNext", "USE EMPTY", "NEXT 3", "", "", "|1EB "},
    {"EmptyFor", "USE EMPTY", "", "ACTIVE", "", "|1EB "},
    {"EmptyRecord", "USE EMPTY", "RECORD 1", "", "", "!Record is out of range: 1"},
};

std::string Clauses(const ScopeCase& Case, const std::string& For) {
  std::string Text = Case.Scope;
  if (!For.empty()) Text += " FOR " + For;
  if (*Case.While) Text += std::string(" WHILE ") + Case.While;
  return Text;
}

// The numbers standing alone on the lines of printed text, each with a blank
// after it, in the order printed.
std::string NumbersPrinted(const std::string& Printed) {
  std::istringstream Lines(Printed);
  std::string Numbers;
  for (std::string Line; std::getline(Lines, Line);) {
    const size_t First = Line.find_first_not_of(" \f");
    if (First == std::string::npos) continue;
    const std::string Word = Line.substr(First, Line.find_last_not_of(' ') + 1 - First);
    if (Word.find_first_not_of("0123456789") == std::string::npos) Numbers += Word + " ";
  }
  return Numbers;
}

// The records part of a result in ascending order, for the commands that
// do not show the walk's order.
std::string InNumberOrder(const std::string& Result) {
  if (Result.empty() || Result[0] == '!') return Result;
  const size_t Bar = Result.find('|');
  std::istringstream Words(Result.substr(0, Bar));
  std::vector<int> Numbers;
  for (int N; Words >> N;) Numbers.push_back(N);
  std::sort(Numbers.begin(), Numbers.end());
  std::string Sorted;
  for (int N : Numbers) Sorted += std::to_string(N) + " ";
  return Sorted + Result.substr(Bar);
}

class Scopes : public DataTest, public ::testing::WithParamInterface<ScopeCase> {
 protected:
  Scopes() {
    data_fixture::MakeTable("PEOPLE.DBF", data_fixture::PeopleFields(), data_fixture::People());
    data_fixture::MakeTable("EMPTY.DBF", data_fixture::PeopleFields(), {});
    forms::ReportForm Report;
    Report.Columns = {{"LTRIM(STR(RECNO()))", "REC", 4, 0, false}};
    Report.LeftMargin = 0;
    Dir.WriteFile("RECNOS.FRM", forms::EncodeReportForm(Report));
    forms::LabelForm Labels;
    Labels.Height = 1;
    Labels.Width = 4;
    Labels.LinesBetween = 0;
    Labels.Lines = {"LTRIM(STR(RECNO()))"};
    Dir.WriteFile("RECNOS.LBL", forms::EncodeLabelForm(Labels));
  }

  // Runs the lines after USE PEOPLE and the case's set-up; gives R, or "!"
  // and the message of the error that ended the run.
  std::string Run(const std::string& Lines) {
    Script.Script().Type("C");
    const std::string R = RunMain("USE PEOPLE\n" + std::string(GetParam().Setup) + "\n" + Lines);
    return Error.empty() ? R : "!" + Error;
  }
  // The records a printing command sent to PRINT.TXT, then its trace.
  std::string RunPrinting(const std::string& Command) {
    Dir.WriteFile("PRINT.TXT", "");
    const std::string Trace = Run(Command + "\nDO T");
    if (Trace[0] == '!') return Trace;
    return NumbersPrinted(Dir.ReadFile("PRINT.TXT")) + "|" + Trace;
  }
};

// An error's expected part is found in the message.
void ExpectTaken(const std::string& Got, const std::string& Expected) {
  if (!Expected.empty() && Expected[0] == '!')
    EXPECT_NE(Got.find(Expected.substr(1)), std::string::npos) << Got;
  else
    EXPECT_EQ(Got, Expected);
}

TEST_P(Scopes, AllTakeTheSameRecords) {
  const ScopeCase& Case = GetParam();
  const std::string Taken = Case.Taken;
  const std::string FromCurrent = Case.TakenFromCurrent ? Case.TakenFromCurrent : Case.Taken;
  const std::string Walk = Clauses(Case, Case.For);
  const bool NoScopeNorCondition = !*Case.Scope && !*Case.For && !*Case.While;

  SCOPED_TRACE(Walk);
  {
    SCOPED_TRACE("LIST");
    ExpectTaken(RunPrinting("LIST OFF LTRIM(STR(RECNO())) " + Walk + " TO PRINT"), Taken);
  }
  {
    SCOPED_TRACE("DISPLAY");
    ExpectTaken(RunPrinting("DISPLAY OFF LTRIM(STR(RECNO())) " + Walk + " TO PRINT"), FromCurrent);
  }
  {
    SCOPED_TRACE("REPORT FORM");
    ExpectTaken(RunPrinting("REPORT FORM RECNOS " + Walk + " PLAIN TO PRINT"), Taken);
    SCOPED_TRACE("LABEL FORM");
    ExpectTaken(RunPrinting("LABEL FORM RECNOS " + Walk + " TO PRINT"), Taken);
  }
  {
    // Each record in turn, the FOR narrowed to it, says whether COUNT takes
    // it; then the count and the pointer of the case's own COUNT.
    SCOPED_TRACE("COUNT");
    const std::string One = *Case.For ? "(" + std::string(Case.For) + ") .AND. RECNO() = K" : "RECNO() = K";
    const std::string Counted =
        Run("K = 1\nDO WHILE K <= 6\nUSE PEOPLE\n" + std::string(Case.Setup) + "\nCOUNT " + Clauses(Case, One) +
            " TO N\nIF N = 1\nR = R + LTRIM(STR(K)) + \" \"\nENDIF\nK = K + 1\nENDDO\nR = R + \"|\"\nUSE PEOPLE\n" +
            Case.Setup + "\nCOUNT " + Walk + " TO N\nDO T\nR = R + LTRIM(STR(N))");
    const std::string Expected = InNumberOrder(Taken);
    if (Expected[0] == '!') {
      ExpectTaken(Counted, Expected);
    } else {
      const size_t Records =
          static_cast<size_t>(std::count(Expected.begin(), Expected.begin() + Expected.find('|'), ' '));
      ExpectTaken(Counted, Expected + std::to_string(Records));
    }
  }
  {
    SCOPED_TRACE("LOCATE");
    const std::string Found =
        Run("LOCATE " + Walk + "\nIF FOUND()\nR = LTRIM(STR(RECNO())) + \" |\"\nELSE\nR = \"|\"\nDO T\nENDIF");
    // The first record taken, or where the walk left the pointer.
    ExpectTaken(Found, Taken[0] == '!' || Taken[0] == '|' ? Taken : Taken.substr(0, Taken.find(' ')) + " |");
  }
  if (!NoScopeNorCondition) {
    // Without a scope or a condition REPLACE changes the current record and
    // walks nothing.
    SCOPED_TRACE("REPLACE");
    const std::string Replaced =
        Run("REPLACE FIRSTNAME WITH \"*\" " + Walk +
            "\nDO T\nP = R\nR = \"\"\nI = 1\nDO WHILE I <= RECCOUNT()\nGO I\nIF FIRSTNAME = \"*\"\n"
            "R = R + LTRIM(STR(I)) + \" \"\nENDIF\nI = I + 1\nENDDO\nR = R + \"|\" + P");
    ExpectTaken(Replaced, InNumberOrder(FromCurrent));
  }
}

INSTANTIATE_TEST_SUITE_P(, Scopes, ::testing::ValuesIn(Cases), testing_support::NameOfCase());

}  // namespace
