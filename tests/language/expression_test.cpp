// Expressions: operators and their precedence, comparisons under SET EXACT
// OFF, every function, and the errors.
#include <gtest/gtest.h>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "language/value_text.h"
#include "tests/language/test_environment.h"

namespace {

using values::Value;

// The value of an expression as "TYPE:text", text as ? shows it (numbers without their padding).
std::string Work(const std::string& Text, language_test::TestEnvironment& Env) {
  // A LanguageError from parsing or evaluation passes straight to the caller; the error table
  // below depends on that.
  const Value V = language::Evaluate(*language::ParseExpressionText(Text), Env);
  std::string Shown = language::DisplayText(V);
  // Only the padding in front is removed, so decimals stay as shown: 7 / 2 is "N:3.50", not
  // "N:3.5".
  if (V.Type == values::ValueType::Numeric) Shown = Shown.substr(Shown.find_first_not_of(' '));
  return language::TypeLetter(V.Type) + ":" + Shown;
}

// Each test gets its own copy and may change it, as the EXACT and TYPE(SELF) tests do, without
// affecting the others.
language_test::TestEnvironment SampleEnvironment() {
  language_test::TestEnvironment Env;
  // Padded to ten characters like a database field, so LEN(NAME) is 10 and TRIM(NAME) + "!" has
  // blanks to remove.
  Env.Memory["NAME"] = Value::Character("SMITH     ");
  Env.Memory["N"] = Value::Numeric(7);
  Env.Memory["CHOICE"] = Value::Character("A");
  Env.Memory["BLANK"] = Value::Character(" ");
  Env.Memory["FLAG"] = Value::Boolean(true);
  // The same name exists as a memory variable and as a field with different values, which shows
  // which of the two an expression picked.
  Env.Memory["LASTNAME"] = Value::Character("memory");
  Env.Fields["LASTNAME"] = Value::Character("JONES     ");
  return Env;
}

struct Case {
  const char* Expression;
  // The whole result in the value tables, but just a part of the message in the error table.
  const char* Expected;
};

TEST(Expressions, WorkOutAsTheDialectDoes) {
  // Equal levels group from the left, powers included: 2 ** 3 ** 2 is 8 ** 2 = 64, not 2 ** 9.
  // Unary minus binds tighter than a power, so -2 ** 2 is 4. In .NOT. 1 + 1 = 2 the sum and the
  // relation come first, which leaves .NOT. .T. The right side of .AND. and .OR. is not
  // type-checked once the left side decides, so .F. .AND. 1 is .F. With EXACT off a comparison
  // stops at the end of the right-hand string: "ABC" = "A" holds, "A" = "ABC" does not.
  const Case Cases[] = {
      // precedence: unary minus, then powers, products, sums, relations, .NOT., .AND., .OR.
      {"1 + 2 * 3", "N:7"},
      {"(1 + 2) * 3", "N:9"},
      {"2 ** 3 ** 2", "N:64"},
      {"2 ^ 10", "N:1024"},
      {"-2 ** 2", "N:4"},
      {"10 - 4 - 3", "N:3"},
      {"7 / 2", "N:3.50"},
      {"8 / 2", "N:4"},
      {"INT((77 - 20)/2)", "N:28"},
      {"1 + 2 = 3", "L:.T."},
      {".NOT. 1 = 2", "L:.T."},
      {".T. .OR. .F. .AND. .F.", "L:.T."},
      {"(.T. .OR. .F.) .AND. .F.", "L:.F."},
      {".NOT. .T. .OR. .T.", "L:.T."},
      {".y. .and. .N.", "L:.F."},
      {"3 # 4", "L:.T."},
      {"3 <> 3", "L:.F."},
      {"3 <= 3 .AND. 4 >= 5", "L:.F."},
      // one level groups from the left; a looser operator ends a tighter run
      {"1 - 2 * 3 - 4", "N:-9"},
      {"8 / 2 / 2", "N:2"},
      {"2 * 3 ** 2", "N:18"},
      {"-2 ^ 2 * 3", "N:12"},
      {"1 < 2 = .T.", "L:.T."},
      {".T. .AND. .F. .OR. .T. .AND. .T.", "L:.T."},
      // prefixes: signs before any operand, .NOT. after .AND., .OR. and .NOT.
      {"- - 2", "N:2"},
      {"1 - -1 - +1", "N:1"},
      {"2 ** -1", "N:0.50"},
      {".NOT. .NOT. .T.", "L:.T."},
      {".T. .AND. .NOT. .F.", "L:.T."},
      {".NOT. 1 + 1 = 2", "L:.F."},
      {".NOT. .T. = .F.", "L:.T."},
      {".F. .AND. 1", "L:.F."},
      {".T. .OR. 1", "L:.T."},
      // strings: joining, - moves trailing blanks, $ and EXACT OFF comparison
      {"\"AB\" + 'CD' + [EF]", "C:ABCDEF"},
      {"\"AB  \" - \"CD\"", "C:ABCD  "},
      {"\"ABC\" = \"A\"", "L:.T."},
      {"\"A\" = \"\"", "L:.T."},
      {"\"A\" = \"ABC\"", "L:.F."},
      {"\"A \" = \"A\"", "L:.T."},
      {"\"A\" = \"A \"", "L:.F."},
      {"\"ABD\" > \"ABC\"", "L:.T."},
      {"\"ABC\" <> \"AB\"", "L:.F."},
      {"CHOICE $ \"ABCDEQ\"", "L:.T."},
      {"BLANK $ \"ABCDEQ\"", "L:.F."},
      {"\"\" $ \"ABC\"", "L:.F."},
      // names: the field first, then the memory variable; M-> is always the memory variable
      {"LASTNAME", "C:JONES     "},
      {"M->LASTNAME", "C:memory"},
      {"m->lastname", "C:memory"},
      {"CLIENTS->LASTNAME", "C:JONES     "},
      {"UPPER (NAME)", "C:SMITH     "},
      {"TRIM(NAME) + \"!\"", "C:SMITH!"},
      // dates
      {"CTOD(\"05/14/88\") + 30", "D:06/13/88"},
      {"30 + CTOD(\"05/14/88\")", "D:06/13/88"},
      {"CTOD(\"05/14/88\") - CTOD(\"01/01/88\")", "N:134"},
      {"CTOD(\"05/14/88\") - 14", "D:04/30/88"},
      {"CTOD(\"05/14/88\") > CTOD(\"05/13/88\")", "L:.T."},
      {"CTOD(\"02/30/88\")", "D:  /  /  "},
  };
  // The rows share one environment, so a row that changed it would influence the rows after it.
  language_test::TestEnvironment Env = SampleEnvironment();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expression);
    EXPECT_EQ(Work(C.Expression, Env), C.Expected);
  }
}

