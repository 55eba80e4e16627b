// A parsed command: what one line of a program asks for.
//
// Every command has its Kind, its Line (the number of its first line in the
// file) and its Text as written (lines joined, comment dropped), which the
// error dialogue shows. A line that cannot run is Kind Broken with Problem
// saying why, or keeps the Kind its first words give (a broken IF is still
// an IF, so its block holds together) with Problem saying what is wrong in
// the rest; either is an error when it runs (and `genrun --check` lists it). A
// line holding '&name' is Deferred: it is parsed again each time it runs,
// after macro substitution, and only its Kind is known before.
//
// The operands a Kind uses (all others stay empty):
//
//   Assign        Names[0] = Values[0]                 NAME = expr
//   Store         Values[0] TO Names...                STORE expr TO a, b
//   If            Condition; Jump: the ELSE or ENDIF
//   Else          Jump: the ENDIF
//   EndIf, EndCase, Otherwise (Jump: the ENDCASE)
//   DoWhile       Condition; Jump: its ENDDO
//   EndDo         Jump: its DO WHILE
//   Exit, Loop    Jump: the ENDDO / the DO WHILE of the innermost loop
//   DoCase        Cases: the CASE and OTHERWISE lines; Jump: the ENDCASE
//   Case          Condition; Jump: the ENDCASE
//   DoFile        Names[0] the file as written (Values[0] for "DO (expr)"), Values[1..] WITH arguments
//   Return, Quit, Cancel
//   Public, Private, Release   Names (Option "ALL" for PRIVATE ALL / RELEASE ALL)
//   Set           Names[0] the setting (TALK, COLOR, INDEX, FILTER, ...), the rest as its
//                 SettingForm below says (SET COLOR TO: RawText; SET INDEX TO: Names[1..]; SET
//                 FILTER TO: Condition, RawText its text as written; SET DATE TO: Names[1]; SET
//                 EPOCH TO: Values[0])
//   Clear         Option: "" (the screen), "ALL", "TYPEAHEAD", "GETS", "AUTOMEM"
//   Print         ? (Option "") and ?? (Option "SAME LINE"): Values
//   Accept, Input Values[0] the prompt (may be missing), Names[0] the variable
//   Wait          Values[0] the prompt (may be missing), Names[0] the TO variable (may be missing)
//   Read, Sleep (Values[0] the seconds)
//   At            the @ command, see AtClauses
//   WindowDefine  WSET WINDOW Names[0] TO Values[0..3] (top, left, bottom, right); Option "DOUBLE" or ""
//   WindowSize    WSET SIZE TO Values[0..3]
//   WindowSelect  WSELECT Values[0]
//   WindowUse     WUSE Names[0] [TITLE Values[0]] Option "LEFT" / "CENTER" / "RIGHT" (or "")
//   WindowClose   WCLOSE [Values[0]]
//   Use           Names[0] the table (missing: close), Names[1..] the INDEX files, Option "AUTOMEM" or ""
//   Close         Option "DATABASES" (DATA too), "INDEX", "ALL"
//   Index         INDEX ON Values[0] TO Names[0]; RawText the key expression as written
//   Seek          Values[0]
//   Skip          Values[0] (may be missing: 1)
//   Go            Option "TOP" / "BOTTOM", or Values[0] the record number
//   Append        Option "AUTOMEM" or "BLANK"
//   Replace       Option "AUTOMEM", or Names[i] WITH Values[i]
//   StoreAutomem, Delete, Recall, Pack, Continue: no operands (CLEAR AUTOMEM is Clear above)
//   List, Display Values the expression list, Option "OFF" or "", Scope
//   Locate        Scope (its For)
//   Count         Scope, Names[0] the TO variable
//   Erase         Names[0] the file
//   ReportForm, LabelForm   Names[0] the form file, Scope, RawText "TO PRINT" or "", Option the words
//                 NOEJECT, PLAIN, SUMMARY, SAMPLE given, one blank between; Values[0] the
//                 HEADING of a REPORT FORM (may be missing)
//   DisplayStatus DISPLAY STATUS (LIST STATUS too): no operands
//   CopyTo        COPY TO Names[0] the file, Names[1..] the FIELDS, Scope, Option the type: "" (a
//                 table), "SDF", "DELIMITED" or "CSV"; RawText DELIMITED's character ("BLANK": blanks)
//   CopyStructure COPY STRUCTURE TO Names[0], Names[1..] the FIELDS
//   AppendFrom    APPEND FROM Names[0], Names[1..] the FIELDS, Scope (its For), Option and RawText as CopyTo
//   ListStructure LIST STRUCTURE, DISPLAY STRUCTURE: RawText "TO PRINT" or ""
//   Browse        Names the FIELDS list (none: every field), RawText the FREEZE field (or ""),
//                 Option the words NOAPPEND, NOMODIFY given, one blank between
//   Broken        Problem
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "language/expression.h"

