/*
 * Emits two fixed runs of dBASE source through ProgramWriter::Line, one call per output line.
 * Apart from the search prompt, the text is literal. Neither run is a whole program: both rely on
 * loops and variables that the caller's own lines set up around them.
 */
#include "emitters/search_lines.h"

namespace emitters {

// N at the retry question clears SECOND and MAINLOOP, Y changes neither, and a found key clears
// SECOND alone.
void WriteSeekLines(ProgramWriter& Program, const EmissionInputs& Inputs) {
  Program.Line(R"(@ 10,0 SAY CENTER(")" + Inputs.SearchPrompt + R"(",77))");
  Program.Line(R"(CLEAR TYPEAHEAD)");
  Program.Line(R"(@ 12,INT((77 - INDEXLN)/2) GET SEEKINFO)");
  Program.Line(R"(READ)");
  Program.Line(R"(@ 14,0 SAY CENTER("Searching ...",77))");
  Program.Line(R"(SEEK TRIM(SEEKINFO))");
  Program.Line(R"(IF .NOT. FOUND())");
  Program.Line(R"(@ 14,22 CLEAR TO 14,79)");
  Program.Line(R"(STORE " " TO TRYAGAIN)");
  Program.Line(R"(WSET WINDOW NOSUCH TO 10,21,12,58 DOUBLE)");
  Program.Line(R"(WSELECT 1)");
  Program.Line(R"(WUSE NOSUCH)");
  Program.Line(R"(STORE "Y" TO TRYAGAIN)");
  // The ~ delimiter is needed because (Y/N) followed by a quote would end a plain raw string.
  Program.Line(R"~(@ 1,2 SAY "No such record. Try again? (Y/N)" GET TRYAGAIN PICTURE "Y";)~");
  Program.Line(R"(VALID(TRYAGAIN $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 1)");
  Program.Line(R"(IF TRYAGAIN = "N")");
  Program.Line(R"(STORE .F. TO SECOND, MAINLOOP)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ELSE)");
  Program.Line(R"(STORE .F. TO SECOND)");
  Program.Line(R"(ENDIF)");
}

void WriteRecordChoiceLines(ProgramWriter& Program) {
  Program.Line(R"(STORE "Y" TO WANTIT)");
  Program.Line(R"(WSET WINDOW WANTIT TO 21,20,23,60 DOUBLE)");
  Program.Line(R"(WSELECT 2)");
  Program.Line(R"(WUSE WANTIT)");
  Program.Line(R"~(@ 1,2 SAY "IS THIS THE RECORD YOU WANT? (Y/N)" GET WANTIT PICTURE "Y";)~");
  Program.Line(R"(VALID(WANTIT $ "YN"))");
  Program.Line(R"(READ)");
  Program.Line(R"(WCLOSE 2)");
  Program.Line(R"(IF UPPER(WANTIT) = "N")");
  Program.Line(R"(SKIP)");
  Program.Line(R"(ELSE)");
  Program.Line(R"(STORE .F. TO THIRDONE)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(ENDDO)");
}

}  // namespace emitters