TEST(Expressions, ExactOnComparesWholeStrings) {
  // The first two rows are true in the table above, where EXACT is off; here both strings must
  // match to the end.
  const Case Cases[] = {
      {"\"ABC\" = \"A\"", "L:.F."},
      {"\"A\" = \"\"", "L:.F."},
      {"\"ABC\" = \"ABC\"", "L:.T."},
  };
  language_test::TestEnvironment Env = SampleEnvironment();
  Env.Exact = true;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expression);
    EXPECT_EQ(Work(C.Expression, Env), C.Expected);
  }
}

// DATE(), TIME(), RECNO(), RECCOUNT() and FILE() get fixed answers from the test environment, so
// the results do not depend on the day or the machine.
TEST(Functions, EveryOneGivesItsValue) {
  // INT cuts towards zero, so INT(-7.9) is -7, while MOD takes the sign of its divisor: -7 + 3 * 3
  // = 2. CENTER puts blanks in front only and assumes 80 columns when no width is given: 20
  // characters get (80 - 20) / 2 = 30 blanks, a length of 50. An odd remainder is rounded down, so
  // "ABC" in 10 gets 3. IIF works out just the branch it picks, or 1/0 would fail here. TYPE takes
  // the text of an expression and answers "U" for an unknown name as well as for a syntax error.
  const Case Cases[] = {
      {"ABS(-3)", "N:3"},
      {"ASC(\"A\")", "N:65"},
      {"AT(\"C\", \"ABCD\")", "N:3"},
      {"AT(\"X\", \"ABCD\")", "N:0"},
      {"BOF()", "L:.F."},
      {"CDOW(CTOD(\"05/14/88\"))", "C:Saturday"},
      {"CENTER(\"AB\", 10)", "C:    AB"},
      {"CENTER(\"ABC\", 10)", "C:   ABC"},
      {"LEN(CENTER(\"Index File not found\"))", "N:50"},
      {"CENTER(\"ABCDEFGHIJ\", 4)", "C:ABCD"},
      {"CHR(65)", "C:A"},
      {"CMONTH(CTOD(\"05/14/88\"))", "C:May"},
      {"DTOC(DATE())", "C:05/14/88"},
      {"DAY(DATE())", "N:14"},
      {"DELETED()", "L:.F."},
      {"DISKSPACE() > 0", "L:.T."},
      {"DOW(CTOD(\"05/14/88\"))", "N:7"},
      {"DTOS(CTOD(\"05/14/88\"))", "C:19880514"},
      {"EOF()", "L:.T."},
      {"FILE(\"CLIENTS.NDX\")", "L:.T."},
      {"FILE(\"NOPE.NDX\")", "L:.F."},
      {"FOUND()", "L:.F."},
      {"IIF(N > 5, \"big\", 1/0)", "C:big"},
      {"INT(7.9)", "N:7"},
      {"INT(-7.9)", "N:-7"},
      {"ISALPHA(\"a1\")", "L:.T."},
      {"ISDIGIT(\"1a\")", "L:.T."},
      {"ISLOWER(\"aB\")", "L:.T."},
      {"ISUPPER(\"aB\")", "L:.F."},
      {"LEFT(\"ABCD\", 2)", "C:AB"},
      {"LEN(NAME)", "N:10"},
      {"LOWER(\"AbC\")", "C:abc"},
      {"LTRIM(\"  A \")", "C:A "},
      {"LTRIM(STR(YEAR(DATE())))", "C:1988"},
      {"MAX(3, 9)", "N:9"},
      {"MIN(3, 9)", "N:3"},
      {"MOD(7, 3)", "N:1"},
      {"MOD(-7, 3)", "N:2"},
      {"MONTH(DATE())", "N:5"},
      {"RECCOUNT()", "N:7"},
      {"RECNO()", "N:3"},
      {"REPLICATE(\"AB\", 3)", "C:ABABAB"},
      {"RIGHT(\"ABCD\", 2)", "C:CD"},
      {"ROUND(2.456, 2)", "N:2.46"},
      {"RTRIM(\"A  \")", "C:A"},
      {"SPACE(3) + \"X\"", "C:   X"},
      {"SQRT(16)", "N:4"},
      {"STR(12)", "C:        12"},
      {"STR(3.14159, 6, 2)", "C:  3.14"},
      {"STR(123456, 3)", "C:***"},
      {"STUFF(\"ABCD\", 2, 2, \"xyz\")", "C:AxyzD"},
      {"SUBSTR(\"ABCDE\", 2, 3)", "C:BCD"},
      {"SUBSTR(\"ABCDE\", 4)", "C:DE"},
      {"TIME()", "C:09:30:05"},
      {"TRIM(\"AB  \")", "C:AB"},
      {"TYPE(\"N\")", "C:N"},
      {"TYPE(\"NAME\")", "C:C"},
      {"TYPE(\"NOSUCH\")", "C:U"},
      {"TYPE(\"1 +\")", "C:U"},
      {"UPPER(\"abc\")", "C:ABC"},
      {"VAL(\" 12.5abc\")", "N:12.5"},
      {"VAL(\"x\")", "N:0"},
      {"YEAR(DATE())", "N:1988"},
  };
  language_test::TestEnvironment Env = SampleEnvironment();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expression);
    EXPECT_EQ(Work(C.Expression, Env), C.Expected);
  }
}