namespace language {

enum class Verb {
  Assign,
  Store,
  If,
  Else,
  EndIf,
  DoWhile,
  EndDo,
  Exit,
  Loop,
  DoCase,
  Case,
  Otherwise,
  EndCase,
  DoFile,
  Return,
  Quit,
  Cancel,
  Public,
  Private,
  Release,
  Set,
  Clear,
  Print,
  Accept,
  Input,
  Wait,
  Read,
  Sleep,
  At,
  WindowDefine,
  WindowSize,
  WindowSelect,
  WindowUse,
  WindowClose,
  Use,
  Close,
  Index,
  Seek,
  Skip,
  Go,
  Append,
  Replace,
  StoreAutomem,
  Delete,
  Recall,
  Pack,
  List,
  Display,
  Locate,
  Continue,
  Count,
  Erase,
  ReportForm,
  LabelForm,
  DisplayStatus,
  CopyTo,
  CopyStructure,
  AppendFrom,
  ListStructure,
  Browse,
  Broken,
};

// Which records a LIST, DISPLAY, COUNT, LOCATE, REPLACE, REPORT or LABEL command takes.
struct Scope {
  enum class Kinds { Default, All, Rest, Next, Record };
  Kinds Kind = Kinds::Default;
  ExpressionPtr Count;  // NEXT n, RECORD n
  ExpressionPtr For;
  ExpressionPtr While;
};

// @ Row, Column [SAY Say [PICTURE SayPicture]] [GET Get [PICTURE GetPicture] [VALID Valid]]
// @ Row, Column CLEAR [TO ToRow, ToColumn]
// @ Row, Column TO ToRow, ToColumn [DOUBLE]
// @ Row, Column                          (clears the row from the column on)
struct AtClauses {
  ExpressionPtr Row, Column;
  ExpressionPtr Say, SayPicture;
  std::string GetAlias, Get;  // the variable or field, upper-cased; GetAlias "M" for M->
  ExpressionPtr GetPicture, Valid;
  enum class Shapes { Text, Clear, Box } Shape = Shapes::Text;
  ExpressionPtr ToRow, ToColumn;  // Clear (may be missing: to the end of the row) and Box
  bool Double = false;            // Box
};

struct Command {
  Verb Kind = Verb::Broken;
  int Line = 0;
  std::string Text;
  std::string Problem;
  // The line's place among the blocks is wrong (a CASE after OTHERWISE, an
  // ENDDO that closes over an open IF), whatever its text says.
  bool Misplaced = false;
  bool Deferred = false;

  std::vector<ExpressionPtr> Values;
  std::vector<std::string> Names;
  std::string Option;
  std::string RawText;
  ExpressionPtr Condition;
  AtClauses At;
  struct Scope Scope;

  // Resolved when the program is read (indices into the program's commands).
  int Jump = -1;
  std::vector<int> Cases;
};

// The names SET takes and the form of what follows each (what a setting
// does is the runtime's: one row there for each row here).
enum class SettingForm {
  Switch,       // SET name ON | OFF: Option "ON" or "OFF"
  ToText,       // SET name TO text: RawText the rest of the line as written
  ToFiles,      // SET name TO [file {, file}]: Names[1..]
  ToCondition,  // SET name TO [expression]: Condition (none: cleared)
  ToWord,       // SET name [TO] word: Names[1] the word, upper-cased
  ToValue,      // SET name TO expression: Values[0]
};
struct SettingSyntax {
  const char* Name;
  SettingForm Form;
};
std::span<const SettingSyntax> SettingSyntaxes();

class CommandParser;

// What the reader knows of each verb: one row each, in the order of Verb
// (language/command_parser.cpp). What a verb does when it runs is the
// runtime's, one row there for each row here.
struct VerbSyntax {
  enum Traits : unsigned {
    None = 0,
    BlockWord = 1 << 0,      // opens, divides or closes a block: no macro may make or change one
    PassesControl = 1 << 1,  // reached, it only passes control on: nothing of its text is needed
    RemarkFollows = 1 << 2,  // what follows its words is a remark, read by nobody
    WholeLine = 1 << 3,      // its words are all the line holds (STORE AUTOMEM, not STORE AUTOMEM TO X)
  };
  Verb Kind;
  // The words a line of it starts with, in two ways at most (GO, GOTO); none
  // for the assignment, which its '=' makes.
  std::array<const char*, 2> Words;
  void (CommandParser::*Parse)();
  unsigned Has = None;
  constexpr bool Is(Traits Trait) const { return (Has & Trait) != 0; }
};
std::span<const VerbSyntax> VerbSyntaxes();
const VerbSyntax& SyntaxOf(Verb Kind);

// The name of a command for messages: "DO WHILE", "IF", ...
const char* VerbName(Verb Kind);

// Parses the text of one command. A text that cannot be parsed gives a
// Broken command; a text holding a macro gives a Deferred one with its Kind
// only. Never throws.
Command ParseCommand(const std::string& Text, int Line);
// Parses it in full, macro or not (a Deferred command's text after substitution).
Command ParseCommandNow(const std::string& Text, int Line);

}  // namespace language
