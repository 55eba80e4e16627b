/*
 * Prints an answers file to fill in, after putting the screen file name through the checks that a
 * batch run makes. All refusals come before the first output, so a refused name leaves Out
 * untouched. The lines read by ScreenFileProblem are the ones searched for slots, so the [[field]]
 * tables describe the very text that was checked. Keys and limits come from AnswerKeys and
 * WorkScreenQuestions, which the batch run uses as well.
 */
#include "generator/answers_template.h"

#include <cstdio>

#include "generator/answer_checks.h"
#include "generator/answers_file.h"
#include "generator/batch_run.h"
#include "generator/error_stops.h"
#include "generator/field_types.h"
#include "generator/forms_template.h"
#include "generator/run_state.h"
#include "generator/scanner.h"
#include "generator/screen_file.h"
#include "platform/cp437.h"
#include "platform/messages.h"

namespace generator {

namespace {

// What the answer to a question must be, for its comment.
std::string RuleText(const QuestionRule& Rule) {
  // The prompt's trailing blanks go, so that the colon follows its last word.
  std::string Prompt = Rule.Prompt;
  while (!Prompt.empty() && Prompt.back() == ' ') Prompt.pop_back();
  std::string Text = "# " + Prompt + ": at most " + std::to_string(Rule.MaxLength) + " characters";
  if (Rule.MinLength > 0) Text += ", at least " + std::to_string(Rule.MinLength);
  if (!Rule.Ending.empty()) Text += ", ending in " + Rule.Ending;
  if (Rule.MayBeEmpty) Text += ", may stay empty";
  return Text;
}

}  // namespace

std::string TomlString(const std::string& Utf8) {
  std::string Text = "\"";
  for (char C : Utf8) {
    // As a signed char such a byte would be negative, and would be taken for a control character
    // below.
    const auto B = static_cast<unsigned char>(C);
    if (C == '"' || C == '\\') {
      Text += '\\';
      Text += C;
    } else if (B < 0x20 || B == 0x7f) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04X", B);
      Text += Escape;
    } else {
      Text += C;
    }
  }
  return Text + "\"";
}

int PrintAnswersTemplate(const std::string& ScreenFileName, const RunSettings& Settings, std::ostream& Out,
                         std::ostream& Err) {
  const QuestionRule& Rule = RuleOf(Question::ScreenFile);
  auto Complain = [&Err](const std::string& Message) { Err << platform::MessageLine(Message) << '\n'; };
  const std::string Shown = "\"" + platform::ShownValue(ScreenFileName) + "\"";
  // "forms/CLIENTS.ASC" is split into the folder "forms" and the name "CLIENTS.ASC". For
  // "/CLIENTS.ASC" the part before the slash is empty, so the folder is set to "/".
  if (const size_t Slash = ScreenFileName.rfind('/'); Slash != std::string::npos) {
    // The work screen's rule: the name as it stands in the current directory.
    const std::string Folder = Slash == 0 ? "/" : ScreenFileName.substr(0, Slash);
    Complain("screen file name " + Shown +
             " names a folder: give the name as it stands in the current directory, from that folder: cd " +
             platform::ShownValue(Folder) + " && " + platform::ProgramName() + " --template " +
             platform::ShownValue(ScreenFileName.substr(Slash + 1)));
    return 1;
  }
  std::string Name, Problem;
  // The rule is applied to code page 437 text, as in CheckAnswers: one byte is one character
  // there, so é counts once.
  if (!AnswerTextToCp437(ScreenFileName, Name, Problem)) {
    Complain("screen file " + Shown + ": " + Problem);
    return 1;
  }
  if (const std::string Why = RefuseAnswer(Rule, Name); !Why.empty()) {
    Complain("screen file name " + Shown + " " + Why);
    return 1;
  }
  RunState State;
  // ScreenFileProblem takes the encoding and the name from the state, so both must be stored
  // before it is called.
  State.Settings = Settings;
  StoreAnswer(State, Rule, Name);
  std::vector<std::string> Lines;
  std::string Warning;
  if (const std::string Why = ScreenFileProblem(State, &Lines, &Warning); !Why.empty()) {
    Complain(platform::Cp437TextToUtf8(Why));
    return 1;
  }
  // Already UTF-8, unlike Why above, so it must not be converted again.
  if (!Warning.empty()) Complain(Warning);

  Out << "# Answers for GENFORM: fill them in, then run  genform --answers FILE\n"
         "# Every string is taken exactly as written, blanks and quotes included.\n";
  for (const QuestionRule& Question : WorkScreenQuestions()) {
    // Keys are found by the question's enum value, not by its place in the loop.
    const std::string& Key = AnswerKeys()[static_cast<size_t>(Question.Which)];
    Out << '\n'
        << RuleText(Question) << '\n'
        << Key << " = " << (Question.Which == Question::ScreenFile ? TomlString(ScreenFileName) : "\"\"") << '\n';
  }
  const std::vector<FieldSlot> Slots = FindFieldSlots(Lines);
  if (!Slots.empty())
    Out << "\n# One [[field]] per slot, in reading order: a name of at most " << MaxFieldNameLength
        << " characters, not\n# given to an earlier slot, and a picture no longer than the slot (empty: none).\n"
           "# The table --create-files makes types each field by its picture: 99999.99 is N with 2\n"
           "# decimals, @D a date, Y or L a logical, anything else text. type = \"C\", \"N\", \"L\" or \"D\"\n"
           "# (and decimals = n for N) says otherwise.\n";
  int Number = 0;
  for (const FieldSlot& Slot : Slots) {
    // Rows count from 1 and Lines from 0: a slot in row 5 shows Lines[4]. The type is what an
    // empty picture gives for this length, in keeping with the empty picture printed above it.
    Out << "\n# field " << ++Number << ": row " << Slot.Row << ", column " << Slot.Column << ", " << Slot.Length
        << " wide\n#   " << platform::Cp437TextToUtf8(Lines[static_cast<size_t>(Slot.Row - 1)])
        << "\n[[field]]\nname = \"\"\npicture = \"\"\n# type = \""
        << static_cast<char>(ShapeFromPicture("", Slot.Length).Type) << "\"  # from the picture\n";
  }
  PrintFormsTemplate(Slots, Out);
  return 0;
}

}  // namespace generator
