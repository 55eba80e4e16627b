// The add program: paints the data-entry screen, reads the first ten fields
// of a new record, asks whether it is correct and whether to save it, appends
// it and offers another. One statement per generated line.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"
#include "emitters/work_file_names.h"

namespace emitters {

// Two loops nest here: RUNIT repeats the entry until the user calls the record correct, and MAIN
// goes on to the next record. ANSWER serves all three questions, so it is put back to "Y" after
// the first and the second, to offer Y as the default each time.
void WriteAddProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  const std::string& Prefix = Inputs.SystemPrefix;
  const std::string& Database = Inputs.DatabaseName;

  Program.Header();
  Program.Line("*  THIS PRG FILE ADDS RECORDS TO " + Database + ".DBF");
  Program.Line("*  THIS PROGRAM IS CALLED FROM " + Prefix + "MENU.PRG");
  Program.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Program.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Program.Line(R"(CLEAR)");
  // AUTOMEM gives each field a memory variable. The entry works on these, and the file stays
  // unchanged until APPEND AUTOMEM.
  Program.Line("USE " + Database + " INDEX " + Database + " AUTOMEM");
  Program.Line(R"(STORE "Y" TO ANSWER)");
  Program.Line(R"(STORE .T. TO MAIN)");
  Program.Line(R"(STORE .T. TO RUNIT)");
  Program.CopyBackgroundLines();
  Program.Line(R"(DO WHILE MAIN)");
  Program.Line(R"(DO WHILE RUNIT)");
  Program.CopyFieldLines(Pos1WorkFile);
  Program.Line(R"(     READ)");
  Program.Line(R"(WSET WINDOW ISITOK TO 21,30,23,50 DOUBLE)");
  Program.Line(R"(WSELECT 1)");
  Program.Line(R"(WUSE ISITOK)");
  // No blank between the question and GET; dBASE takes it.
  Program.Line(R"(@ 1,2 SAY "CORRECT? (Y/N) "GET ANSWER PICTURE "Y")");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 1)");
  Program.Line(R"(IF UPPER (ANSWER) = "Y")");
  Program.Line(R"(STORE .F. TO RUNIT)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(STORE "Y" TO ANSWER)");
  Program.Line(R"(ENDDO)");
  Program.Line(R"(WSET WINDOW ADDRECORD TO 21,28,23,52 DOUBLE)");
  Program.Line(R"(WSELECT 2)");
  Program.Line(R"(WUSE ADDRECORD)");
  Program.Line(R"(@ 1,2 SAY "SAVE THIS RECORD? "GET ANSWER PICTURE "Y")");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 2)");
  // Any answer but Y leaves the whole program, without the question about another record. Nothing
  // of this round has been appended yet, so there is nothing to undo.
  Program.Line(R"(IF UPPER (ANSWER) <> "Y")");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(RETURN)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(STORE "Y" TO ANSWER)");
  Program.Line(R"(@ 24,1 CLEAR TO 24,78)");
  Program.Line(R"(APPEND AUTOMEM)");
  Program.Line(R"(WSET WINDOW ADDANOTHER TO 21,28,23,52 DOUBLE)");
  Program.Line(R"(WSELECT 3)");
  Program.Line(R"(WUSE ADDANOTHER)");
  Program.Line(R"(@ 1,2 SAY "ADD ANOTHER RECORD"GET ANSWER PICTURE "Y")");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 3)");
  Program.Line(R"(IF UPPER (ANSWER) = "N")");
  Program.Line(R"(STORE .F. TO MAIN)");
  Program.Line(R"(ENDIF)");
  // The stored values must not carry over into the next record. RUNIT is still false from the
  // CORRECT? answer; without the line that sets it again, the next pass of MAIN would skip the
  // entry and go straight to the save question.
  Program.Line(R"(CLEAR AUTOMEM)");
  Program.Line(R"(STORE .T. TO RUNIT)");
  Program.Line(R"(ENDDO)");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(RETURN)");
}

}  // namespace emitters