TEST(Expressions, ErrorsSayWhatIsWrong) {
  // Types are checked step by step from the left: in 1 = 2 = 3 the first relation gives a logical,
  // which then cannot be compared with 3. .F. .OR. 1 fails because .F. does not decide an .OR., so
  // the right side is needed. In 1 == 1 the first sign is already the relation, and the second
  // stands where an operand is due. 65,536 and 256 are the first values beyond the bounds of SPACE
  // and CHR.
  const Case Cases[] = {
      {"1 + \"A\"", "Data type mismatch"},
      {"\"A\" * 2", "Data type mismatch"},
      {".NOT. 1", "Data type mismatch"},
      {"NOSUCH + 1", "Variable not found: NOSUCH"},
      {"M->NOSUCH", "Variable not found: M->NOSUCH"},
      {"NOFUNC(1)", "Unknown function: NOFUNC()"},
      {"LEN(1)", "Data type mismatch"},
      {"LEN()", "LEN() takes 1 argument"},
      {"1 / 0", "Division by zero"},
      {"MOD(1, 0)", "Division by zero"},
      {"SPACE(65536)", "String longer than 65,535 bytes"},
      {"SPACE(65535) + \"X\"", "String longer than 65,535 bytes"},
      {"REPLICATE(\"AB\", 40000)", "String longer than 65,535 bytes"},
      {"CENTER(\"A\", 10^9)", "String longer than 65,535 bytes"},
      {"CENTER(\"X\"", "')' expected"},
      {"1 +", "expression expected"},
      {"\"open", "closing \" of the string missing"},
      {"(1", "')' expected"},
      {"1 2", "end of expression expected"},
      {"SQRT(-1)", "negative"},
      {"CHR(256)", "0 to 255"},
      {"\"A\" < 1", "Data type mismatch"},
      {".T. < .F.", "Data type mismatch"},
      // operators are named as the dialect spells them, # as <> and ^ as **
      {"2 ^ \"A\"", "Data type mismatch: numeric ** character"},
      {"1 # \"A\"", "Data type mismatch: numeric <> character"},
      {"1 .AND. .F.", "Data type mismatch: numeric .AND. logical"},
      {".F. .OR. 1", "Data type mismatch: logical .OR. numeric"},
      {"1 = 2 = 3", "Data type mismatch: logical = numeric"},
      {"\"A\" $ 1", "Data type mismatch: character $ numeric"},
      {"-\"A\"", "Data type mismatch: - character"},
      {".NOT. \"A\"", "Data type mismatch: .NOT. character"},
      // a prefix where it cannot stand, and operators the dialect lacks
      {"1 = .NOT. .T.", "expression expected, not .NOT."},
      {"- .NOT. .T.", "expression expected, not .NOT."},
      {"1 .NOT. 2", "end of expression expected, not .NOT."},
      {"1 + .AND.", "expression expected, not .AND."},
      {"1 == 1", "expression expected, not ="},
      {"1 != 2", "end of expression expected, not !"},
      {"!.T.", "expression expected, not !"},
      {"7 % 2", "end of expression expected, not %"},
  };
  language_test::TestEnvironment Env = SampleEnvironment();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expression);
    try {
      Work(C.Expression, Env);
      // Reached when nothing was thrown. The failure is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "no error";
    } catch (const language::LanguageError& E) {
      // A fragment is enough: "negative" matches the longer message about SQRT().
      EXPECT_NE(std::string(E.what()).find(C.Expected), std::string::npos) << E.what();
    }
  }
}

