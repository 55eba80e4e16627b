// A few records in memory, an evaluator that knows their field names and
// string literals, and a sink that keeps what is printed: what the printing
// needs of a table and an expression language, and no more.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/print_sink.h"
#include "values/value.h"

namespace forms_testing {

using Record = std::map<std::string, values::Value>;

// The evaluator's own failure, which the printing must hand on untouched.
struct UnknownName : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline values::Value Text(const std::string& Bytes) { return values::Value::Character(Bytes); }
inline values::Value Number(double N, int Decimals = -1) { return values::Value::Numeric(N, Decimals); }
inline values::Value Flag(bool B) { return values::Value::Boolean(B); }

class FakeTable {
 public:
  explicit FakeTable(std::vector<Record> Rows) : Records(std::move(Rows)) {}

  forms::RecordWalk Walk() {
    Current = -1;
    return [this] { return ++Current < static_cast<int>(Records.size()); };
  }

  forms::Evaluator Evaluate() {
    return [this](const std::string& Expression) {
      std::string Name = Expression;
      while (!Name.empty() && Name.front() == ' ') Name.erase(0, 1);
      while (!Name.empty() && Name.back() == ' ') Name.pop_back();
      if (Name.size() >= 2 && Name.front() == '"' && Name.back() == '"') return Text(Name.substr(1, Name.size() - 2));
      if (Current < 0 || Current >= static_cast<int>(Records.size())) throw UnknownName("no record: " + Name);
      const auto Found = Records[static_cast<std::size_t>(Current)].find(Name);
      if (Found == Records[static_cast<std::size_t>(Current)].end()) throw UnknownName("VARIABLE NOT FOUND: " + Name);
      return Found->second;
    };
  }

 private:
  std::vector<Record> Records;
  int Current = -1;
};

// Lines as printed; a form feed is the entry "\f".
struct CollectingSink : forms::PrintSink {
  void WriteLine(const std::string& Line) override { Lines.push_back(Line); }
  void FormFeed() override { Lines.push_back("\f"); }
  std::vector<std::string> Lines;
};

}  // namespace forms_testing
