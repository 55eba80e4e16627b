// The delete routine: search by the index key, browse from the record found
// until the user takes one, mark it for deletion on Y, ask for another, and
// pack the file at the end when anything was marked.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"
#include "emitters/search_lines.h"
#include "emitters/work_file_names.h"

namespace emitters {

// MAINLOOP handles one record per pass. Inside it, SECOND repeats the search and THIRDONE the
// browsing. The window numbers used here start at 3, and each window is closed before the next
// question opens its own.
void WriteDeleteProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  const std::string& Database = Inputs.DatabaseName;

  Program.Header();
  Program.Line("*  THIS PROGRAM IS CALLED FROM " + Inputs.SystemPrefix + "MENU.PRG");
  Program.Line("*  THIS PRG FILE IS THE DELETE ROUTINE FOR " + Database + ".DBF");
  Program.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Program.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Program.Line(R"(CLEAR)");
  // Set once, before MAINLOOP, so that a mark made in any round is still known when the loop has
  // ended.
  Program.Line(R"(STORE .F. TO PACKIT)");
  Program.Line("USE " + Database + " INDEX " + Database);
  // The raw string ends after the opening dBASE quote and DoubleQuote closes it: the key LASTNAME
  // gives INDEXKEY = "LASTNAME".
  Program.Line(R"(INDEXKEY = ")" + Inputs.IndexKey + DoubleQuote);
  // The macro puts the key expression itself inside LEN, so the database must already be open. A
  // key on a 20-character field gives 20, and SEEKINFO becomes 20 blanks.
  Program.Line(R"(INDEXLN = LEN(&INDEXKEY))");
  Program.Line(R"(STORE SPACE(INDEXLN) TO SEEKINFO)");
  Program.Line(R"(STORE .T. TO MAINLOOP)");
  Program.Line(R"(DO WHILE MAINLOOP)");
  Program.Line(R"(STORE .T. TO SECOND)");
  Program.Line(R"(DO WHILE SECOND)");
  Program.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Program.Line(R"(@ 2,1 SAY CENTER("D E L E T E   A   R E C O R D",77))");
  // These lines must also clear SECOND, since no other line of the loop does and it would never
  // end.
  WriteSeekLines(Program, Inputs);
  Program.Line(R"(ENDDO)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(STORE .T. TO THIRDONE)");
  // MAINLOOP was true at the top of this pass, so it is false here only when the search lines
  // cleared it. The record part is then skipped and the outer loop ends.
  Program.Line(R"(IF MAINLOOP)");
  Program.Line(R"(CLEAR)");
  Program.CopyBackgroundLines();
  Program.Line(R"(DO WHILE THIRDONE .AND. .NOT. EOF())");
  // The record is shown from its fields directly: no AUTOMEM here.
  Program.CopyFieldLines(Says2WorkFile);
  WriteRecordChoiceLines(Program);
  Program.Line(R"(IF EOF())");
  // Browsing past the end leaves no current record. Stepping back makes the last one current, so
  // that DELETE has a record to act on.
  Program.Line(R"(SKIP -1)");
  Program.Line(R"(@ 0,2 SAY CENTER("THIS IS THE LAST RECORD",77))");
  Program.Line(R"(@ 23,1 SAY "")");
  Program.Line(R"(WAIT)");
  Program.Line(R"(@ 0,1 CLEAR TO 0,79)");
  Program.Line(R"(@ 24,0 CLEAR TO 24,79)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(WSET WINDOW DELETEIT TO 21,24,23,55 DOUBLE)");
  Program.Line(R"(WSELECT 3)");
  Program.Line(R"(WUSE DELETEIT)");
  Program.Line(R"(STORE "N" TO DELETEIT)");
  // The ~ delimiter is needed because the text itself contains a parenthesis followed by a quote,
  // which would end a plain raw string. The semicolon continues the statement on the next
  // generated line, so the two must stay together.
  Program.Line(R"~(@ 1,2 SAY " DELETE THIS RECORD? (Y/N)" GET DELETEIT PICTURE "Y";)~");
  Program.Line(R"(VALID(DELETEIT $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 3)");
  Program.Line(R"(IF DELETEIT = "Y")");
  Program.Line(R"(DELETE)");
  Program.Line(R"(STORE .T. TO PACKIT)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(STORE "Y" TO MOREEDITS)");
  Program.Line(R"(WSET WINDOW EDITMORE TO 10,23,12,57 DOUBLE)");
  Program.Line(R"(WSELECT 4)");
  Program.Line(R"(WUSE EDITMORE)");
  Program.Line(R"(@ 1,2 SAY "Delete another record? (Y/N) " GET MOREEDITS PICTURE "Y";)");
  Program.Line(R"(VALID(MOREEDITS $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 4)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(STORE SPACE(INDEXLN) TO SEEKINFO)");
  Program.Line(R"(IF MOREEDITS = "N")");
  Program.Line(R"(STORE .F. TO MAINLOOP)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDDO)");
  // DELETE only marks a record; PACK removes the marked ones. It stands after the loop so that the
  // file is rewritten once, however many records were marked.
  Program.Line(R"(IF PACKIT)");
  Program.Line(R"(WSET WINDOW PACKIT TO 9,21,13,59 DOUBLE)");
  Program.Line(R"(WSELECT 5)");
  Program.Line(R"(WUSE PACKIT)");
  Program.Line(R"(@ 1,2 SAY "REMOVING DELETED RECORDS FROM FILE")");
  Program.Line(R"(@ 2,0 SAY CENTER("PLEASE WAIT.....",38))");
  Program.Line(R"(PACK)");
  Program.Line(R"(ENDIF)");
  // Closed also when no record was marked and the window never opened.
  Program.Line(R"(WCLOSE 5)");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(RETURN)");
}

}  // namespace emitters
