// Parsing one command. One function per command form, each headed by the
// form it reads; keywords may be cut to four letters or more.
#include "language/command.h"

#include "language/errors.h"
#include "language/expression_parser.h"
#include "language/lexer.h"
#include "language/source_reader.h"

namespace language {

namespace {

struct VerbWord {
  const char* Word;
  Verb Kind;
};

// The first words of the commands; DO is sorted out by what follows it.
const VerbWord VerbWords[] = {
    {"ACCEPT", Verb::Accept},
    {"APPEND", Verb::Append},
    {"CANCEL", Verb::Cancel},
    {"CASE", Verb::Case},
    {"CLEAR", Verb::Clear},
    {"CLOSE", Verb::Close},
    {"CONTINUE", Verb::Continue},
    {"COUNT", Verb::Count},
    {"DELETE", Verb::Delete},
    {"DISPLAY", Verb::Display},
    {"ELSE", Verb::Else},
    {"ENDCASE", Verb::EndCase},
    {"ENDDO", Verb::EndDo},
    {"ENDIF", Verb::EndIf},
    {"ERASE", Verb::Erase},
    {"EXIT", Verb::Exit},
    {"GO", Verb::Go},
    {"GOTO", Verb::Go},
    {"IF", Verb::If},
    {"INDEX", Verb::Index},
    {"INPUT", Verb::Input},
    {"LABEL", Verb::LabelForm},
    {"LIST", Verb::List},
    {"LOCATE", Verb::Locate},
    {"LOOP", Verb::Loop},
    {"OTHERWISE", Verb::Otherwise},
    {"PACK", Verb::Pack},
    {"PRIVATE", Verb::Private},
    {"PUBLIC", Verb::Public},
    {"QUIT", Verb::Quit},
    {"READ", Verb::Read},
    {"RECALL", Verb::Recall},
    {"RELEASE", Verb::Release},
    {"REPLACE", Verb::Replace},
    {"REPORT", Verb::ReportForm},
    {"RETURN", Verb::Return},
    {"SEEK", Verb::Seek},
    {"SET", Verb::Set},
    {"SKIP", Verb::Skip},
    {"SLEEP", Verb::Sleep},
    {"STORE", Verb::Store},
    {"USE", Verb::Use},
    {"WAIT", Verb::Wait},
    {"WCLOSE", Verb::WindowClose},
    {"WSELECT", Verb::WindowSelect},
    {"WSET", Verb::WindowDefine},
    {"WUSE", Verb::WindowUse},
};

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
    {"COLOR",      SettingForm::ToText},
    {"INDEX",      SettingForm::ToFiles},
    {"FILTER",     SettingForm::ToCondition},
};
// clang-format on

struct Unrecognized {};

class CommandParser {
 public:
  CommandParser(const std::string& Text, Command& Into) : Line(Text), Tokens(ReadTokens(Text, &LexProblem)), C(Into) {}

  Verb Recognize();
  void Parse();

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
  void ScopeClauses(bool TakesList, bool TakesTo);

  // Command forms
  void ParseAssign();
  void ParseStore();
  void ParseDo();
  void ParseSet();
  void ParseClear();
  void ParsePrint();
  void ParseAsk();
  void ParseWait();
  void ParseAt();
  void ParseAtGet();
  void ParseWindowSet();
  void ParseWindowUse();
  void ParseUse();
  void ParseClose();
  void ParseIndex();
  void ParseGo();
  void ParseAppend();
  void ParseReplace();
  void ParseForm();

