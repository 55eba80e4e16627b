// What an expression needs from the running system: the values of names, the
// state of the table, the settings that change a comparison, the clock and
// the disk. The runner provides it; tests provide a small one.
#pragma once

#include <optional>
#include <string>

#include "language/value_names.h"
#include "platform/pc.h"

namespace language {

struct Expression;

// The table functions, answered by the open work area.
enum class TableQuery { Eof, Bof, RecordNumber, RecordCount, Found, Deleted };

class Environment {
 public:
  virtual ~Environment() = default;
  // Names come upper-cased. An unqualified name: the field of the open table
  // first, then the memory variable; nothing when neither exists.
  virtual std::optional<Value> NameValue(const std::string& Name) = 0;
  // M->Name: the memory variable only.
  virtual std::optional<Value> MemoryValue(const std::string& Name) = 0;
  // Alias->Name for any other alias: a field of the table open under that alias.
  virtual std::optional<Value> AliasedValue(const std::string& Alias, const std::string& Name) = 0;
  // A Variable expression's value, found as the three above say by its
  // alias. An environment that knows when its names change meaning may keep
  // in E.Binding where it found the name, and look there the next time.
  virtual std::optional<Value> VariableValue(const Expression& E);
  virtual Value AskTable(TableQuery Query) = 0;
  // SET EXACT: whether "=" of two strings needs them to be equal instead of
  // the right one being a prefix of the left.
  virtual bool ExactComparison() = 0;
  virtual platform::TimeOfDay Now() = 0;
  // Free bytes of the current file system for an unprivileged user.
  virtual double FreeDiskSpace() = 0;
  // Whether the file exists, found as every file a program names is.
  virtual bool FileExists(const std::string& Name) = 0;
};

}  // namespace language
