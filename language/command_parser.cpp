// Parsing one command. One function per command form, each headed by the
// form it reads; keywords may be cut to four letters or more. The table of
// the verbs, at the end, says which words make each and which form follows.
#include "language/command.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "language/errors.h"
#include "language/expression_parser.h"
#include "language/lexer.h"
#include "language/source_reader.h"

namespace language {

namespace {

// The names SET takes, each with the form of what follows it.
// clang-format off
const SettingSyntax SettingTable[] = {
    {"TALK",       SettingForm::Switch},
    {"HEADINGS",   SettingForm::Switch},
    {"SAFETY",     SettingForm::Switch},
    {"SCOREBOARD", SettingForm::Switch},
    {"STATUS",     SettingForm::Switch},
    {"BELL",       SettingForm::Switch},
    {"CONSOLE",    SettingForm::Switch},
    {"CONFIRM",    SettingForm::Switch},
    {"EXACT",      SettingForm::Switch},
    {"DELETED",    SettingForm::Switch},
    {"ESCAPE",     SettingForm::Switch},
    {"CENTURY",    SettingForm::Switch},
    {"DATE",       SettingForm::ToWord},
    {"EPOCH",      SettingForm::ToValue},
    {"COLOR",      SettingForm::ToText},
    {"INDEX",      SettingForm::ToFiles},
    {"FILTER",     SettingForm::ToCondition},
};
// clang-format on

struct Unrecognized {};

size_t WordCount(std::string_view Words) {
  return 1 + static_cast<size_t>(std::count(Words.begin(), Words.end(), ' '));
}

}  // namespace

class CommandParser {
 public:
  CommandParser(const std::string& Text, Command& Into) : Line(Text), Tokens(ReadTokens(Text, &LexProblem)), C(Into) {}

  // The row of the verb the line's first words make.
  const VerbSyntax& Recognize();
  void Parse();

  // Command forms: each reads what follows the verb's words.
  void ParseAssign();
  void ParseStore();
  void ParseBare();
  void ParseCondition();
  void ParseDo();
  void ParseReturn();
  void ParseVariables();
  void ParseSet();
  void ParseClear();
  void ParsePrint();
  void ParseAsk();
  void ParseWait();
  void ParseRead();
  void ParseValue();
  void ParseOptionalValue();
  void ParseAt();
  void ParseWindowSet();
  void ParseWindowUse();
  void ParseUse();
  void ParseClose();
  void ParseIndex();
  void ParseGo();
  void ParseAppend();
  void ParseReplace();
  void ParseList();
  void ParseLocate();
  void ParseCount();
  void ParseErase();
  void ParseForm();
  void ParseCopy();
  void ParseCopyStructure();
  void ParseAppendFrom();
  void ParseStructure();
  void ParseBrowse();

 private:
  // Tokens
  const Token& Current() const { return Tokens[At]; }
  const Token& Peek(size_t Ahead) const { return Tokens[std::min(At + Ahead, Tokens.size() - 1)]; }
  bool AtEnd() const { return Current().Kind == TokenKind::End; }
  bool AtKeyword(const char* Keyword) const {
    return Current().Kind == TokenKind::Name && IsKeyword(Current().Text, Keyword);
  }
  bool AtOperator(const char* Text) const { return Current().Kind == TokenKind::Operator && Current().Text == Text; }
  bool TakeKeyword(const char* Keyword) {
    if (!AtKeyword(Keyword)) return false;
    ++At;
    return true;
  }
  void ExpectKeyword(const char* Keyword) {
    if (!TakeKeyword(Keyword)) Fail(std::string(Keyword) + " expected");
  }
  void ExpectOperator(const char* Text) {
    if (!AtOperator(Text)) Fail(std::string("'") + Text + "' expected");
    ++At;
  }
  void ExpectEnd() {
    if (!AtEnd()) Fail("end of line expected");
  }
  [[noreturn]] void Fail(const std::string& Expected) const {
    throw LanguageError(Expected + ", not " + DescribeToken(Current()));
  }
  ExpressionPtr Expression() {
    ExpressionParser Parser(Tokens, At);
    return Parser.ParseExpression();
  }
  std::string Name(const char* What);
  std::string MemoryName();
  std::string FileName();
  void NameList();
  void Coordinates(size_t Count);
  // REPORT FORM and LABEL FORM print a walk of records, never one record.
  bool TakeScopeClause();
  // FIELDS name { , name }, into Names after the file
  bool TakeFields();
  // [ TYPE ] SDF | DELIMITED [ WITH c | BLANK ] | CSV
  bool TakeFileType();
  void ScopeClauses(bool TakesList, bool TakesTo);

  bool AtWords(const std::string& Words, bool WholeLine) const;
  void ParseAtGet();

