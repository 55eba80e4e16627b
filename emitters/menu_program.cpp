// The menu program: sets up the environment, shows the title window, builds
// the index when it is missing and runs the other five programs by letter.
// One statement per generated line, so the text reads like the program.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"

namespace emitters {

void WriteMenuProgram(EmissionInputs& Inputs) {
  const std::string& Prefix = Inputs.SystemPrefix;
  const std::string& Database = Inputs.DatabaseName;
  const std::string& Author = Inputs.AuthorName;
  const std::string& Title = Inputs.SystemTitle;

  ProgramWriter Out(Inputs, "MENU.PRG", 5);
  Out.Header();
  Out.Line("*  THIS PRG FILE IS THE MENU FOR " + Database + ".DBF");
  Out.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Out.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Out.Line("*  IF " + Database + ".NDX DOES NOT EXIST IT WILL BE CREATED");
  Out.Line(R"(*  SET UP ENVIRONMENT)");
  Out.Line(R"(SET TALK OFF)");
  Out.Line(R"(SET COLOR TO W/B,,B)");
  Out.Line(R"(SET HEADINGS OFF)");
  Out.Line(R"(SET SAFETY OFF)");
  Out.Line(R"(SET SCOREBOARD OFF)");
  Out.Line(R"(CLOSE DATA)");
  Out.Line(R"(CLEAR ALL)");
  Out.Line(R"(WSET WINDOW PROGRAMMER TO 8,8,12,72 DOUBLE)");
  Out.Line(R"(WSELECT 1)");
  Out.Line(R"(WUSE PROGRAMMER)");
  Out.Line(R"(@ 0,0 SAY CENTER(")" + Title + R"(",64))");
  Out.Line(R"(@ 2,0 SAY CENTER("SYSTEM CREATED BY " + ")" + Author + R"(",64))");
  Out.Line(R"(@ 4,0 SAY CENTER("COPYRIGHT " + LTRIM(STR(YEAR(DATE()))) + " " + ")" + Author + R"(",64))");
  Out.Line(R"(SLEEP 5)");
  Out.Line(R"(WCLOSE 1)");
  Out.Line(R"(IF .NOT. FILE(")" + Database + R"(.NDX"))");
  Out.Line("USE " + Database);
  // Lower-case "say", column "01" and CENTER without a width: the generated
  // program has always read so.
  Out.Line(R"(@ 12,01 say CENTER("Index File )" + Database + R"(.NDX not found .....I am Creating it..."))");
  Out.Line("INDEX ON  " + Inputs.IndexKey + " TO " + Database + ".NDX");
  Out.Line(R"(CLOSE DATA)");
  Out.Line(R"(ENDIF)");
  Out.Line(R"(STORE .F. TO LOOPIT)");
  Out.Line(R"(DO WHILE .NOT. LOOPIT)");
  Out.Line(R"(CLEAR)");
  Out.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Out.Line(R"(@ 2,2 SAY CENTER(")" + Title + R"(",77))");
  Out.Line(R"(@ 5,1 SAY CENTER("M E N U",77))");
  Out.Line(R"(@  7,2 SAY CENTER("Select one of the following:",77))");
  Out.Line(R"(@  9,2 SAY CENTER("A -  Add a new record          ",77))");
  Out.Line(R"(@ 10,2 SAY CENTER("B -  Edit existing records     ",77))");
  Out.Line(R"(@ 11,2 SAY CENTER("C -  View records on screen    ",77))");
  Out.Line(R"(@ 12,2 SAY CENTER("D -  Delete a record           ",77))");
  Out.Line(R"(@ 13,2 SAY CENTER("E -  Print report/labels       ",77))");
  Out.Line(R"(@ 18,2 SAY CENTER("Q -  Quit                      ",77))");
  Out.Line(R"(STORE " " TO CHOICE)");
  Out.Line(R"(CLEAR TYPEAHEAD)");
  Out.Line(R"(@ 20,31  SAY "Enter selection: ";)");
  Out.Line(R"(GET CHOICE PICTURE "!"VALID(CHOICE $ "ABCDEQ"))");
  Out.Line(R"(CLEAR TYPEAHEAD)");
  Out.Line(R"(READ)");
  Out.Line(R"(CLEAR TYPEAHEAD)");
  Out.Line(R"(DO CASE)");
  Out.Line(R"(CASE CHOICE = "A")");
  Out.Line("DO " + Prefix + "ADD.PRG");
  Out.Line(R"(CASE CHOICE = "B")");
  Out.Line("DO " + Prefix + "EDIT.PRG");
  Out.Line(R"(CASE CHOICE = "C")");
  Out.Line("DO " + Prefix + "VIEW.PRG");
  Out.Line(R"(CASE CHOICE = "D")");
  Out.Line("DO " + Prefix + "DELT.PRG");
  Out.Line(R"(CASE CHOICE = "E")");
  Out.Line("DO " + Prefix + "PRNT.PRG");
  Out.Line(R"(CASE CHOICE = "Q")");
  Out.Line(R"(STORE .T. TO LOOPIT)");
  Out.Line(R"(   ENDCASE)");
  Out.Line(R"(ENDDO)");
  Out.Line(R"(CLEAR)");
  Out.Line(R"(SET BELL ON)");
  Out.Line(R"(SET TALK ON)");
  Out.Line(R"(SET SAFETY ON)");
  Out.Line(R"(CLEAR ALL)");
  Out.Close();
}

}  // namespace emitters
