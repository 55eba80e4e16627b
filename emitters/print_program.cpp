// The print routine: the selection dialog, the labels-or-report question and
// its confirmation, then the label form or the report form sent to the
// printer, and the same clean-up as the view routine.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"
#include "emitters/selection_dialog.h"

namespace emitters {

// The dialog, the print type and the confirmation form one loop, which GETINFO keeps going until
// the user accepts. Printing and clean-up come after it, so they run once with the accepted
// choices.
void WritePrintProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  Program.Header();
  Program.Line("*  THIS PROGRAM IS CALLED FROM " + Inputs.SystemPrefix + "MENU.PRG");
  Program.Line("*  THIS PRG FILE IS THE PRINT ROUTINE FOR " + Inputs.DatabaseName + ".DBF");
  Program.Line(R"(STORE 0 TO SPACELEFT)");
  // The form names keep their extensions; the printing lines use them by macro.
  Program.Line("REPORTNAME = " + DoubleQuote + Inputs.ReportFormName + DoubleQuote);
  Program.Line("LABELNAME  = " + DoubleQuote + Inputs.LabelFormName + DoubleQuote);
  Program.Line(R"(CLEAR)");
  Program.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Program.Line(R"(@ 2,2 SAY CENTER("P R I N T   R E C O R D S",77))");
  // Here the line that clears the "CREATING INDEX" notice has no blank after the at sign.
  WriteSelectionDialog(Program, Inputs.DatabaseName, R"(@3,1 CLEAR TO 3,63)");
  Program.Line(R"(WSET WINDOW PRINTTYPE TO 15,9,17,72 DOUBLE)");
  Program.Line(R"(WSELECT 3)");
  Program.Line(R"(WUSE PRINTTYPE TITLE " PRINTING INFORMATION " LEFT)");
  Program.Line(R"(STORE "R" TO PRINTTYPE)");
  // The ~ delimiter lets the text hold (L/R) followed directly by a quote. The semicolon joins
  // this line and the GET line into one dBASE statement.
  Program.Line(R"~(@ 0,1 SAY "DO YOU WANT TO PRINT LABELS OR A REPORT (L/R)";)~");
  Program.Line(R"(GET PRINTTYPE PICTURE "!" VALID(PRINTTYPE $ "LR"))");
  Program.Line(R"(READ)");
  Program.Line(R"(IF PRINTTYPE = "L")");
  Program.Line(R"(@ 1,1 SAY CENTER("YOU HAVE ELECTED TO PRINT LABELS.",63))");
  Program.Line(R"(ELSE)");
  Program.Line(R"(@ 1,1 SAY CENTER("YOU HAVE ELECTED TO PRINT A REPORT.",63))");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(WSET WINDOW INPUTOK TO 19,13,21,76 DOUBLE)");
  Program.Line(R"(WSELECT 4)");
  Program.Line(R"(WUSE INPUTOK TITLE " VERIFY INFORMATION " LEFT)");
  Program.Line(R"(STORE "Y" TO INPUTOK)");
  Program.Line(R"~(@ 1,13 SAY "IS THIS INFORMATION CORRECT? (Y/N)";)~");
  Program.Line(R"(GET INPUTOK PICTURE "Y" VALID(INPUTOK $ "YN"))");
  Program.Line(R"(READ)");
  // N leaves GETINFO as it is, so the whole dialog comes round again, not just the last question.
  Program.Line(R"(IF INPUTOK = "Y")");
  Program.Line(R"(STORE .F. TO GETINFO)");
  Program.Line(R"(ENDIF)");
  // Closed on either answer, so that a repeated pass can open them afresh. Windows 1 and 2 are not
  // opened in this function; they are left open by the selection dialog.
  Program.Line(R"(WCLOSE 4)");
  Program.Line(R"(WCLOSE 3)");
  Program.Line(R"(WCLOSE 2)");
  Program.Line(R"(WCLOSE 1)");
  // Ends the loop that the lines of WriteSelectionDialog open. A change to the loop there has to
  // keep this line matched.
  Program.Line(R"(ENDDO)");
  // Setting a filter does not move the record pointer by itself. GO TOP puts it on the first
  // record that passes, in the order of the current index.
  Program.Line(R"(GO TOP)");
  Program.Line(R"(IF PRINTTYPE = "L")");
  // Keeps the printed output from also running over the screen. The @ SAY messages still appear,
  // as CONSOLE does not affect them. Both branches must turn it on again before they end.
  Program.Line(R"(SET CONSOLE OFF)");
  Program.Line(R"(WSET WINDOW OKTOPRINT TO 11,9,13,70 DOUBLE)");
  Program.Line(R"(WSELECT 5)");
  Program.Line(R"(WUSE OKTOPRINT TITLE " PRINT LABELS " CENTER)");
  Program.Line(R"(@ 1,1 SAY CENTER("TURN THE PRINTER ON... PRESS ANY KEY WHEN PRINTER IS READY",61))");
  Program.Line(R"(WAIT)");
  Program.Line(R"(WSET SIZE TO 11,19,13,60)");
  Program.Line(R"(@ 1,1 SAY CENTER("PRINTING...",40))");
  // The command expects a bare file name, which the macro supplies: with CUST.LBL in LABELNAME the
  // line runs as LABEL FORM CUST.LBL TO PRINT.
  Program.Line(R"(LABEL FORM &LABELNAME TO PRINT)");
  Program.Line(R"(WCLOSE 5)");
  Program.Line(R"(SET CONSOLE ON)");
  Program.Line(R"(ELSE)");
  Program.Line(R"(SET CONSOLE OFF)");
  Program.Line(R"(WSET WINDOW OKTOPRINT TO 11,9,13,70 DOUBLE)");
  Program.Line(R"(WSELECT 5)");
  Program.Line(R"(WUSE OKTOPRINT TITLE " PRINT A REPORT " CENTER)");
  Program.Line(R"(@ 1,1 SAY CENTER("TURN THE PRINTER ON... PRESS ANY KEY WHEN PRINTER IS READY",61))");
  Program.Line(R"(WAIT )");
  Program.Line(R"(WSET SIZE TO 11,19,13,60)");
  Program.Line(R"(@ 1,1 SAY CENTER("PRINTING...",40))");
  Program.Line(R"(REPORT FORM &REPORTNAME TO PRINT)");
  Program.Line(R"(WCLOSE 5)");
  Program.Line(R"(SET CONSOLE ON)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(SET FILTER TO)");
  // The index has to be released before the ERASE below, because dBASE does not erase an open
  // file.
  Program.Line(R"(SET INDEX TO)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(CLOSE DATA)");
  // The temporary index need not exist on every run, so its presence is tested before ERASE. In
  // that line, the text after the two ampersands is a dBASE remark.
  Program.Line(R"(IF FILE("TEMPIND.NDX"))");
  Program.Line(R"(ERASE TEMPIND.NDX &&ERASE TEMPORARY INDEX)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(RETURN)");
}

}  // namespace emitters
