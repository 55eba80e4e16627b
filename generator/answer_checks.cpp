/*
 * Keeps one rule per work screen question and judges or stores an answer by it. RefuseAnswer only
 * returns words and StoreAnswer checks nothing, so a caller refuses first and stores afterwards.
 * Field names and pictures are judged apart from the rules, against the names of earlier slots and
 * the width of the slot.
 */
#include "generator/answer_checks.h"

#include <algorithm>
#include <stdexcept>

#include "generator/upper_case.h"

namespace generator {

namespace {

std::string Characters(size_t Count) { return std::to_string(Count) + (Count == 1 ? " character" : " characters"); }

// The sizes are compared first: with a text shorter than the ending, the unsigned subtraction
// would wrap and compare would throw.
bool EndsWith(const std::string& Text, const std::string& Ending) {
  return Text.size() >= Ending.size() && Text.compare(Text.size() - Ending.size(), Ending.size(), Ending) == 0;
}

}  // namespace

const std::array<QuestionRule, 8>& WorkScreenQuestions() {
  // The rows stand in the order of the Question enumerators, because RuleOf uses the enumerator's
  // value as the index; a new question needs its row at the same place.
  static const std::array<QuestionRule, 8> Rules = {{
      {Question::Author, "Your Name ", 5, 25, false, false, false, 0, ""},
      {Question::ScreenFile, "Screen File Name with extension ", 7, 12, false, true, false, 9, ""},
      {Question::Database, "Database to use - without extension ", 9, 8, false, true, false, 0, ""},
      {Question::ReportForm, "Report Form - with extension ", 11, 12, false, true, false, 0, ".FRM"},
      {Question::LabelForm, "Label Form - with extension ", 13, 12, false, true, false, 0, ".LBL"},
      {Question::IndexKey, "Index on ", 15, 10, false, true, false, 0, ""},
      {Question::SearchPrompt, "Prompt for Search ", 17, 60, true, false, false, 0, ""},
      {Question::SystemTitle, "System Title ", 19, 60, true, false, true, 0, ""},
  }};
  return Rules;
}

const QuestionRule& RuleOf(Question Which) { return WorkScreenQuestions()[static_cast<size_t>(Which)]; }

std::string RefuseAnswer(const QuestionRule& Rule, const std::string& Answer) {
  if (Answer.size() > static_cast<size_t>(Rule.MaxLength))
    return "has " + Characters(Answer.size()) + ", at most " + std::to_string(Rule.MaxLength) + " can be given";
  // Tested before the minimum length, so that an empty screen file name is refused as empty and
  // not as having 0 characters.
  if (Answer.empty() && !Rule.MayBeEmpty) return "is empty";
  if (Answer.size() < static_cast<size_t>(Rule.MinLength))
    return "has " + Characters(Answer.size()) + ", at least " + std::to_string(Rule.MinLength) + " are needed";
  // Only a copy is upper-cased here, so client.frm meets the ending .FRM.
  if (!Rule.Ending.empty() && !EndsWith(UpperCaseAnswer(Answer), Rule.Ending)) return "does not end in " + Rule.Ending;
  return "";
}

void StoreAnswer(RunState& State, const QuestionRule& Rule, const std::string& Answer) {
  const std::string Kept = Rule.UpperCased ? UpperCaseAnswer(Answer) : Answer;
  switch (Rule.Which) {
    case Question::Author: State.AuthorName = Kept; break;
    case Question::ScreenFile:
      State.TypedScreenFileName = Answer;
      State.ScreenFileName = Kept;
      // A name shorter than four characters is taken whole; CLIENTS.ASC gives CLIE.
      State.SystemPrefix = Kept.substr(0, 4);
      break;
    case Question::Database: State.DatabaseName = Kept; break;
    case Question::ReportForm: State.ReportFormName = Kept; break;
    case Question::LabelForm: State.LabelFormName = Kept; break;
    case Question::IndexKey: State.IndexKey = Kept; break;
    case Question::SearchPrompt: State.SearchPrompt = Kept; break;
    case Question::SystemTitle: State.SystemTitle = Kept; break;
  }
}

NameVerdict CheckFieldName(const std::string& Name, const std::vector<std::string>& EarlierNames, int FieldNumber,
                           int& EarlierSlot) {
  EarlierSlot = 0;
  if (Name.empty()) return NameVerdict::Empty;
  if (Name.size() > static_cast<size_t>(MaxFieldNameLength)) return NameVerdict::TooLong;
  // Names from this slot onwards are left out, so a slot answered again does not clash with its
  // own old name: for slot 3 with five names held, two are searched. FieldNumber counts from 1.
  const auto Earlier = EarlierNames.begin() + std::min<long>(FieldNumber - 1, static_cast<long>(EarlierNames.size()));
  const auto Found = std::find(EarlierNames.begin(), Earlier, Name);
  if (Found == Earlier) return NameVerdict::Taken;
  EarlierSlot = static_cast<int>(Found - EarlierNames.begin()) + 1;
  return NameVerdict::AlreadyGiven;
}

std::string RefusePicture(const std::string& Picture, int Length) {
  if (Picture.size() <= static_cast<size_t>(Length)) return "";
  return "picture has " + Characters(Picture.size()) + ", the slot is " + std::to_string(Length) + " wide";
}

}  // namespace generator
