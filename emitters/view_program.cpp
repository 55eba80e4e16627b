// The view routine: the selection dialog, then the records listed twenty at a
// time with the fields of FieldList, and the clean-up on both ways out.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"
#include "emitters/selection_dialog.h"

namespace emitters {

void WriteViewProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  Program.Header();
  Program.Line("*  THIS PROGRAM IS CALLED FROM " + Inputs.SystemPrefix + "MENU.PRG");
  Program.Line("*  THIS PRG FILE IS THE VIEW ROUTINE FOR " + Inputs.DatabaseName + ".DBF");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(STORE 0 TO SPACELEFT)");
  Program.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Program.Line(R"(@ 2,2 SAY CENTER("V I E W   R E C O R D S",77))");
  // The dialog's line that clears the "CREATING INDEX" notice, as this program writes it.
  WriteSelectionDialog(Program, Inputs.DatabaseName, R"(@ 3,1 CLEAR TO 3,63)");
  Program.Line(R"(WSET WINDOW INPUTOK TO 15,9,17,72 DOUBLE)");
  Program.Line(R"(WSELECT 3)");
  Program.Line(R"(WUSE INPUTOK TITLE " VERIFY INFORMATION " LEFT)");
  Program.Line(R"(STORE "Y" TO INPUTOK)");
  Program.Line(R"~(@ 1,13 SAY "IS THIS INFORMATION CORRECT? (Y/N)";)~");
  Program.Line(R"(GET INPUTOK PICTURE "Y" VALID(INPUTOK $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(IF INPUTOK = "Y")");
  Program.Line(R"(STORE .F. TO GETINFO)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(WCLOSE 3)");
  Program.Line(R"(WCLOSE 2)");
  Program.Line(R"(WCLOSE 1)");
  Program.Line(R"(ENDDO)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(GO TOP)");
  Program.Line(R"(STORE "Y" TO MORELIST)");
  Program.Line(R"(DO WHILE .NOT. EOF())");
  Program.Line("LIST OFF NEXT 20 " + Inputs.FieldList);
  Program.Line(R"(IF EOF())");
  Program.Line(R"(@ 23,1 SAY "THERE ARE NO MORE RECORDS      ")");
  Program.Line(R"(WAIT)");
  // The listing ran out: index off first, then the filter.
  Program.Line(R"(SET INDEX TO)");
  Program.Line(R"(SET FILTER TO)");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(IF FILE("TEMPIND.NDX"))");
  Program.Line(R"(ERASE TEMPIND.NDX &&ERASE TEMPORARY INDEX)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(RETURN)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(@ 24,1 say "VIEW MORE RECORDS (Y/N) "GET MORELIST PICTURE "Y";)");
  Program.Line(R"(VALID(MORELIST $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(IF MORELIST = "N")");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(EXIT)");
  Program.Line(R"(ELSE)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(ENDDO)");
  // The user stopped the listing: filter off first, then the index.
  Program.Line(R"(SET FILTER TO)");
  Program.Line(R"(SET INDEX TO)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(IF FILE("TEMPIND.NDX"))");
  Program.Line(R"(ERASE TEMPIND.NDX &&ERASE TEMPORARY INDEX)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(RETURN)");
}

}  // namespace emitters
