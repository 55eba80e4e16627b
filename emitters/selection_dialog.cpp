/*
 * Emits the opening of a listing program: USE the database, then a loop that asks for a temporary
 * index in window 1 and a filter in window 2. The text stops inside the DO WHILE GETINFO loop with
 * both windows open. The caller's lines must therefore close the windows, clear GETINFO once the
 * answers are accepted, and write the ENDDO.
 */
#include "emitters/selection_dialog.h"

namespace emitters {

void WriteSelectionDialog(ProgramWriter& Program, const std::string& DatabaseName, const std::string& ClearLine) {
  // The database is opened without its index: the user may pick another one.
  Program.Line("USE " + DatabaseName);
  Program.Line(R"(STORE .T. TO GETINFO)");
  // Stored ahead of the loop, so a second pass offers the earlier entries again.
  Program.Line(R"(STORE SPACE(22) TO FILTEREXP)");
  Program.Line(R"(STORE SPACE(22) TO NEWINDEX)");
  Program.Line(R"(DO WHILE GETINFO)");
  Program.Line(R"(WSET WINDOW indexwind TO 5,1,8,64 DOUBLE)");
  Program.Line(R"(WSELECT 1)");
  Program.Line(R"(WUSE indexwind TITLE " INDEX INFORMATION " LEFT)");
  Program.Line(R"(STORE "Y" TO indexchang)");
  Program.Line(R"~(@ 0,0 say "Would you like to view the file with a different index? (Y/N)";)~");
  Program.Line(R"(GET indexchang PICTURE "Y"VALID(indexchang $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(IF indexchang = "Y")");
  Program.Line(R"(@ 1,1 SAY CENTER("ENTER A VALID INDEX EXPRESSION",63))");
  Program.Line(R"(@ 2,20 GET NEWINDEX)");
  Program.Line(R"(READ)");
  // The & puts the typed expression itself into LEN: 1000 records with a 20-character key need
  // 48000 bytes. An answer of N skips this line, so the caller has to store a first value in
  // SPACELEFT for the later test.
  Program.Line(R"(STORE INT((RECCOUNT() * LEN(&NEWINDEX) * 2.4)) TO SPACELEFT)");
  Program.Line(R"(IF DISKSPACE() < SPACELEFT)");
  Program.Line(R"(@ 2,2 SAY CENTER("SORRY... NO ROOM FOR ANOTHER INDEX FILE ON THIS DISK.",63))");
  Program.Line(R"(ELSE)");
  Program.Line(R"(@ 3,1 SAY CENTER("CREATING INDEX... PLEASE WAIT",64))");
  Program.Line(R"(INDEX ON &NEWINDEX TO TEMPIND.NDX)");
  Program.Line(R"(SET INDEX TO TEMPIND.NDX)");
  Program.Line(ClearLine);
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDIF)");
  // No new index, or no room for it: the system's own index, named like the database.
  Program.Line(R"(IF indexchang = "N" .OR. DISKSPACE() < SPACELEFT)");
  Program.Line("SET INDEX TO " + DatabaseName);
  Program.Line(R"(ENDIF)");
  Program.Line(R"(WSET WINDOW SETFILTER TO 10,5,13,68 DOUBLE)");
  Program.Line(R"(WSELECT 2)");
  Program.Line(R"(WUSE SETFILTER TITLE " FILTER INFORMATION " LEFT)");
  Program.Line(R"(STORE "Y" TO SETFILTER)");
  Program.Line(R"~(@ 0,0 SAY "WOULD YOU LIKE TO SET A FILTER? (Y/N)";)~");
  Program.Line(R"(GET SETFILTER PICTURE "Y" VALID(SETFILTER $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(IF SETFILTER = "Y")");
  Program.Line(R"(@ 1,1 SAY CENTER("ENTER A VALID FILTER EXPRESSION",63))");
  Program.Line(R"(@ 2,20 GET FILTEREXP)");
  Program.Line(R"(READ)");
  // Left blank, this becomes a bare SET FILTER TO, which removes a filter from an earlier pass.
  Program.Line(R"(SET FILTER TO &FILTEREXP)");
  Program.Line(R"(ENDIF)");
}

}  // namespace emitters