// Deep nesting is an error, never a stack overflow.
TEST(Expressions, DeepNestingIsAnErrorNotACrash) {
  // Each pair is the text repeated before and after the operand. The call shape opens two
  // parentheses per level and so closes two; the prefix operators have nothing to close.
  const std::string Shapes[][2] = {{"(", ")"}, {"LEN(SPACE(", "))"}, {"-", ""}, {".NOT. ", ""}};
  language_test::TestEnvironment Env = SampleEnvironment();
  for (const auto& Shape : Shapes) {
    std::string Text;
    for (int I = 0; I < 10000; ++I) Text += Shape[0];
    // The pairs are balanced around one operand, so the depth is what the parser has to object to.
    Text += "1";
    for (int I = 0; I < 10000; ++I) Text += Shape[1];
    SCOPED_TRACE(Shape[0]);
    // The text is parsed but never evaluated, so the bound must take effect in the parser, before
    // a deep tree exists.
    EXPECT_THROW(language::ParseExpressionText(Text), language::LanguageError);
  }
  // A long flat sum is no nesting at all.
  std::string Sum = "1";
  // Ten thousand operators of one level must not count towards the nesting bound; the result is 1
  // + 10000.
  for (int I = 0; I < 10000; ++I) Sum += "+1";
  EXPECT_EQ(Work(Sum, Env), "N:10001");
  // Well within the bound: fine.
  std::string Nested;
  // Fifty levels must stay usable, so the bound may not be lowered below that.
  for (int I = 0; I < 50; ++I) Nested += "(";
  Nested += "2";
  for (int I = 0; I < 50; ++I) Nested += ")";
  EXPECT_EQ(Work(Nested, Env), "N:2");
}

// TYPE() of a text that asks for TYPE() of itself comes to an end.
TEST(Expressions, SelfReferringTypeEnds) {
  language_test::TestEnvironment Env = SampleEnvironment();
  // Working out TYPE(SELF) means reading the text in SELF, which asks for TYPE(SELF) again;
  // without a limit this would recurse forever.
  Env.Memory["SELF"] = Value::Character("TYPE(SELF)");
  // The answer is "C" because TYPE() itself gives a character value.
  EXPECT_EQ(Work("TYPE(SELF)", Env), "C:C");
}

}  // namespace
