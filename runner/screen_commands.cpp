#include "runner/screen_commands.h"

#include "language/errors.h"
#include "language/evaluator.h"
#include "platform/pc.h"

namespace runner {

using language::Command;
using language::LanguageError;
using language::Verb;

namespace {

[[noreturn]] void NotYet() { throw LanguageError("screen commands are not available in this build"); }

double Seconds(Session& S, const Command& C) {
  const language::Value V = language::Evaluate(*C.Values[0], S);
  if (V.Type != language::ValueType::Numeric) throw LanguageError("Data type mismatch: SLEEP needs a number");
  return V.Number;
}

}  // namespace

void RunScreenCommand(Session& S, const Command& C) {
  switch (C.Kind) {
    case Verb::Sleep: {
      const double Wait = Seconds(S, C);
      if (Wait > 0) platform::Wait(Wait);
      return;
    }
    case Verb::Clear:
      if (C.Option == "TYPEAHEAD") {
        platform::Pc().Keys.clear();
        return;
      }
      NotYet();
    default: NotYet();
  }
}

void RunScreenSetting(Session& S, const Command& C) {
  const std::string& What = C.Names[0];
  const bool On = C.Option == "ON";
  if (What == "BELL")
    S.Set.Bell = On;
  else if (What == "CONSOLE")
    S.Set.Console = On;
  else if (What == "CONFIRM")
    S.Set.Confirm = On;
  else if (What == "COLOR" && !ApplyColourText(C.RawText, S.Set))
    throw LanguageError("Not a colour: " + C.RawText);
}

void ClearScreenState(Session&) {}

}  // namespace runner
