// A small environment for expression tests: memory variables in a map, a
// table with a few fields, a fixed clock and disk.
#pragma once

#include <map>
#include <string>

#include "language/environment.h"

namespace language_test {

// Answers an expression's questions from public maps and flags that a test fills in before
// evaluating. Names are looked up exactly as given, and an unknown one yields an empty optional
// instead of an error. The clock, disk space, record numbers and the one existing file are
// constants, so results do not depend on the machine.
class TestEnvironment : public language::Environment {
 public:
  std::map<std::string, values::Value> Memory;
  std::map<std::string, values::Value> Fields;
  bool Exact = false;
  bool AtEof = true;

  std::optional<values::Value> NameValue(const std::string& Name) override {
    // Fields are searched first, so a field hides a memory variable of the same name.
    if (auto F = Fields.find(Name); F != Fields.end()) return F->second;
    return MemoryValue(Name);
  }
  std::optional<values::Value> MemoryValue(const std::string& Name) override {
    if (auto M = Memory.find(Name); M != Memory.end()) return M->second;
    return std::nullopt;
  }
  std::optional<values::Value> AliasedValue(const std::string& Alias, const std::string& Name) override {
    // CLIENTS is the only alias known, and Memory is not searched for it.
    if (Alias != "CLIENTS") return std::nullopt;
    if (auto F = Fields.find(Name); F != Fields.end()) return F->second;
    return std::nullopt;
  }
  values::Value AskTable(language::TableQuery Query) override {
    switch (Query) {
      case language::TableQuery::Eof: return values::Value::Boolean(AtEof);
      case language::TableQuery::RecordNumber: return values::Value::Numeric(3);
      case language::TableQuery::RecordCount: return values::Value::Numeric(7);
      default: return values::Value::Boolean(false);
    }
  }
  bool ExactComparison() override { return Exact; }
  platform::TimeOfDay Now() override { return {1988, 5, 14, 9, 30, 5}; }
  double FreeDiskSpace() override { return 1e6; }
  bool FileExists(const std::string& Name) override { return Name == "CLIENTS.NDX"; }
};

}  // namespace language_test