  const std::string& Line;
  std::string LexProblem;  // a string left open: the tokens end before it
  std::vector<Token> Tokens;
  Command& C;
  size_t At = 0;
};

Verb CommandParser::Recognize() {
  const Token& First = Current();
  if (First.Kind == TokenKind::Operator) {
    if (First.Text == "@") return Verb::At;
    if (First.Text == "?" || First.Text == "??") return Verb::Print;
    throw Unrecognized();
  }
  if (First.Kind != TokenKind::Name) throw Unrecognized();
  if (Peek(1).Kind == TokenKind::Operator && Peek(1).Text == "=") return Verb::Assign;
  // M->NAME = expr: the memory variable, whatever field has its name.
  if (Peek(1).Kind == TokenKind::Operator && Peek(1).Text == "->" && Peek(2).Kind == TokenKind::Name &&
      Peek(3).Kind == TokenKind::Operator && Peek(3).Text == "=")
    return Verb::Assign;
  if (NameKey(First.Text) == "DO") {
    const Token& Next = Peek(1);
    if (Next.Kind == TokenKind::Name && IsKeyword(Next.Text, "WHILE")) return Verb::DoWhile;
    if (Next.Kind == TokenKind::Name && IsKeyword(Next.Text, "CASE")) return Verb::DoCase;
    return Verb::DoFile;
  }
  for (const VerbWord& W : VerbWords)
    if (IsKeyword(First.Text, W.Word)) {
      if (W.Kind == Verb::Store && Peek(1).Kind == TokenKind::Name && IsKeyword(Peek(1).Text, "AUTOMEM") &&
          Peek(2).Kind == TokenKind::End)
        return Verb::StoreAutomem;
      if (W.Kind == Verb::WindowDefine && Peek(1).Kind == TokenKind::Name && IsKeyword(Peek(1).Text, "SIZE"))
        return Verb::WindowSize;
      return W.Kind;
    }
  throw Unrecognized();
}

void CommandParser::Parse() {
  C.Kind = Recognize();
  // What follows ENDIF, ENDDO and ENDCASE is a remark, read by nobody: a
  // stray quote in it (ENDDO (it's the main loop)) opens no string.
  if (C.Kind == Verb::EndIf || C.Kind == Verb::EndDo || C.Kind == Verb::EndCase) return;
  if (!LexProblem.empty()) throw LanguageError(LexProblem);
  if (C.Kind != Verb::Assign) ++At;
  switch (C.Kind) {
    case Verb::Assign: ParseAssign(); break;
    case Verb::Store: ParseStore(); break;
    case Verb::StoreAutomem: ++At; break;
    case Verb::If:
    case Verb::Case:
      C.Condition = Expression();
      ExpectEnd();
      break;
    case Verb::DoWhile:
      ++At;
      C.Condition = Expression();
      ExpectEnd();
      break;
    case Verb::DoCase:
      ++At;
      ExpectEnd();
      break;
    case Verb::DoFile: ParseDo(); break;
    case Verb::EndIf:
    case Verb::EndDo:
    case Verb::EndCase: break;  // sorted out above
    case Verb::Return:
      if (TakeKeyword("TO")) {
        ExpectKeyword("MASTER");
        C.Option = "MASTER";
      }
      ExpectEnd();
      break;
    case Verb::Public:
    case Verb::Private:
    case Verb::Release:
      if (C.Kind != Verb::Public && TakeKeyword("ALL"))
        C.Option = "ALL";
      else
        NameList();
      ExpectEnd();
      break;
    case Verb::Set: ParseSet(); break;
    case Verb::Clear: ParseClear(); break;
    case Verb::Print: ParsePrint(); break;
    case Verb::Accept:
    case Verb::Input: ParseAsk(); break;
    case Verb::Wait: ParseWait(); break;
    case Verb::Read:
      TakeKeyword("SAVE");
      ExpectEnd();
      break;
    case Verb::Sleep:
    case Verb::Seek:
    case Verb::WindowSelect:
      C.Values.push_back(Expression());
      ExpectEnd();
      break;
    case Verb::Skip:
    case Verb::WindowClose:
      if (!AtEnd()) C.Values.push_back(Expression());
      ExpectEnd();
      break;
    case Verb::At: ParseAt(); break;
    case Verb::WindowDefine:
    case Verb::WindowSize: ParseWindowSet(); break;
    case Verb::WindowUse: ParseWindowUse(); break;
    case Verb::Use: ParseUse(); break;
    case Verb::Close: ParseClose(); break;
    case Verb::Index: ParseIndex(); break;
    case Verb::Go: ParseGo(); break;
    case Verb::Append: ParseAppend(); break;
    case Verb::Replace: ParseReplace(); break;
    case Verb::List:
    case Verb::Display:
      if (TakeKeyword("OFF")) C.Option = "OFF";
      ScopeClauses(true, false);
      break;
    case Verb::Locate: ScopeClauses(false, false); break;
    case Verb::Count:
      ScopeClauses(false, true);
      if (C.Names.empty()) Fail("TO expected");
      break;
    case Verb::Erase:
      C.Names.push_back(FileName());
      ExpectEnd();
      break;
    case Verb::ReportForm:
    case Verb::LabelForm: ParseForm(); break;
    case Verb::Else:
    case Verb::Otherwise:
    case Verb::Exit:
    case Verb::Loop:
    case Verb::Quit:
    case Verb::Cancel:
    case Verb::Delete:
    case Verb::Recall:
    case Verb::Pack:
    case Verb::Continue: ExpectEnd(); break;
    case Verb::Broken: break;
  }
}

std::string CommandParser::Name(const char* What) {
  if (Current().Kind != TokenKind::Name) Fail(std::string(What) + " expected");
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
  const size_t Start = Current().Start;
  size_t End = Start;
  while (End < Line.size() && Line[End] != ' ' && Line[End] != '\t' && Line[End] != ',') ++End;
  if (End == Start) Fail("file name expected");
  while (!AtEnd() && Current().Start < End) ++At;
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
  bool ListSeen = false;
  while (!AtEnd()) {
    if (TakeScopeClause())
      continue;
    else if (TakeKeyword("TO")) {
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
  if (!AtOperator("->")) return Taken;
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
    C.Names.push_back("");
  } else {
    C.Names.push_back(FileName());
  }
  if (TakeKeyword("WITH")) {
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
// SET name TO [ expression ]          (which form a name takes: SettingTable)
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
        if (!AtEnd()) C.Condition = Expression();
        break;
    }
    ExpectEnd();
    return;
  }
  throw LanguageError("SET " + NameKey(Current().Text) + " is not known");
}

// CLEAR [ ALL | TYPEAHEAD | GETS | AUTOMEM ]
void CommandParser::ParseClear() {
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
  if (!AtKeyword("TO")) C.Values.push_back(Expression());
  ExpectKeyword("TO");
  C.Names.push_back(Name("variable name"));
  ExpectEnd();
}

// WAIT [prompt] [TO name]
void CommandParser::ParseWait() {
  if (!AtEnd() && !AtKeyword("TO")) C.Values.push_back(Expression());
  if (TakeKeyword("TO")) C.Names.push_back(Name("variable name"));
  ExpectEnd();
}

// @ row , column [ SAY expression [ PICTURE expression ] ] [ GET clause ]
// @ row , column CLEAR [ TO row , column ]
// @ row , column TO row , column [ DOUBLE ]
void CommandParser::ParseAt() {
  C.At.Row = Expression();
  ExpectOperator(",");
  C.At.Column = Expression();
  if (TakeKeyword("CLEAR")) {
    C.At.Shape = AtClauses::Shapes::Clear;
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
  C.At.Get = Name("variable name");
  if (AtOperator("->")) {
    ++At;
    C.At.GetAlias = C.At.Get;
    C.At.Get = Name("name after ->");
  }
  for (;;) {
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
  if (C.Kind == Verb::WindowSize) {
    ++At;
  } else {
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
  if (AtEnd()) return;
  C.Names.push_back(FileName());
  while (!AtEnd()) {
    if (TakeKeyword("INDEX")) {
      for (;;) {
        C.Names.push_back(FileName());
        if (!AtOperator(",")) break;
        ++At;
      }
    } else if (TakeKeyword("ALIAS")) {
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
  const size_t KeyStart = Current().Start;
  C.Values.push_back(Expression());
  // The key's text as written goes into the index file's header.
  std::string Key = Line.substr(KeyStart, Current().Start - KeyStart);
  while (!Key.empty() && (Key.back() == ' ' || Key.back() == '\t')) Key.pop_back();
  C.RawText = Key;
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
  for (;;) {
    std::string Field = Name("field name");
    if (AtOperator("->")) {
      ++At;
      Field = Name("field name");
    }
    C.Names.push_back(Field);
    ExpectKeyword("WITH");
    C.Values.push_back(Expression());
    if (!AtOperator(",")) break;
    ++At;
  }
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

}  // namespace

std::span<const SettingSyntax> SettingSyntaxes() { return SettingTable; }

const char* VerbName(Verb Kind) {
  switch (Kind) {
    case Verb::If: return "IF";
    case Verb::Else: return "ELSE";
    case Verb::EndIf: return "ENDIF";
    case Verb::DoWhile: return "DO WHILE";
    case Verb::EndDo: return "ENDDO";
    case Verb::DoCase: return "DO CASE";
    case Verb::Case: return "CASE";
    case Verb::Otherwise: return "OTHERWISE";
    case Verb::EndCase: return "ENDCASE";
    case Verb::Exit: return "EXIT";
    case Verb::Loop: return "LOOP";
    default: return "command";
  }
}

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
    C.Kind = Parser.Recognize();
  } catch (...) {
    C.Kind = Verb::Broken;
  }
  return C;
}

}  // namespace language
