// The add program: paints the data-entry screen, reads the first ten fields
// of a new record, asks whether it is correct and whether to save it, appends
// it and offers another. One statement per generated line.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"

namespace emitters {

void WriteAddProgram(EmissionInputs& Inputs) {
  const std::string& Prefix = Inputs.SystemPrefix;
  const std::string& Database = Inputs.DatabaseName;

  ProgramWriter Out(Inputs, "ADD.PRG", 7);
  Out.Header();
  Out.Line("*  THIS PRG FILE ADDS RECORDS TO " + Database + ".DBF");
  Out.Line("*  THIS PROGRAM IS CALLED FROM " + Prefix + "MENU.PRG");
  Out.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Out.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Out.Line(R"(CLEAR)");
  Out.Line("USE " + Database + " INDEX " + Database + " AUTOMEM");
  Out.Line(R"(STORE "Y" TO ANSWER)");
  Out.Line(R"(STORE .T. TO MAIN)");
  Out.Line(R"(STORE .T. TO RUNIT)");
  Out.CopyBackgroundLines();
  Out.Line(R"(DO WHILE MAIN)");
  Out.Line(R"(DO WHILE RUNIT)");
  Out.CopyFieldLines("POS1.DAT", Inputs.FieldCount);
  Out.Line(R"(     READ)");
  Out.Line(R"(WSET WINDOW ISITOK TO 21,30,23,50 DOUBLE)");
  Out.Line(R"(WSELECT 1)");
  Out.Line(R"(WUSE ISITOK)");
  // No blank between the question and GET: the generated program has always
  // read so, and dBASE takes it.
  Out.Line(R"(@ 1,2 SAY "CORRECT? (Y/N) "GET ANSWER PICTURE "Y")");
  Out.Line(R"(READ)");
  Out.Line(R"(WCLOSE 1)");
  Out.Line(R"(IF UPPER (ANSWER) = "Y")");
  Out.Line(R"(STORE .F. TO RUNIT)");
  Out.Line(R"(ENDIF)");
  Out.Line(R"(STORE "Y" TO ANSWER)");
  Out.Line(R"(ENDDO)");
  Out.Line(R"(WSET WINDOW ADDRECORD TO 21,28,23,52 DOUBLE)");
  Out.Line(R"(WSELECT 2)");
  Out.Line(R"(WUSE ADDRECORD)");
  Out.Line(R"(@ 1,2 SAY "SAVE THIS RECORD? "GET ANSWER PICTURE "Y")");
  Out.Line(R"(READ)");
  Out.Line(R"(WCLOSE 2)");
  Out.Line(R"(IF UPPER (ANSWER) <> "Y")");
  Out.Line(R"(CLOSE DATA)");
  Out.Line(R"(CLEAR)");
  Out.Line(R"(RETURN)");
  Out.Line(R"(ENDIF)");
  Out.Line(R"(STORE "Y" TO ANSWER)");
  Out.Line(R"(@ 24,1 CLEAR TO 24,78)");
  Out.Line(R"(APPEND AUTOMEM)");
  Out.Line(R"(WSET WINDOW ADDANOTHER TO 21,28,23,52 DOUBLE)");
  Out.Line(R"(WSELECT 3)");
  Out.Line(R"(WUSE ADDANOTHER)");
  Out.Line(R"(@ 1,2 SAY "ADD ANOTHER RECORD"GET ANSWER PICTURE "Y")");
  Out.Line(R"(READ)");
  Out.Line(R"(WCLOSE 3)");
  Out.Line(R"(IF UPPER (ANSWER) = "N")");
  Out.Line(R"(STORE .F. TO MAIN)");
  Out.Line(R"(ENDIF)");
  Out.Line(R"(CLEAR AUTOMEM)");
  Out.Line(R"(STORE .T. TO RUNIT)");
  Out.Line(R"(ENDDO)");
  Out.Line(R"(CLOSE DATA)");
  Out.Line(R"(RETURN)");
  Out.Close();
}

}  // namespace emitters
