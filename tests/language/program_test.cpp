// Reading programs: joined lines, comments, keywords, the blocks matched up,
// and the problems of lines that cannot run.
#include <gtest/gtest.h>

#include "language/program.h"
#include "language/source_reader.h"

namespace {

using language::Verb;

// Turns program text into commands and checks what each one holds: its kind, line, text, clauses,
// jump and problem. Read goes the whole way, joining lines, parsing them and matching the blocks,
// while ParseCommand takes a single line and knows nothing of its neighbours. A line that is wrong
// stays in the list with its Problem filled in, so later commands keep their places and the jumps,
// which are positions in that list, still hold. The program must be kept alive while a test refers
// to its Commands.
std::shared_ptr<const language::Program> Read(const std::string& Text) {
  return language::ReadProgramBytes(Text, "TEST.PRG", platform::TextEncoding::Auto);
}

TEST(SourceReader, JoinsLinesAndDropsComments) {
  struct Case {
    const char* Source;
    std::vector<std::pair<int, std::string>> Commands;
  };
  const Case Cases[] = {
      {"* remark\r\nSTORE 1 TO X\r\n", {{2, "STORE 1 TO X"}}},
      {"NOTE remark\nnote\n  X = 1  \n", {{3, "X = 1"}}},
      {"NOTEX = 1\n", {{1, "NOTEX = 1"}}},
      {"@ 1,1 SAY \"A\";\r\nGET B\r\n", {{1, "@ 1,1 SAY \"A\"GET B"}}},
      {"@ 1,1 SAY \"A\" ;   \nGET B;\nPICTURE \"!\"\nX=1\n", {{1, "@ 1,1 SAY \"A\" GET BPICTURE \"!\""}, {4, "X=1"}}},
      {"ERASE TEMPIND.NDX &&ERASE TEMPORARY INDEX\n", {{1, "ERASE TEMPIND.NDX"}}},
      {"X = \"A && B\" && remark\n", {{1, "X = \"A && B\""}}},
      {"\n\n   \nX = 1", {{4, "X = 1"}}},
      {"X = 1;", {{1, "X = 1"}}},
      {"&& a remark alone\n   && another\nX = 1\n", {{3, "X = 1"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Source);
    const auto P = Read(C.Source);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(P->Commands.size(), C.Commands.size());
    for (size_t I = 0; I < C.Commands.size(); ++I) {
      EXPECT_EQ(P->Commands[I].Line, C.Commands[I].first);
      EXPECT_EQ(P->Commands[I].Text, C.Commands[I].second);
    }
  }
}

TEST(CommandParser, RecognisesEveryFormInAnyCaseAndCut) {
  struct Case {
    const char* Text;
    Verb Kind;
  };
  // A word may be cut to its first four letters, as stor, whil and endi are. INDEXKEY and
  // REPORTNAME begin like commands but are names being assigned, and a clause word may follow a
  // string or parenthesis without a blank, as in "!"VALID(.
  const Case Cases[] = {
      {"INDEXKEY = \"LASTNAME\"", Verb::Assign},
      {"REPORTNAME = \"CLIENTS.FRM\"", Verb::Assign},
      {"stor 1 to x", Verb::Store},
      {"STORE AUTOMEM", Verb::StoreAutomem},
      {"DO WHILE .NOT. EOF()", Verb::DoWhile},
      {"do whil x", Verb::DoWhile},
      {"DO CASE", Verb::DoCase},
      {"DO CLIEADD.PRG", Verb::DoFile},
      {"ENDDO (ENDS DO WHILE SECOND)", Verb::EndDo},
      {"   ENDCASE", Verb::EndCase},
      {"endi whatever", Verb::EndIf},
      // the remark after a closer opens no string
      {"ENDDO (it's the main loop)", Verb::EndDo},
      {"ENDIF \"unclosed", Verb::EndIf},
      {"ENDCASE it's", Verb::EndCase},
      {"@ 12,01 say CENTER(\"X\")", Verb::At},
      {"@ 20,31  SAY \"Enter selection: \"GET CHOICE PICTURE \"!\"VALID(CHOICE $ \"ABCDEQ\")", Verb::At},
      {"@ 1,2 SAY \"CORRECT? (Y/N) \"GET ANSWER PICTURE \"Y\"", Verb::At},
      {"@ 1,0 TO 3,79 DOUBLE", Verb::At},
      {"@ 24,1 CLEAR TO 24,78", Verb::At},
      {"@ 5,0", Verb::At},
      {"? \"A\", 1", Verb::Print},
      {"??", Verb::Print},
      {"SET TALK OFF", Verb::Set},
      {"SET COLOR TO W/B,,B", Verb::Set},
      {"SET INDEX TO", Verb::Set},
      {"SET INDEX TO TEMPIND.NDX", Verb::Set},
      {"SET FILTER TO", Verb::Set},
      {"CLEA TYPEAHEAD", Verb::Clear},
      {"CLEAR AUTOMEM", Verb::Clear},
      {"CLOSE DATA", Verb::Close},
      {"WSET WINDOW PROGRAMMER TO 8,8,12,72 DOUBLE", Verb::WindowDefine},
      {"WSET SIZE TO 11,19,13,60", Verb::WindowSize},
      {"WSELECT 1", Verb::WindowSelect},
      {"WUSE indexwind TITLE \" INDEX INFORMATION \" LEFT", Verb::WindowUse},
      {"WCLOSE 1", Verb::WindowClose},
      {"USE CLIENTS INDEX CLIENTS AUTOMEM", Verb::Use},
      {"INDEX ON  LASTNAME TO CLIENTS.NDX", Verb::Index},
      {"SEEK TRIM(SEEKINFO)", Verb::Seek},
      {"SKIP -1", Verb::Skip},
      {"GO TOP", Verb::Go},
      {"APPEND AUTOMEM", Verb::Append},
      {"REPLACE AUTOMEM", Verb::Replace},
      {"REPLACE A WITH 1, B WITH 2", Verb::Replace},
      {"DELETE", Verb::Delete},
      {"PACK", Verb::Pack},
      {"LIST OFF NEXT 20 FIRSTNAME,LASTNAME,COMPANY", Verb::List},
      {"LIST OFF NEXT 20 ", Verb::List},
      {"ERASE TEMPIND.NDX", Verb::Erase},
      {"WAIT", Verb::Wait},
      {"WAIT \"Press\" TO K", Verb::Wait},
      {"READ", Verb::Read},
      {"SLEEP 5", Verb::Sleep},
      {"RETURN", Verb::Return},
      {"QUIT", Verb::Quit},
      {"ACCEPT \"Name? \" TO N", Verb::Accept},
      {"INPUT TO N", Verb::Input},
      {"PUBLIC A, B", Verb::Public},
      {"PRIVATE ALL", Verb::Private},
      {"RELEASE A", Verb::Release},
      {"COUNT FOR X > 1 TO N", Verb::Count},
      {"LOCATE FOR X = 1", Verb::Locate},
      {"SET ESCAPE OFF", Verb::Set},
      {"set dele on", Verb::Set},
      {"REPORT FORM CLIENTS.FRM TO PRINT", Verb::ReportForm},
      {"LABEL FORM CLIENTS.LBL TO PRINT", Verb::LabelForm},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    const language::Command Command = language::ParseCommand(C.Text, 1);
    // Closers such as ENDDO have no problem here because they are parsed alone; an ENDDO without
    // its DO WHILE is only found when a whole program is read.
    EXPECT_EQ(Command.Problem, "");
    EXPECT_EQ(Command.Kind, C.Kind);
  }
}

TEST(CommandParser, AtClausesAreTakenApart) {
  const language::Command C =
      language::ParseCommand("@ 20,31  SAY \"Enter selection: \"GET CHOICE PICTURE \"!\"VALID(CHOICE $ \"ABCDEQ\")", 1);
  ASSERT_EQ(C.Problem, "");
  EXPECT_TRUE(C.At.Say);
  EXPECT_EQ(C.At.Get, "CHOICE");
  EXPECT_TRUE(C.At.GetPicture);
  EXPECT_TRUE(C.At.Valid);
  const language::Command Field = language::ParseCommand("@  4, 14 GET M->FIRSTNAME PICTURE \"!XX\"", 1);
  // The alias is split off, so Get holds the bare field name and GetAlias the part before the
  // arrow.
  EXPECT_EQ(Field.At.GetAlias, "M");
  EXPECT_EQ(Field.At.Get, "FIRSTNAME");
  const language::Command Store = language::ParseCommand("STORE .F. TO SECOND, MAINLOOP", 1);
  EXPECT_EQ(Store.Names, (std::vector<std::string>{"SECOND", "MAINLOOP"}));
  const language::Command Use = language::ParseCommand("USE CLIENTS INDEX CLIENTS AUTOMEM", 1);
  // The table's name comes first and the index names follow. Equal names are both kept, since
  // their position tells them apart.
  EXPECT_EQ(Use.Names, (std::vector<std::string>{"CLIENTS", "CLIENTS"}));
  EXPECT_EQ(Use.Option, "AUTOMEM");
}

// = and STORE always assign a memory variable; M-> may say so, no other
// alias may stand there.
TEST(CommandParser, AssignmentsNameTheMemoryVariable) {
  struct Case {
    const char* Text;
    Verb Kind;
    std::vector<std::string> Names;
    const char* Problem;
  };
  // Names are stored in upper case and without M->, so m->lastname and LASTNAME are the same
  // variable. A refused target leaves Names empty, but the command keeps its Kind.
  const Case Cases[] = {
      {"M->LASTNAME = \"SMITH\"", Verb::Assign, {"LASTNAME"}, ""},
      {"m->lastname=1", Verb::Assign, {"LASTNAME"}, ""},
      {"STORE 0 TO M->AMOUNT, TOTAL, m->count", Verb::Store, {"AMOUNT", "TOTAL", "COUNT"}, ""},
      {"CLIENTS->LASTNAME = 1",
       Verb::Assign,
       {},
       "M-> expected: only a memory variable can be assigned, not CLIENTS->"},
      {"STORE 1 TO CLIENTS->LASTNAME",
       Verb::Store,
       {},
       "M-> expected: only a memory variable can be assigned, not CLIENTS->"},
      {"STORE 1 TO M->", Verb::Store, {}, "name after -> expected, not end of line"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    const language::Command Command = language::ParseCommand(C.Text, 1);
    EXPECT_EQ(Command.Kind, C.Kind);
    EXPECT_EQ(Command.Problem, C.Problem);
    EXPECT_EQ(Command.Names, C.Names);
  }
}

TEST(CommandParser, BrokenLinesSayWhatIsWrong) {
  struct Case {
    const char* Text;
    const char* Problem;
  };
  // The problem names the first word that does not fit, not the cause: in "THE "BEST" QUOTES" the
  // string ends before BEST. In "X"XX" the third quote opens a string that never closes, and that
  // is reported instead of the stray XX. STO fails for having fewer than four letters.
  const Case Cases[] = {
      {"@ 0,0 SAY CENTER(\"THE \"BEST\" QUOTES\",64)", "')' expected to close CENTER(, not BEST"},
      {"@ 4,14 GET M->FIRST NAME PICTURE \"!\"", "PICTURE, VALID, GET or end of line expected, not NAME"},
      {"@  2, 8 GET M->CODE PICTURE \"X\"XX\"", "closing \" of the string missing"},
      {"INDEX ON FIRST NAME TO X.NDX", "TO expected, not NAME"},
      {"LIST OFF NEXT 20 FIRST NAME,LASTNAME", "FOR, WHILE, NEXT, ALL or end of line expected, not NAME"},
      {"FROBNICATE", "UNRECOGNIZED COMMAND VERB"},
      {"STO 1 TO X", "UNRECOGNIZED COMMAND VERB"},
      {"STORE 1 X", "TO expected, not X"},
      {"SET TALK", "ON or OFF expected, not end of line"},
      {"SET NOSUCH ON", "SET NOSUCH is not known"},
      {"IF", "expression expected, not end of line"},
      {"ELSE X", "end of line expected, not X"},
      {"@ 1 SAY 2", "',' expected, not SAY"},
      {"WSET WINDOW W TO 1,2,3", "',' expected, not end of line"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    const language::Command Command = language::ParseCommand(C.Text, 1);
    EXPECT_FALSE(language::CanRun(Command));
    EXPECT_EQ(Command.Problem, C.Problem);
  }
}

TEST(Blocks, OpenersAndClosersAreMatched) {
  const auto P = Read(
      "DO WHILE .T.\n"  // 0
      "IF X\n"          // 1
      "EXIT\n"          // 2
      "ELSE\n"          // 3
      "LOOP\n"          // 4
      "ENDIF\n"         // 5
      "DO CASE\n"       // 6
      "CASE A\n"        // 7
      "CASE B\n"        // 8
      "OTHERWISE\n"     // 9
      "ENDCASE\n"       // 10
      "ENDDO\n");       // 11
  const auto& C = P->Commands;
  for (const auto& Command : C) EXPECT_EQ(Command.Problem, "") << Command.Text;
  // A loop's two ends point at each other: DO WHILE at 0 holds 11 and ENDDO at 11 holds 0.
  EXPECT_EQ(C[0].Jump, 11);
  EXPECT_EQ(C[11].Jump, 0);
  // An IF with an ELSE points at the ELSE, and the ELSE at the ENDIF, so each branch knows where
  // it stops.
  EXPECT_EQ(C[1].Jump, 3);
  EXPECT_EQ(C[3].Jump, 5);
  // EXIT and LOOP look past the IF around them to the loop: EXIT gets the ENDDO at 11, LOOP the DO
  // WHILE at 0.
  EXPECT_EQ(C[2].Jump, 11);
  EXPECT_EQ(C[4].Jump, 0);
  // OTHERWISE is listed as the last of the cases, and a CASE points at the ENDCASE, not at the
  // next CASE.
  EXPECT_EQ(C[6].Cases, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(C[6].Jump, 10);
  EXPECT_EQ(C[8].Jump, 10);
}

TEST(Blocks, UnclosedAndStrayWordsCannotRun) {
  struct Case {
    const char* Source;
    int Line;
    const char* Problem;
  };
  const Case Cases[] = {
      {"X = 1\nDO WHILE .T.\nX = 2\n", 2, "ENDDO expected (to close DO WHILE at line 2)"},
      {"IF .T.\nENDDO\n", 2, "ENDDO without DO WHILE"},
      {"DO WHILE .T.\nIF .T.\nENDDO\n", 2, "ENDIF expected (to close IF at line 2)"},
      {"DO WHILE .T.\nIF .T.\nENDDO\n", 3, "ENDIF expected (to close IF at line 2), not ENDDO"},
      {"ELSE\n", 1, "ELSE without IF"},
      {"EXIT\n", 1, "EXIT outside DO WHILE"},
      {"CASE X\n", 1, "CASE without DO CASE"},
      {"DO CASE\nOTHERWISE\nCASE X\nENDCASE\n", 3, "CASE after OTHERWISE"},
      {"IF X\nELSE\nELSE\nENDIF\n", 3, "second ELSE of the IF at line 1"},
      // the words inside a block never closed cannot run either: they would jump nowhere
      {"IF X\nELSE\n", 2, "ENDIF expected (to close IF at line 1)"},
      {"DO WHILE .T.\nEXIT\n", 2, "ENDDO expected (to close DO WHILE at line 1)"},
      {"DO WHILE .T.\nIF .T.\nLOOP\nENDDO\n", 2, "ENDIF expected (to close IF at line 2)"},
      {"DO CASE\nCASE X\n", 2, "ENDCASE expected (to close DO CASE at line 1)"},
      {"DO CASE\nCASE X\nIF .T.\nENDCASE\nELSE\n", 5, "ELSE without IF"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Source);
    const auto P = Read(C.Source);
    // Without this a row naming a line that has no command would compare nothing and pass.
    bool Seen = false;
    for (const auto& Command : P->Commands)
      if (Command.Line == C.Line) {
        Seen = true;
        EXPECT_EQ(Command.Problem, C.Problem);
      }
    EXPECT_TRUE(Seen);
  }
}

// A block whose opener is broken still ends where its closer stands.
TEST(Blocks, ABrokenOpenerKeepsItsBlock) {
  const auto P = Read("IF CENTER(\"A\"B\")\nX = 1\nELSE\nX = 2\nENDIF\nDO WHILE X = \nENDDO\n");
  const auto& C = P->Commands;
  EXPECT_EQ(C[0].Kind, Verb::If);
  EXPECT_FALSE(language::CanRun(C[0]));
  // Jump is set although the condition cannot be parsed, so the ELSE and ENDIF still find their IF
  // and only the broken line is reported.
  EXPECT_EQ(C[0].Jump, 2);
  EXPECT_EQ(C[2].Problem, "");
  EXPECT_EQ(C[4].Problem, "");
  EXPECT_EQ(C[5].Kind, Verb::DoWhile);
  EXPECT_EQ(C[5].Jump, 6);
  EXPECT_EQ(C[6].Problem, "");
}

TEST(Blocks, DeepNestingIsAnErrorNotACrash) {
  std::string Source;
  for (int I = 0; I < 10000; ++I) Source += "IF .T.\n";
  for (int I = 0; I < 10000; ++I) Source += "ENDIF\n";
  const auto P = Read(Source);
  // Positions start at 0, so 199 is the 200th open block and the last one accepted; the 201st is
  // refused.
  EXPECT_EQ(P->Commands[200].Problem, "blocks nested too deeply");
  EXPECT_EQ(P->Commands[199].Problem, "");
}

TEST(Macros, SubstitutedOnceWhereAVariableExists) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // An empty result means there is no such variable, and the macro's text is then left as it
  // stands.
  const auto Lookup = [](const std::string& Name) -> std::optional<std::string> {
    if (Name == "NEWINDEX") return std::string("LASTNAME   ");
    if (Name == "LOOP") return std::string("&NEWINDEX");
    return std::nullopt;
  };
  // The value goes in with its trailing blanks, also inside a string. A dot ends the name and
  // disappears: &NEWINDEX.+1 gives LASTNAME, three blanks and +1. What was put in is not searched
  // again, so &LOOP stops at &NEWINDEX.
  const Case Cases[] = {
      {"INDEX ON &NEWINDEX TO TEMPIND.NDX", "INDEX ON LASTNAME    TO TEMPIND.NDX"},
      {"X = \"&NEWINDEX.\"", "X = \"LASTNAME   \""},
      {"X = &NEWINDEX.+1", "X = LASTNAME   +1"},
      {"X = \"SMITH & SONS\"", "X = \"SMITH & SONS\""},
      {"X = \"SMITH &SONS\"", "X = \"SMITH &SONS\""},
      {"X = &LOOP", "X = &NEWINDEX"},
      {"X = &", "X = &"},
  };
  for (const Case& C : Cases) EXPECT_EQ(language::SubstituteMacros(C.Text, Lookup), C.Expected) << C.Text;
  // The line's final text depends on a variable's value, so it is marked Deferred. An & followed
  // by a blank starts no macro and does not count.
  EXPECT_TRUE(language::ParseCommand("INDEX ON &NEWINDEX TO TEMPIND.NDX", 1).Deferred);
  EXPECT_FALSE(language::ParseCommand("X = \"SMITH & SONS\"", 1).Deferred);
}

// Read as UTF-8 on request, a line that is no UTF-8 cannot run; read as
// code page 437 or by the automatic choice, its bytes are taken as they are.
TEST(ProgramFiles, LineNotUtf8CannotRunWhenUtf8IsAskedFor) {
  const std::string Bytes = "X = 1\r\nY = \"\xFF\"\r\n";
  const auto Utf8 = language::ReadProgramBytes(Bytes, "T.PRG", platform::TextEncoding::Utf8);
  EXPECT_EQ(Utf8->Commands[0].Problem, "");
  // The problem belongs to this line alone; the one before it stays runnable.
  EXPECT_EQ(Utf8->Commands[1].Problem, "byte FF is not UTF-8");
  const auto Auto = language::ReadProgramBytes(Bytes, "T.PRG", platform::TextEncoding::Auto);
  EXPECT_EQ(Auto->Commands[1].Problem, "");
  EXPECT_EQ(Auto->Commands[1].Text, "Y = \"\xFF\"");
}

TEST(ProgramFiles, Utf8AndCodePage437AreRead) {
  // "É" in UTF-8 and as its code page 437 byte give the same command.
  const auto Utf8 = Read("X = \"\xC3\x89\"\n");
  // The byte 90 cannot stand alone in UTF-8, so the automatic choice takes it as code page 437.
  // The pair C3 89 is valid UTF-8 and becomes that same single byte, the form in which Text is
  // held.
  const auto Cp437 = Read("X = \"\x90\"\n");
  EXPECT_EQ(Utf8->Commands[0].Text, "X = \"\x90\"");
  EXPECT_EQ(Cp437->Commands[0].Text, "X = \"\x90\"");
}

}  // namespace
