// The edit routine: search by the index key, browse from the record found
// until the user takes one, edit its fields, write them back, ask for another.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"
#include "emitters/search_lines.h"
#include "emitters/work_file_names.h"

namespace emitters {

// The record is edited in AUTOMEM variables, not in the file: STORE AUTOMEM loads them from the
// current record and REPLACE AUTOMEM writes them back. The record pointer must therefore stand on
// the same record at both steps.
void WriteEditProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  const std::string& Database = Inputs.DatabaseName;

  Program.Header();
  Program.Line("*  THIS PROGRAM IS CALLED FROM " + Inputs.SystemPrefix + "MENU.PRG");
  Program.Line("*  THIS PRG FILE IS THE EDIT ROUTINE FOR " + Database + ".DBF");
  Program.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Program.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Program.Line(R"(CLEAR)");
  Program.Line("USE " + Database + " INDEX " + Database);
  Program.Line(R"(INDEXKEY = ")" + Inputs.IndexKey + DoubleQuote);
  Program.Line(R"(INDEXLN = LEN(&INDEXKEY))");
  Program.Line(R"(STORE SPACE(INDEXLN) TO SEEKINFO)");
  Program.Line(R"(STORE .T. TO MAINLOOP)");
  Program.Line(R"(DO WHILE MAINLOOP)");
  // Only these two lines of the program are indented.
  Program.Line(R"( STORE .T. TO SECOND)");
  Program.Line(R"( DO WHILE SECOND)");
  Program.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Program.Line(R"(@ 2,1 SAY CENTER("E D I T   A   R E C O R D",77))");
  WriteSeekLines(Program, Inputs);
  // dBASE ignores what follows ENDDO on its line, so the words in parentheses act as a remark.
  Program.Line(R"(ENDDO (ENDS DO WHILE SECOND))");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(STORE .T. TO THIRDONE)");
  Program.Line(R"(IF MAINLOOP)");
  Program.Line(R"(CLEAR)");
  Program.CopyBackgroundLines();
  Program.Line(R"(DO WHILE THIRDONE .AND. .NOT. EOF())");
  // Stands inside the loop, before the fields are shown, so that each record browsed to refreshes
  // the variables.
  Program.Line(R"(STORE AUTOMEM)");
  Program.CopyFieldLines(SaysWorkFile);
  WriteRecordChoiceLines(Program);
  Program.Line(R"(IF EOF())");
  Program.Line(R"(SKIP -1)");
  // SKIP -1 has moved the pointer from the end of the file back to the last record. Loading again
  // keeps the variables in step with the record that REPLACE AUTOMEM will write to.
  Program.Line(R"(STORE AUTOMEM)");
  Program.Line(R"(@ 0,2 SAY CENTER("THIS IS THE LAST RECORD",77))");
  Program.Line(R"(@ 23,1 SAY "")");
  Program.Line(R"(WAIT)");
  Program.Line(R"(@ 0,1 CLEAR TO 0,79)");
  Program.Line(R"(@ 24,0 CLEAR TO 24,79)");
  Program.Line(R"(ENDIF)");
  // The browsing loop showed the fields from SaysWorkFile; these lines set up their entry, which
  // the single READ below then runs for all of them.
  Program.CopyFieldLines(Pos1WorkFile);
  Program.Line(R"(*  READ STATEMENT FOR GET'S )");
  Program.Line(R"(READ)");
  Program.Line(R"(REPLACE AUTOMEM)");
  Program.Line(R"(STORE "Y" TO MOREEDITS)");
  Program.Line(R"(WSET WINDOW EDITMORE TO 10,24,12,56 DOUBLE)");
  Program.Line(R"(WSELECT 3)");
  Program.Line(R"(WUSE EDITMORE)");
  Program.Line(R"(@ 1,2 SAY "Edit another record? (Y/N) " GET MOREEDITS PICTURE "Y";)");
  Program.Line(R"(VALID(MOREEDITS $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 3)");
  Program.Line(R"(CLEAR)");
  // Blanks of the key's length again, so that the next search does not start with the last value
  // looked for.
  Program.Line(R"(STORE SPACE(INDEXLN) TO SEEKINFO)");
  Program.Line(R"(IF MOREEDITS = "N")");
  Program.Line(R"(STORE .F. TO MAINLOOP)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDDO )");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(RETURN)");
}

}  // namespace emitters
