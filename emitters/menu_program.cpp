// The menu program: sets up the environment, shows the title window, builds
// the index when it is missing and runs the other five programs by letter.
// One statement per generated line, so the text reads like the program.
#include "emitters/emitters.h"
#include "emitters/program_writer.h"

namespace emitters {

// The generated text falls into three parts: a setup that runs once, the LOOPIT loop that shows
// the menu until Q, and the lines that turn settings back on. The other programs open the database
// with its index, so the index has to be there before the loop starts.
void WriteMenuProgram(ProgramWriter& Program, const EmissionInputs& Inputs) {
  const std::string& Prefix = Inputs.SystemPrefix;
  const std::string& Database = Inputs.DatabaseName;
  const std::string& Author = Inputs.AuthorName;
  const std::string& Title = Inputs.SystemTitle;

  Program.Header();
  Program.Line("*  THIS PRG FILE IS THE MENU FOR " + Database + ".DBF");
  Program.Line("*  THE FILE " + Database + ".DBF IS INDEXED ON " + Inputs.IndexKey);
  Program.Line("*  THE INDEX FILE NAME IS " + Database + ".NDX");
  Program.Line("*  IF " + Database + ".NDX DOES NOT EXIST IT WILL BE CREATED");
  Program.Line(R"(*  SET UP ENVIRONMENT)");
  Program.Line(R"(SET TALK OFF)");
  Program.Line(R"(SET COLOR TO W/B,,B)");
  Program.Line(R"(SET HEADINGS OFF)");
  // With SAFETY off, dBASE overwrites files without asking first, so no such question breaks into
  // the screens.
  Program.Line(R"(SET SAFETY OFF)");
  Program.Line(R"(SET SCOREBOARD OFF)");
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(CLEAR ALL)");
  Program.Line(R"(WSET WINDOW PROGRAMMER TO 8,8,12,72 DOUBLE)");
  Program.Line(R"(WSELECT 1)");
  Program.Line(R"(WUSE PROGRAMMER)");
  // The raw strings carry the dBASE quotes around the title: STOCK gives CENTER("STOCK",64), and
  // an empty title gives CENTER("",64).
  Program.Line(R"(@ 0,0 SAY CENTER(")" + Title + R"(",64))");
  Program.Line(R"(@ 2,0 SAY CENTER("SYSTEM CREATED BY " + ")" + Author + R"(",64))");
  // The year is worked out when the menu runs, not when it is generated. STR pads the number with
  // blanks on the left, and LTRIM takes them off.
  Program.Line(R"(@ 4,0 SAY CENTER("COPYRIGHT " + LTRIM(STR(YEAR(DATE()))) + " " + ")" + Author + R"(",64))");
  Program.Line(R"(SLEEP 5)");
  Program.Line(R"(WCLOSE 1)");
  Program.Line(R"(IF .NOT. FILE(")" + Database + R"(.NDX"))");
  Program.Line("USE " + Database);
  // A lower-case "say", the column written "01" and CENTER with no width:
  // irregular, and part of the program's text byte for byte all the same.
  Program.Line(R"(@ 12,01 say CENTER("Index File )" + Database + R"(.NDX not found .....I am Creating it..."))");
  Program.Line("INDEX ON  " + Inputs.IndexKey + " TO " + Database + ".NDX");
  // The database was opened only to build the index. Closing it leaves the work area free for the
  // program chosen from the menu.
  Program.Line(R"(CLOSE DATA)");
  Program.Line(R"(ENDIF)");
  Program.Line(R"(STORE .F. TO LOOPIT)");
  // LOOPIT works the other way round from its name: the loop runs while it is false, and Q sets it
  // to true.
  Program.Line(R"(DO WHILE .NOT. LOOPIT)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(@ 1,0 TO 3,79 DOUBLE)");
  Program.Line(R"(@ 2,2 SAY CENTER(")" + Title + R"(",77))");
  Program.Line(R"(@ 5,1 SAY CENTER("M E N U",77))");
  Program.Line(R"(@  7,2 SAY CENTER("Select one of the following:",77))");
  Program.Line(R"(@  9,2 SAY CENTER("A -  Add a new record          ",77))");
  Program.Line(R"(@ 10,2 SAY CENTER("B -  Edit existing records     ",77))");
  Program.Line(R"(@ 11,2 SAY CENTER("C -  View records on screen    ",77))");
  Program.Line(R"(@ 12,2 SAY CENTER("D -  Delete a record           ",77))");
  Program.Line(R"(@ 13,2 SAY CENTER("E -  Print report/labels       ",77))");
  Program.Line(R"(@ 18,2 SAY CENTER("Q -  Quit                      ",77))");
  Program.Line(R"(STORE " " TO CHOICE)");
  // Drops keys typed ahead, so that a leftover key cannot pick an entry before the user has seen
  // the menu.
  Program.Line(R"(CLEAR TYPEAHEAD)");
  Program.Line(R"(@ 20,31  SAY "Enter selection: ";)");
  // The picture turns a typed letter into upper case, so "a" passes as "A". The initial blank is
  // not in the list, so Enter alone is refused.
  Program.Line(R"(GET CHOICE PICTURE "!"VALID(CHOICE $ "ABCDEQ"))");
  Program.Line(R"(CLEAR TYPEAHEAD)");
  Program.Line(R"(READ)");
  Program.Line(R"(CLEAR TYPEAHEAD)");
  Program.Line(R"(DO CASE)");
  Program.Line(R"(CASE CHOICE = "A")");
  // Each name called here must match a suffix in ProgramEmitters: the prefix CUST gives DO
  // CUSTADD.PRG. The letters do not follow the table's order, since C runs VIEW and D runs DELT.
  Program.Line("DO " + Prefix + "ADD.PRG");
  Program.Line(R"(CASE CHOICE = "B")");
  Program.Line("DO " + Prefix + "EDIT.PRG");
  Program.Line(R"(CASE CHOICE = "C")");
  Program.Line("DO " + Prefix + "VIEW.PRG");
  Program.Line(R"(CASE CHOICE = "D")");
  Program.Line("DO " + Prefix + "DELT.PRG");
  Program.Line(R"(CASE CHOICE = "E")");
  Program.Line("DO " + Prefix + "PRNT.PRG");
  Program.Line(R"(CASE CHOICE = "Q")");
  Program.Line(R"(STORE .T. TO LOOPIT)");
  Program.Line(R"(   ENDCASE)");
  Program.Line(R"(ENDDO)");
  Program.Line(R"(CLEAR)");
  Program.Line(R"(SET BELL ON)");
  Program.Line(R"(SET TALK ON)");
  Program.Line(R"(SET SAFETY ON)");
  Program.Line(R"(CLEAR ALL)");
}

}  // namespace emitters
