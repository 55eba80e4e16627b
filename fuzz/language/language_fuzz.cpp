// A program file's bytes, read as genrun reads a program (the first byte
// chooses the encoding): every line becomes a command or a reason why it
// cannot run, the blocks are matched with every jump inside the program,
// and every expression the commands hold is worked out against a small
// environment, as are the whole text taken as one expression and each line
// after macro substitution. Nothing may crash, hang or overflow the stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "language/program.h"
#include "language/source_reader.h"

namespace {

class FuzzEnvironment : public language::Environment {
 public:
  std::optional<values::Value> NameValue(const std::string& Name) override {
    if (Name == "LASTNAME") return values::Value::Character("SMITH     ");
    return MemoryValue(Name);
  }
  std::optional<values::Value> MemoryValue(const std::string& Name) override {
    if (Name == "N") return values::Value::Numeric(7);
    if (Name == "D") return values::Value::Date(2447296);
    if (Name == "L") return values::Value::Boolean(true);
    if (Name == "T" || Name == "NEWINDEX") return values::Value::Character("LASTNAME + \"&T\"");
    return std::nullopt;
  }
  std::optional<values::Value> AliasedValue(const std::string&, const std::string& Name) override {
    return NameValue(Name);
  }
  values::Value AskTable(language::TableQuery) override { return values::Value::Boolean(false); }
  bool ExactComparison() override { return false; }
  platform::TimeOfDay Now() override { return {1988, 5, 14, 9, 30, 0}; }
  double FreeDiskSpace() override { return 1e9; }
  bool FileExists(const std::string&) override { return false; }
};

void Try(const language::ExpressionPtr& E, FuzzEnvironment& Env) {
  if (!E) return;
  try {
    const values::Value V = language::Evaluate(*E, Env);
    if (V.Type == values::ValueType::Character && V.Text.size() > language::MaxStringLength) std::abort();
  } catch (const language::LanguageError&) {
  }
}

bool IsBlockWord(language::Verb Kind) {
  using language::Verb;
  return Kind == Verb::If || Kind == Verb::Else || Kind == Verb::DoWhile || Kind == Verb::EndDo || Kind == Verb::Exit ||
         Kind == Verb::Loop || Kind == Verb::DoCase || Kind == Verb::Case || Kind == Verb::Otherwise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  using platform::TextEncoding;
  const TextEncoding Encodings[] = {TextEncoding::Auto, TextEncoding::Utf8, TextEncoding::Cp437};
  const std::string Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const auto Program = language::ReadProgramBytes(Bytes, "FUZZ.PRG", Encodings[Data[0] % 3]);
  FuzzEnvironment Env;
  const int Count = static_cast<int>(Program->Commands.size());
  for (const language::Command& C : Program->Commands) {
    if (language::CanRun(C) && IsBlockWord(C.Kind) && (C.Jump < 0 || C.Jump >= Count)) std::abort();
    if (C.Kind == language::Verb::Broken && C.Problem.empty() && !C.Deferred) std::abort();
    for (int Case : C.Cases)
      if (Case < 0 || Case >= Count) std::abort();
    Try(C.Condition, Env);
    for (const auto& Value : C.Values) Try(Value, Env);
    Try(C.At.Say, Env);
    Try(C.At.Valid, Env);
    if (C.Deferred) {
      const std::string Text = language::SubstituteMacros(C.Text, [&Env](const std::string& Name) {
        auto V = Env.MemoryValue(Name);
        return V && V->Type == values::ValueType::Character ? std::optional<std::string>(V->Text) : std::nullopt;
      });
      const language::Command Now = language::ParseCommandNow(Text, C.Line);
      Try(Now.Condition, Env);
    }
  }
  try {
    Try(language::ParseExpressionText(Bytes), Env);
  } catch (const language::LanguageError&) {
  }
  return 0;
}
