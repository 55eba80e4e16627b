// The checks and conversions of every answer GENFORM takes, shared by the
// work screen and the field dialog (typed answers) and the answers file of
// a batch run, so that both accept exactly the same answers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "generator/run_state.h"

namespace generator {

// The eight questions of the work screen, in the order they are asked.
enum class Question { Author, ScreenFile, Database, ReportForm, LabelForm, IndexKey, SearchPrompt, SystemTitle };

struct QuestionRule {
  Question Which;
  std::string Prompt;
  int Row;
  int MaxLength;
  bool LongEntry;   // an entry area as wide as MaxLength instead of at most 40
  bool UpperCased;  // stored upper-cased; otherwise as typed
  bool MayBeEmpty;
  int MinLength;       // 0 when any length will do
  std::string Ending;  // what the upper-cased answer must end in; empty for anything
};

const std::array<QuestionRule, 8>& WorkScreenQuestions();
const QuestionRule& RuleOf(Question Which);

// Why the answer is refused, as words after the answer's name ("is
// empty"); empty when it is taken. The field editor never lets an answer
// grow past its maximum length; an answer given as text may, and is refused.
std::string RefuseAnswer(const QuestionRule& Rule, const std::string& Answer);

// Keeps the answer in the run state, upper-cased or as typed as its rule
// says; the screen file name is also kept as typed, for the look-up, and
// gives the system prefix.
void StoreAnswer(RunState& State, const QuestionRule& Rule, const std::string& Answer);

// Field names are upper-cased and at most this long; a picture is at most as
// long as its slot.
constexpr int MaxFieldNameLength = 10;

enum class NameVerdict { Taken, Empty, TooLong, AlreadyGiven };

// The verdict on a field name (already upper-cased) for slot FieldNumber,
// against the names given to slots 1 to FieldNumber - 1 (EarlierNames may
// hold more). EarlierSlot is the slot that already has the name.
NameVerdict CheckFieldName(const std::string& Name, const std::vector<std::string>& EarlierNames, int FieldNumber,
                           int& EarlierSlot);

// Why a picture does not fit its slot of Length; empty when it does.
std::string RefusePicture(const std::string& Picture, int Length);

}  // namespace generator
