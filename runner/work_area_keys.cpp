/*
 * Turns the text of a key expression into a key definition and a function that gives the key of a
 * record. The expression is parsed once and tried on a blank record, whose result fixes the key's
 * type and, for text, usually its length. The function then evaluates that same tree on each
 * record it is handed, through a short-lived environment that sees one record. It keeps a plain
 * pointer to the table, so the table must stay alive and in place while the function is in use.
 */
#include "runner/work_area_keys.h"

#include <memory>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"
#include "platform/file_lookup.h"
#include "platform/pc.h"
#include "tables/table_errors.h"

namespace runner {

using language::LanguageError;
using values::Value;
using values::ValueType;

namespace {

// The names of a key expression: the fields of one record. A key is worked
// out over one table only, so its names are found once under the key's own
// stamp (Fields) and kept.
class RecordEnvironment : public language::Environment {
 public:
  RecordEnvironment(const tables::Table& Of, const tables::Record& Record, std::uint32_t Number,
                    language::NameStamp KeyFields)
      : Table(Of), Bytes(Record), RecordNumber(Number), Fields(KeyFields) {}

  std::optional<Value> NameValue(const std::string& Name) override {
    const int Field = Table.FieldIndex(Name);
    if (Field < 0) return std::nullopt;
    return Table.FieldValue(Bytes, Field);
  }
  std::optional<Value> MemoryValue(const std::string&) override { return std::nullopt; }
  std::optional<Value> AliasedValue(const std::string&, const std::string& Name) override { return NameValue(Name); }
  std::optional<Value> VariableValue(const language::Expression& E) override {
    // M-> asks for a memory variable, so it finds nothing here even when a field has that name.
    if (E.Alias == "M") return std::nullopt;
    language::NameBinding& Binding = E.Binding;
    // The binding lives in the expression node, so the search by name runs once per stamp. A name
    // that is no field is remembered too, as a negative place.
    if (Binding.Fields != Fields) {
      Binding.Field = Table.FieldIndex(E.Name);
      Binding.Fields = Fields;
    }
    if (Binding.Field < 0) return std::nullopt;
    return Table.FieldValue(Bytes, Binding.Field);
  }
  Value AskTable(language::TableQuery Query) override {
    switch (Query) {
      case language::TableQuery::RecordNumber: return Value::Numeric(RecordNumber);
      case language::TableQuery::RecordCount: return Value::Numeric(Table.RecordCount());
      case language::TableQuery::Deleted: return Value::Boolean(Bytes.Deleted());
      default: return Value::Boolean(false);
    }
  }
  bool ExactComparison() override { return false; }
  platform::TimeOfDay Now() override { return platform::Now(); }
  double FreeDiskSpace() override { return 0; }
  bool FileExists(const std::string& Name) override { return platform::FindFile(Name).has_value(); }

 private:
  const tables::Table& Table;
  // Held by reference: the environment must not outlive the call to KeyValue that makes it.
  const tables::Record& Bytes;
  std::uint32_t RecordNumber;
  language::NameStamp Fields;
};

Value KeyValue(const tables::Table& Table, const language::Expression& Key, language::NameStamp KeyFields,
               const tables::Record& Record, std::uint32_t Number) {
  RecordEnvironment Env(Table, Record, Number, KeyFields);
  return language::Evaluate(Key, Env);
}

}  // namespace

CompiledKey CompileKey(const tables::Table& Table, const std::string& KeyText, const std::string& IndexName,
                       int KnownLength) {
  const std::shared_ptr<const language::Expression> Key = language::ParseExpressionText(KeyText);
  const language::NameStamp KeyFields = language::NewNameStamp();
  // The blank record gets the number past the last one, as RECNO() has at the end of the file.
  const Value Blank = KeyValue(Table, *Key, KeyFields, Table.BlankRecord(), Table.RecordCount() + 1);
  CompiledKey Compiled;
  Compiled.Definition.Expression = KeyText;
  switch (Blank.Type) {
    case ValueType::Logical: throw LanguageError("Invalid index key: a logical key cannot be indexed: " + KeyText);
    case ValueType::Numeric:
    case ValueType::Date:
      // Dates share the numeric key type, so both have the fixed length 8.
      Compiled.Definition.Type = tables::KeyType::Numeric;
      Compiled.Definition.Length = 8;
      break;
    case ValueType::Character: {
      Compiled.Definition.Type = tables::KeyType::Character;
      // A NAME 20 wide gives 20 at once. TRIM(NAME) gives 0 on the blank record, and 5 when record
      // 1 holds SMITH.
      std::size_t Length = Blank.Text.size();
      if (Length == 0 && Table.RecordCount() > 0)
        Length = KeyValue(Table, *Key, KeyFields, Table.ReadRecord(1), 1).Text.size();
      if (Length == 0) Length = static_cast<std::size_t>(KnownLength);
      if (Length == 0) throw LanguageError("Invalid index key: the key is empty: " + KeyText);
      if (Length > 100) throw LanguageError("Invalid index key: a key is at most 100 characters long: " + KeyText);
      Compiled.Definition.Length = static_cast<int>(Length);
      break;
    }
  }
  // The lambda shares ownership of the parsed tree, which must outlast this call, and carries
  // KeyFields so that the places already found for the blank record still hold.
  const tables::Table* Of = &Table;
  const ValueType Type = Blank.Type;
  Compiled.Key = [Of, Key, KeyFields, Type, IndexName](const tables::Record& Record, std::uint32_t Number) {
    const Value V = KeyValue(*Of, *Key, KeyFields, Record, Number);
    // A key must keep its type from record to record (IIF can change it).
    if (V.Type != Type)
      throw LanguageError("Data type mismatch: the key of record " + std::to_string(Number) + " for " + IndexName +
                          " is of another type");
    return tables::KeyOfValue(V, IndexName);
  };
  return Compiled;
}

}  // namespace runner