  const std::string& Line;
  std::string LexProblem;  // a string left open: the tokens end before it
  std::vector<Token> Tokens;
  Command& C;
  size_t At = 0;
  size_t WordsTaken = 0;  // how many tokens the verb's words are
};

// Whether the line starts with Words: keywords (cut or not), or an operator such as @.
bool CommandParser::AtWords(const std::string& Words, bool WholeLine) const {
  size_t Ahead = 0;
  for (size_t From = 0; From < Words.size(); ++Ahead) {
    const size_t To = std::min(Words.find(' ', From), Words.size());
    const std::string Word = Words.substr(From, To - From);
    const Token& T = Peek(Ahead);
    const bool Matches = std::isalpha(static_cast<unsigned char>(Word[0]))
                             ? T.Kind == TokenKind::Name && IsKeyword(T.Text, Word.c_str())
                             : T.Kind == TokenKind::Operator && T.Text == Word;
    if (!Matches) return false;
    From = To + 1;
  }
  return !WholeLine || Peek(Ahead).Kind == TokenKind::End;
}

const VerbSyntax& CommandParser::Recognize() {
  const Token& First = Current();
  if (First.Kind == TokenKind::Name) {
    if (Peek(1).Kind == TokenKind::Operator && Peek(1).Text == "=") return SyntaxOf(Verb::Assign);
    // M->NAME = expr: the memory variable, whatever field has its name.
    if (Peek(1).Kind == TokenKind::Operator && Peek(1).Text == "->" && Peek(2).Kind == TokenKind::Name &&
        Peek(3).Kind == TokenKind::Operator && Peek(3).Text == "=")
      return SyntaxOf(Verb::Assign);
  }
  // Two words before one: DO WHILE is no DO, WSET SIZE no WSET.
  for (const size_t Length : {2, 1})
    for (const VerbSyntax& Syntax : VerbSyntaxes())
      for (const char* Words : Syntax.Words)
        if (Words && WordCount(Words) == Length && AtWords(Words, Syntax.Is(VerbSyntax::WholeLine))) {
          WordsTaken = Length;
          return Syntax;
        }
  throw Unrecognized();
}

void CommandParser::Parse() {
  const VerbSyntax& Syntax = Recognize();
  C.Kind = Syntax.Kind;
  // A remark is read by nobody: a stray quote in it (ENDDO (it's the main
  // loop)) opens no string.
  if (Syntax.Is(VerbSyntax::RemarkFollows)) return;
  if (!LexProblem.empty()) throw LanguageError(LexProblem);
  At += WordsTaken;
  (this->*Syntax.Parse)();
}

// nothing after the words
void CommandParser::ParseBare() { ExpectEnd(); }

// condition
void CommandParser::ParseCondition() {
  C.Condition = Expression();
  ExpectEnd();
}

// [ TO MASTER ]
void CommandParser::ParseReturn() {
  if (TakeKeyword("TO")) {
    ExpectKeyword("MASTER");
    C.Option = "MASTER";
  }
  ExpectEnd();
}

// name { , name }      ALL (not after PUBLIC)
void CommandParser::ParseVariables() {
  if (C.Kind != Verb::Public && TakeKeyword("ALL"))
    C.Option = "ALL";
  else
    NameList();
  ExpectEnd();
}

// [ SAVE ]
void CommandParser::ParseRead() {
  TakeKeyword("SAVE");
  ExpectEnd();
}

// expression
void CommandParser::ParseValue() {
  C.Values.push_back(Expression());
  ExpectEnd();
}

// [ expression ]
void CommandParser::ParseOptionalValue() {
  if (!AtEnd()) C.Values.push_back(Expression());
  ExpectEnd();
}

// LIST [ OFF ] { scope clause | TO PRINT | expression list }      DISPLAY the same
void CommandParser::ParseList() {
  if (TakeKeyword("OFF")) C.Option = "OFF";
  ScopeClauses(true, false);
}

// LOCATE { scope clause }
void CommandParser::ParseLocate() { ScopeClauses(false, false); }

// COUNT { scope clause } TO name
void CommandParser::ParseCount() {
  ScopeClauses(false, true);
  if (C.Names.empty()) Fail("TO expected");
}

// ERASE file
void CommandParser::ParseErase() {
  C.Names.push_back(FileName());
  ExpectEnd();
}

std::string CommandParser::Name(const char* What) {
  if (Current().Kind != TokenKind::Name) Fail(std::string(What) + " expected");
  // Returns the name in its NameKey form, the one in which names are compared, and moves past it.
  return NameKey(Tokens[At++].Text);
}

// name { , name }
void CommandParser::NameList() {
  for (;;) {
    C.Names.push_back(Name("name"));
    if (!AtOperator(",")) break;
    ++At;
  }
}

// file := ( expression ) | the characters up to the next blank or comma
std::string CommandParser::FileName() {
  if (AtEnd()) Fail("file name expected");
  // Works on the characters of the line, because a path may fall into several tokens or into none
  // that make sense as an expression. Start is the position of the current token in Line.
  const size_t Start = Current().Start;
  size_t End = Start;
  while (End < Line.size() && Line[End] != ' ' && Line[End] != '\t' && Line[End] != ',') ++End;
  // A comma where the name should begin gives an empty name, which is refused.
  if (End == Start) Fail("file name expected");
  while (!AtEnd() && Current().Start < End) ++At;
  // At has moved over each token that began inside the name. In USE A INDEX B,C the second name
  // ends before the comma, so the caller finds the comma as its current token.
  return Line.substr(Start, End - Start);
}

// expression , expression ...   (Count of them)
void CommandParser::Coordinates(size_t Count) {
  for (size_t I = 0; I < Count; ++I) {
    if (I > 0) ExpectOperator(",");
    C.Values.push_back(Expression());
  }
}

// ALL | REST | NEXT n | RECORD n | FOR cond | WHILE cond      (false when none stands here)
// The one reading of a scope, for every command that takes one.
bool CommandParser::TakeScopeClause() {
  // ALL, REST, NEXT and RECORD share one Kind, so the last one written wins. FOR and WHILE have
  // fields of their own and combine with whichever Kind is set.
  if (TakeKeyword("ALL"))
    C.Scope.Kind = Scope::Kinds::All;
  else if (TakeKeyword("REST"))
    C.Scope.Kind = Scope::Kinds::Rest;
  else if (TakeKeyword("NEXT")) {
    C.Scope.Kind = Scope::Kinds::Next;
    C.Scope.Count = Expression();
  } else if (TakeKeyword("RECORD")) {
    C.Scope.Kind = Scope::Kinds::Record;
    C.Scope.Count = Expression();
  } else if (TakeKeyword("FOR"))
    C.Scope.For = Expression();
  else if (TakeKeyword("WHILE"))
    C.Scope.While = Expression();
  else
    return false;
  return true;
}

// { OFF | scope clause | TO PRINT | TO name | expression list }
void CommandParser::ScopeClauses(bool TakesList, bool TakesTo) {
  // Allows one expression list per command. LIST NAME, AGE FOR AGE > 30 TO PRINT reads the list in
  // the first round, the condition in the second and the printer in the third; a further list
  // after a clause is an error.
  bool ListSeen = false;
  while (!AtEnd()) {
    // Clauses are tried before the list, so a word such as ALL or REST at the start of a round is
    // read as a clause and not as a field.
    if (TakeScopeClause())
      continue;
    else if (TakeKeyword("TO")) {
      // PRINT is tried before a variable name, so COUNT cannot store into a variable called PRINT.
      if (TakeKeyword("PRINT"))
        C.RawText = "TO PRINT";
      else if (TakesTo)
        C.Names.push_back(Name("variable name"));
      else
        Fail("PRINT expected");
    } else if (TakesList && TakeKeyword("OFF"))
      C.Option = "OFF";
    else if (TakesList && !ListSeen) {
      ListSeen = true;
      for (;;) {
        C.Values.push_back(Expression());
        if (!AtOperator(",")) break;
        ++At;
      }
    } else
      Fail("FOR, WHILE, NEXT, ALL or end of line expected");
  }
}

// variable := [ M -> ] name      (only a memory variable can be assigned)
std::string CommandParser::MemoryName() {
  std::string Taken = Name("variable name");
  // Without an arrow the name is the variable itself. With M-> only the part behind the arrow is
  // returned: M->TOTAL = 5 leaves TOTAL in Names[0].
  if (!AtOperator("->")) return Taken;
  // Thrown directly and not through Fail, because At already stands on the arrow and the message
  // should name the alias. Recognize lets any alias through to this point.
  if (Taken != "M") throw LanguageError("M-> expected: only a memory variable can be assigned, not " + Taken + "->");
  ++At;
  return Name("name after ->");
}

// variable = expression
void CommandParser::ParseAssign() {
  C.Names.push_back(MemoryName());
  ExpectOperator("=");
  C.Values.push_back(Expression());
  ExpectEnd();
}

// STORE expression TO variable { , variable }
void CommandParser::ParseStore() {
  // The value comes first and is stored once, however many variables follow: STORE 0 TO A, B gives
  // one entry in Values and two in Names.
  C.Values.push_back(Expression());
  ExpectKeyword("TO");
  for (;;) {
    C.Names.push_back(MemoryName());
    if (!AtOperator(",")) break;
    ++At;
  }
  ExpectEnd();
}

// DO file [ WITH expression { , expression } ]
void CommandParser::ParseDo() {
  if (AtOperator("(")) {
    C.Values.push_back(Expression());
    // An empty name keeps Names[0] present and shows that the file is to be worked out from
    // Values[0].
    C.Names.push_back("");
  } else {
    C.Names.push_back(FileName());
  }
  if (TakeKeyword("WITH")) {
    // Keeps Values[0] for the file expression, so that the arguments start at index 1 in both
    // forms. DO BILL WITH 5, X gives a null pointer, 5 and X; code that walks Values must expect
    // that null.
    if (C.Values.empty()) C.Values.push_back(nullptr);
    for (;;) {
      C.Values.push_back(Expression());
      if (!AtOperator(",")) break;
      ++At;
    }
  }
  ExpectEnd();
}

// SET name ON | OFF      SET name TO text      SET name TO [ file { , file } ]
// SET name TO [ expression ]      SET name [ TO ] word      SET name TO expression
//                                      (which form a name takes: SettingTable)
void CommandParser::ParseSet() {
  if (Current().Kind != TokenKind::Name) Fail("SET what");
  for (const SettingSyntax& Setting : SettingTable) {
    if (!TakeKeyword(Setting.Name)) continue;
    C.Names.push_back(Setting.Name);
    switch (Setting.Form) {
      case SettingForm::Switch:
        if (TakeKeyword("ON"))
          C.Option = "ON";
        else if (TakeKeyword("OFF"))
          C.Option = "OFF";
        else
          Fail("ON or OFF expected");
        break;
      case SettingForm::ToText:
        ExpectKeyword("TO");
        C.RawText = AtEnd() ? "" : Line.substr(Current().Start);
        At = Tokens.size() - 1;
        break;
      case SettingForm::ToFiles:
        ExpectKeyword("TO");
        while (!AtEnd()) {
          C.Names.push_back(FileName());
          if (!AtOperator(",")) break;
          ++At;
        }
        break;
      case SettingForm::ToCondition:
        ExpectKeyword("TO");
        if (!AtEnd()) {
          C.RawText = Line.substr(Current().Start);
          C.Condition = Expression();
        }
        break;
      case SettingForm::ToWord:
        TakeKeyword("TO");
        C.Names.push_back(Name("a word"));
        break;
      case SettingForm::ToValue:
        ExpectKeyword("TO");
        C.Values.push_back(Expression());
        break;
    }
    ExpectEnd();
    return;
  }
  throw LanguageError("SET " + NameKey(Current().Text) + " is not known");
}

// CLEAR [ ALL | TYPEAHEAD | GETS | AUTOMEM ]
void CommandParser::ParseClear() {
  // No word leaves Option empty, meaning the screen. The loop stops at the first match, so a
  // second word is caught by ExpectEnd.
  for (const char* Option : {"ALL", "TYPEAHEAD", "GETS", "AUTOMEM"})
    if (TakeKeyword(Option)) {
      C.Option = Option;
      break;
    }
  ExpectEnd();
}

// ? [ expression { , expression } ]     ?? expression { , expression }
void CommandParser::ParsePrint() {
  if (Tokens[At - 1].Text == "??") C.Option = "SAME LINE";
  while (!AtEnd()) {
    C.Values.push_back(Expression());
    if (!AtOperator(",")) break;
    ++At;
  }
  ExpectEnd();
}

// ACCEPT [prompt] TO name      INPUT [prompt] TO name
void CommandParser::ParseAsk() {
  // An operand that does not begin with TO must be the prompt; without one Values stays empty.
  if (!AtKeyword("TO")) C.Values.push_back(Expression());
  ExpectKeyword("TO");
  C.Names.push_back(Name("variable name"));
  ExpectEnd();
}

// WAIT [prompt] [TO name]
void CommandParser::ParseWait() {
  // Both parts may be missing, so a bare WAIT leaves Values and Names empty.
  if (!AtEnd() && !AtKeyword("TO")) C.Values.push_back(Expression());
  if (TakeKeyword("TO")) C.Names.push_back(Name("variable name"));
  ExpectEnd();
}

// @ row , column [ SAY expression [ PICTURE expression ] ] [ GET clause ]
// @ row , column CLEAR [ TO row , column ]
// @ row , column TO row , column [ DOUBLE ]
void CommandParser::ParseAt() {
  // The position is common to all shapes; the word after it decides the shape. When neither CLEAR
  // nor TO follows, Shape keeps its default Text, and if SAY and GET are missing too, the empty
  // Say and Get mark the form that clears the rest of the row.
  C.At.Row = Expression();
  ExpectOperator(",");
  C.At.Column = Expression();
  if (TakeKeyword("CLEAR")) {
    C.At.Shape = AtClauses::Shapes::Clear;
    // Without TO, ToRow and ToColumn stay null and only the row from the column on is cleared.
    if (TakeKeyword("TO")) {
      C.At.ToRow = Expression();
      ExpectOperator(",");
      C.At.ToColumn = Expression();
    }
    ExpectEnd();
    return;
  }
  if (TakeKeyword("TO")) {
    C.At.Shape = AtClauses::Shapes::Box;
    C.At.ToRow = Expression();
    ExpectOperator(",");
    C.At.ToColumn = Expression();
    if (TakeKeyword("DOUBLE")) C.At.Double = true;
    ExpectEnd();
    return;
  }
  // SAY must come before GET: once ParseAtGet is done, a SAY is refused by the check at the end.
  if (TakeKeyword("SAY")) {
    C.At.Say = Expression();
    if (TakeKeyword("PICTURE")) C.At.SayPicture = Expression();
  }
  if (TakeKeyword("GET")) ParseAtGet();
  if (!AtEnd())
    Fail(C.At.Get.empty() && !C.At.Say ? "SAY, GET, CLEAR, TO or end of line expected"
                                       : "PICTURE, VALID, GET or end of line expected");
}

// GET name [ -> name ] { PICTURE expression | VALID expression }
void CommandParser::ParseAtGet() {
  // The first name is taken as the variable and moves to GetAlias if an arrow turns up: GET
  // M->NAME gives GetAlias M and Get NAME.
  C.At.Get = Name("variable name");
  if (AtOperator("->")) {
    ++At;
    C.At.GetAlias = C.At.Get;
    C.At.Get = Name("name after ->");
  }
  for (;;) {
    // PICTURE and VALID may come in either order but once each. A repeated one ends the loop and
    // is then refused by ParseAt, because it is not the end of the line.
    if (!C.At.GetPicture && TakeKeyword("PICTURE"))
      C.At.GetPicture = Expression();
    else if (!C.At.Valid && TakeKeyword("VALID"))
      C.At.Valid = Expression();
    else
      break;
  }
}

// WSET WINDOW name TO top , left , bottom , right [ DOUBLE ]      WSET SIZE TO top , left , bottom , right
void CommandParser::ParseWindowSet() {
  if (C.Kind == Verb::WindowDefine) {
    ExpectKeyword("WINDOW");
    C.Names.push_back(Name("window name"));
  }
  ExpectKeyword("TO");
  Coordinates(4);
  if (C.Kind == Verb::WindowDefine && TakeKeyword("DOUBLE")) C.Option = "DOUBLE";
  ExpectEnd();
}

// WUSE name [ TITLE expression [ LEFT | CENTER | RIGHT ] ]
void CommandParser::ParseWindowUse() {
  C.Names.push_back(Name("window name"));
  if (TakeKeyword("TITLE")) {
    C.Values.push_back(Expression());
    // The place is looked for only behind a title, so WUSE MAIN LEFT is an error.
    for (const char* Place : {"LEFT", "CENTER", "RIGHT"})
      if (TakeKeyword(Place)) {
        C.Option = Place;
        break;
      }
  }
  ExpectEnd();
}

// USE [ file [ INDEX file { , file } ] [ ALIAS name ] [ AUTOMEM ] [ EXCLUSIVE ] ]
void CommandParser::ParseUse() {
  // A bare USE leaves Names empty, which means closing the table.
  if (AtEnd()) return;
  C.Names.push_back(FileName());
  // The options may come in any order. The index files are appended behind the table's name: USE
  // CUST INDEX A, B gives CUST, A, B.
  while (!AtEnd()) {
    if (TakeKeyword("INDEX")) {
      for (;;) {
        C.Names.push_back(FileName());
        if (!AtOperator(",")) break;
        ++At;
      }
    } else if (TakeKeyword("ALIAS")) {
      // The alias goes to RawText to keep it out of Names, where it would pass for an index file.
      C.RawText = Name("alias");
    } else if (TakeKeyword("AUTOMEM")) {
      C.Option = "AUTOMEM";
    } else if (!TakeKeyword("EXCLUSIVE")) {
      Fail("INDEX, ALIAS, AUTOMEM or end of line expected");
    }
  }
}

// CLOSE DATABASES | DATA | INDEX | ALL
void CommandParser::ParseClose() {
  if (TakeKeyword("DATABASES") || TakeKeyword("DATA"))
    C.Option = "DATABASES";
  else if (TakeKeyword("INDEX"))
    C.Option = "INDEX";
  else if (TakeKeyword("ALL"))
    C.Option = "ALL";
  else
    Fail("DATABASES, INDEX or ALL expected");
  ExpectEnd();
}

// INDEX ON expression TO file
void CommandParser::ParseIndex() {
  ExpectKeyword("ON");
  // Remembers where the key begins, so that its text can be cut out once the expression has been
  // read. In INDEX ON UPPER(NAME) TO X the key starts at 9 and TO at 21; the 12 characters
  // between, less the trailing blank, are UPPER(NAME).
  const size_t KeyStart = Current().Start;
  C.Values.push_back(Expression());
  // The key's text as written goes into the index file's header.
  std::string Key = Line.substr(KeyStart, Current().Start - KeyStart);
  while (!Key.empty() && (Key.back() == ' ' || Key.back() == '\t')) Key.pop_back();
  C.RawText = Key;
  // Must come after the key text is taken: it moves At, whose token marked the end of the key.
  ExpectKeyword("TO");
  C.Names.push_back(FileName());
  ExpectEnd();
}

// GO TOP | BOTTOM | expression      (GOTO too)
void CommandParser::ParseGo() {
  if (TakeKeyword("TOP"))
    C.Option = "TOP";
  else if (TakeKeyword("BOTTOM"))
    C.Option = "BOTTOM";
  else {
    // RECORD is an optional filler word: GO 5 and GO RECORD 5 give the same operands.
    TakeKeyword("RECORD");
    C.Values.push_back(Expression());
  }
  ExpectEnd();
}

// APPEND AUTOMEM | BLANK
void CommandParser::ParseAppend() {
  if (TakeKeyword("AUTOMEM"))
    C.Option = "AUTOMEM";
  else if (TakeKeyword("BLANK"))
    C.Option = "BLANK";
  else
    Fail("AUTOMEM or BLANK expected");
  ExpectEnd();
}

// REPLACE AUTOMEM
// REPLACE { scope clause } name WITH expression { , name WITH expression } { scope clause }
void CommandParser::ParseReplace() {
  if (TakeKeyword("AUTOMEM")) {
    C.Option = "AUTOMEM";
    ExpectEnd();
    return;
  }
  // A word followed by WITH is a field, whatever keyword it looks like.
  while (!(Peek(1).Kind == TokenKind::Name && IsKeyword(Peek(1).Text, "WITH")) && TakeScopeClause()) {
  }
  // Each round adds one name and one value, so Names[i] and Values[i] always belong together.
  for (;;) {
    std::string Field = Name("field name");
    if (AtOperator("->")) {
      ++At;
      // With an alias in front only the field's name is kept.
      Field = Name("field name");
    }
    C.Names.push_back(Field);
    ExpectKeyword("WITH");
    C.Values.push_back(Expression());
    if (!AtOperator(",")) break;
    ++At;
  }
  // Scope clauses may also stand behind the list. REPLACE ALL QTY WITH 0 FOR QTY < 0 takes ALL
  // before the list and the condition here.
  while (!AtEnd())
    if (!TakeScopeClause()) Fail("',', FOR, WHILE, NEXT, ALL, REST or end of line expected");
}

// REPORT FORM file { FOR c | WHILE c | ALL | REST | NEXT n | TO PRINT | NOEJECT | PLAIN | SUMMARY | HEADING expr }
// LABEL FORM file { FOR c | WHILE c | ALL | REST | NEXT n | TO PRINT | SAMPLE }
void CommandParser::ParseForm() {
  ExpectKeyword("FORM");
  C.Names.push_back(FileName());
  while (!AtEnd()) {
    if (TakeKeyword("NOEJECT") || TakeKeyword("PLAIN") || TakeKeyword("SUMMARY") || TakeKeyword("SAMPLE")) {
      C.Option += (C.Option.empty() ? "" : " ") + NameKey(Tokens[At - 1].Text);
      continue;
    }
    if (TakeKeyword("TO")) {
      ExpectKeyword("PRINT");
      C.RawText = "TO PRINT";
      continue;
    }
    if (C.Kind == Verb::ReportForm && C.Values.empty() && TakeKeyword("HEADING")) {
      C.Values.push_back(Expression());
      continue;
    }
    if (!TakeScopeClause()) Fail("FOR, TO PRINT or end of line expected");
  }
}

bool CommandParser::TakeFields() {
  if (!TakeKeyword("FIELDS")) return false;
  if (C.Names.size() > 1) Fail("one FIELDS list");
  for (;;) {
    C.Names.push_back(Name("field name"));
    if (!AtOperator(",")) break;
    ++At;
  }
  return true;
}

bool CommandParser::TakeFileType() {
  const bool Typed = TakeKeyword("TYPE");
  if (TakeKeyword("SDF"))
    C.Option = "SDF";
  else if (TakeKeyword("CSV"))
    C.Option = "CSV";
  else if (TakeKeyword("DELIMITED")) {
    C.Option = "DELIMITED";
    C.RawText = "\"";
    if (TakeKeyword("WITH")) {
      if (TakeKeyword("BLANK"))
        C.RawText = "BLANK";
      else if (!AtEnd() && Current().Text.size() == 1 && Current().Kind != TokenKind::Number)
        C.RawText = Tokens[At++].Text;
      else
        Fail("one character or BLANK expected");
    }
  } else if (Typed)
    Fail("SDF, DELIMITED or CSV expected");
  else
    return false;
  return true;
}

// COPY TO file { FIELDS list | scope clause | [ TYPE ] SDF | DELIMITED [ WITH c | BLANK ] | CSV }
void CommandParser::ParseCopy() {
  ExpectKeyword("TO");
  C.Names.push_back(FileName());
  while (!AtEnd())
    if (!TakeFields() && !TakeFileType() && !TakeScopeClause())
      Fail("FIELDS, FOR, WHILE, SDF, DELIMITED, CSV or end of line expected");
}

// COPY STRUCTURE TO file [ FIELDS list ]
void CommandParser::ParseCopyStructure() {
  ExpectKeyword("TO");
  C.Names.push_back(FileName());
  TakeFields();
  ExpectEnd();
}

// APPEND FROM file { FIELDS list | FOR c | [ TYPE ] SDF | DELIMITED [ WITH c | BLANK ] | CSV }
void CommandParser::ParseAppendFrom() {
  C.Names.push_back(FileName());
  while (!AtEnd()) {
    if (TakeFields() || TakeFileType()) continue;
    if (!TakeKeyword("FOR")) Fail("FIELDS, FOR, SDF, DELIMITED, CSV or end of line expected");
    C.Scope.For = Expression();
  }
}

// LIST STRUCTURE [ TO PRINT ]      DISPLAY STRUCTURE the same
void CommandParser::ParseStructure() {
  if (TakeKeyword("TO")) {
    ExpectKeyword("PRINT");
    C.RawText = "TO PRINT";
  }
  ExpectEnd();
}

// BROWSE { FIELDS name {, name} | FREEZE name | NOAPPEND | NOMODIFY }
void CommandParser::ParseBrowse() {
  while (!AtEnd()) {
    if (TakeKeyword("NOAPPEND") || TakeKeyword("NOMODIFY")) {
      C.Option += (C.Option.empty() ? "" : " ") + NameKey(Tokens[At - 1].Text);
      continue;
    }
    if (C.Names.empty() && TakeKeyword("FIELDS")) {
      NameList();
      continue;
    }
    if (C.RawText.empty() && TakeKeyword("FREEZE")) {
      C.RawText = Name("field name");
      continue;
    }
    Fail("FIELDS, FREEZE, NOAPPEND, NOMODIFY or end of line expected");
  }
}

namespace {

using P = CommandParser;
constexpr unsigned Block = VerbSyntax::BlockWord, Passes = VerbSyntax::PassesControl,
                   Remark = VerbSyntax::RemarkFollows, WholeLine = VerbSyntax::WholeLine;

// One row per verb, in the order of Verb. The words may be cut to four
// letters or more, as every keyword; the parse function reads what follows
// them (nullptr: nothing is read).
// clang-format off
constexpr VerbSyntax VerbTable[] = {
    {Verb::Assign,          {},                  &P::ParseAssign},
    {Verb::Store,           {"STORE"},           &P::ParseStore},
    {Verb::If,              {"IF"},              &P::ParseCondition,       Block},
    {Verb::Else,            {"ELSE"},            &P::ParseBare,            Block | Passes},
    {Verb::EndIf,           {"ENDIF"},           nullptr,                  Block | Passes | Remark},
    {Verb::DoWhile,         {"DO WHILE"},        &P::ParseCondition,       Block},
    {Verb::EndDo,           {"ENDDO"},           nullptr,                  Block | Passes | Remark},
    {Verb::Exit,            {"EXIT"},            &P::ParseBare,            Block | Passes},
    {Verb::Loop,            {"LOOP"},            &P::ParseBare,            Block | Passes},
    {Verb::DoCase,          {"DO CASE"},         &P::ParseBare,            Block},
    {Verb::Case,            {"CASE"},            &P::ParseCondition,       Block | Passes},
    {Verb::Otherwise,       {"OTHERWISE"},       &P::ParseBare,            Block | Passes},
    {Verb::EndCase,         {"ENDCASE"},         nullptr,                  Block | Passes | Remark},
    {Verb::DoFile,          {"DO"},              &P::ParseDo},
    {Verb::Return,          {"RETURN"},          &P::ParseReturn},
    {Verb::Quit,            {"QUIT"},            &P::ParseBare},
    {Verb::Cancel,          {"CANCEL"},          &P::ParseBare},
    {Verb::Public,          {"PUBLIC"},          &P::ParseVariables},
    {Verb::Private,         {"PRIVATE"},         &P::ParseVariables},
    {Verb::Release,         {"RELEASE"},         &P::ParseVariables},
    {Verb::Set,             {"SET"},             &P::ParseSet},
    {Verb::Clear,           {"CLEAR"},           &P::ParseClear},
    {Verb::Print,           {"?", "??"},         &P::ParsePrint},
    {Verb::Accept,          {"ACCEPT"},          &P::ParseAsk},
    {Verb::Input,           {"INPUT"},           &P::ParseAsk},
    {Verb::Wait,            {"WAIT"},            &P::ParseWait},
    {Verb::Read,            {"READ"},            &P::ParseRead},
    {Verb::Sleep,           {"SLEEP"},           &P::ParseValue},
    {Verb::At,              {"@"},               &P::ParseAt},
    {Verb::WindowDefine,    {"WSET"},            &P::ParseWindowSet},
    {Verb::WindowSize,      {"WSET SIZE"},       &P::ParseWindowSet},
    {Verb::WindowSelect,    {"WSELECT"},         &P::ParseValue},
    {Verb::WindowUse,       {"WUSE"},            &P::ParseWindowUse},
    {Verb::WindowClose,     {"WCLOSE"},          &P::ParseOptionalValue},
    {Verb::Use,             {"USE"},             &P::ParseUse},
    {Verb::Close,           {"CLOSE"},           &P::ParseClose},
    {Verb::Index,           {"INDEX"},           &P::ParseIndex},
    {Verb::Seek,            {"SEEK"},            &P::ParseValue},
    {Verb::Skip,            {"SKIP"},            &P::ParseOptionalValue},
    {Verb::Go,              {"GO", "GOTO"},      &P::ParseGo},
    {Verb::Append,          {"APPEND"},          &P::ParseAppend},
    {Verb::Replace,         {"REPLACE"},         &P::ParseReplace},
    {Verb::StoreAutomem,    {"STORE AUTOMEM"},   &P::ParseBare,            WholeLine},
    {Verb::Delete,          {"DELETE"},          &P::ParseBare},
    {Verb::Recall,          {"RECALL"},          &P::ParseBare},
    {Verb::Pack,            {"PACK"},            &P::ParseBare},
    {Verb::List,            {"LIST"},            &P::ParseList},
    {Verb::Display,         {"DISPLAY"},         &P::ParseList},
    {Verb::Locate,          {"LOCATE"},          &P::ParseLocate},
    {Verb::Continue,        {"CONTINUE"},        &P::ParseBare},
    {Verb::Count,           {"COUNT"},           &P::ParseCount},
    {Verb::Erase,           {"ERASE"},           &P::ParseErase},
    {Verb::ReportForm,      {"REPORT"},          &P::ParseForm},
    {Verb::LabelForm,       {"LABEL"},           &P::ParseForm},
    {Verb::DisplayStatus,   {"DISPLAY STATUS", "LIST STATUS"}, &P::ParseBare, WholeLine},
    {Verb::CopyTo,          {"COPY"},            &P::ParseCopy},
    {Verb::CopyStructure,   {"COPY STRUCTURE"},  &P::ParseCopyStructure},
    {Verb::AppendFrom,      {"APPEND FROM"},     &P::ParseAppendFrom},
    {Verb::ListStructure,   {"LIST STRUCTURE", "DISPLAY STRUCTURE"}, &P::ParseStructure},
    {Verb::Browse,          {"BROWSE"},          &P::ParseBrowse},
    {Verb::Broken,          {},                  nullptr},
};
// clang-format on

constexpr bool InVerbOrder() {
  for (size_t I = 0; I < std::size(VerbTable); ++I)
    if (static_cast<size_t>(VerbTable[I].Kind) != I) return false;
  return std::size(VerbTable) == static_cast<size_t>(Verb::Broken) + 1;
}
static_assert(InVerbOrder(), "VerbTable holds one row per verb, in the order of Verb");

}  // namespace

std::span<const VerbSyntax> VerbSyntaxes() { return VerbTable; }

const VerbSyntax& SyntaxOf(Verb Kind) { return VerbTable[static_cast<size_t>(Kind)]; }

std::span<const SettingSyntax> SettingSyntaxes() { return SettingTable; }

const char* VerbName(Verb Kind) {
  const char* Words = SyntaxOf(Kind).Words[0];
  return Words ? Words : "command";
}

// Turns the parser's exceptions into a Command with a Problem. The parser writes straight into C,
// so after a failure C is built anew, and a faulty command carries no half-read operands.
Command ParseCommandNow(const std::string& Text, int Line) {
  Command C;
  C.Line = Line;
  C.Text = Text;
  try {
    CommandParser Parser(Text, C);
    Parser.Parse();
  } catch (const Unrecognized&) {
    C = Command();
    C.Line = Line;
    C.Text = Text;
    C.Kind = Verb::Broken;
    C.Problem = "UNRECOGNIZED COMMAND VERB";
  } catch (const LanguageError& Error) {
    // A known command keeps its kind, so that a broken IF or DO WHILE still
    // holds its block together: ignored, its condition counts as false.
    const Verb Known = C.Kind;
    // Known has to be saved before this line, which sets Kind back to Broken. IF X > thus comes
    // out as an If with a Problem and no Condition.
    C = Command();
    C.Line = Line;
    C.Text = Text;
    C.Kind = Known;
    C.Problem = Error.what();
  }
  return C;
}

Command ParseCommand(const std::string& Text, int Line) {
  if (!HoldsMacro(Text)) return ParseCommandNow(Text, Line);
  Command C;
  C.Line = Line;
  C.Text = Text;
  C.Deferred = true;
  // Only the kind is known before the macro is substituted; a line whose
  // first word is the macro is sorted out when it runs.
  try {
    Command Scratch;
    CommandParser Parser(Text, Scratch);
    C.Kind = Parser.Recognize().Kind;
  } catch (...) {
    C.Kind = Verb::Broken;
  }
  return C;
}

}  // namespace language
