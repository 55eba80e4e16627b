/*
 * Checks an expression by actually running it: the text is parsed and then evaluated over a
 * made-up record with blank fields, and an error of the language becomes the problem text.
 * FormFieldsOf supplies the field shapes that record is built from. The value found is also handed
 * back, so that callers can learn its type and size without any real table.
 */
#include "generator/field_expressions.h"

#include <optional>

#include "language/environment.h"
#include "language/errors.h"
#include "language/evaluator.h"
#include "language/expression_parser.h"

namespace generator {

namespace {

// A record of the table with every field blank, and nothing else: no memory
// variable, no other table, no file.
class BlankRecord : public language::Environment {
 public:
  // Only a reference is kept, so the field list must outlive the record.
  explicit BlankRecord(const std::vector<forms::FormField>& TableFields) : Fields(TableFields) {}

  // The comparison is exact, and a name that is no field yields no value.
  std::optional<values::Value> NameValue(const std::string& Name) override {
    for (const forms::FormField& Field : Fields)
      if (Field.Name == Name) return BlankValue(Field);
    return std::nullopt;
  }
  std::optional<values::Value> MemoryValue(const std::string&) override { return std::nullopt; }
  std::optional<values::Value> AliasedValue(const std::string&, const std::string&) override { return std::nullopt; }
  values::Value AskTable(language::TableQuery Query) override {
    switch (Query) {
      case language::TableQuery::RecordNumber:
      case language::TableQuery::RecordCount: return values::Value::Numeric(1);
      default: return values::Value::Boolean(false);
    }
  }
  bool ExactComparison() override { return false; }
  // A fixed moment keeps the outcome of a check the same whatever day it is run.
  platform::TimeOfDay Now() override { return {2000, 1, 1, 0, 0, 0}; }
  double FreeDiskSpace() override { return 0; }
  bool FileExists(const std::string&) override { return false; }

 private:
  // Numeric fields are 1 and not 0, so an expression that divides by a field does not divide by
  // zero here. Character fields are blanks of the full width, because a column's width is measured
  // from the resulting text: a field 20 wide gives 20 blanks.
  static values::Value BlankValue(const forms::FormField& Field) {
    switch (Field.Type) {
      case values::ValueType::Numeric: return values::Value::Numeric(1, Field.Decimals);
      case values::ValueType::Logical: return values::Value::Boolean(false);
      case values::ValueType::Date: return values::Value::Date(0);
      case values::ValueType::Character: break;
    }
    return values::Value::Character(std::string(static_cast<size_t>(std::max(Field.Width, 0)), ' '));
  }

  const std::vector<forms::FormField>& Fields;
};

// A memo field counts as character here, as the value types have none for it.
values::ValueType ValueTypeOf(tables::FieldType Type) {
  switch (Type) {
    case tables::FieldType::Numeric: return values::ValueType::Numeric;
    case tables::FieldType::Logical: return values::ValueType::Logical;
    case tables::FieldType::Date: return values::ValueType::Date;
    case tables::FieldType::Character:
    case tables::FieldType::Memo: break;
  }
  return values::ValueType::Character;
}

}  // namespace

std::vector<forms::FormField> FormFieldsOf(const std::vector<FieldEntry>& Fields) {
  std::vector<forms::FormField> Shapes;
  for (const FieldEntry& Entry : Fields) {
    forms::FormField Shape;
    Shape.Name = Entry.FieldName;
    // A shape without a width of its own falls back on the length of the slot on the screen.
    Shape.Width = Entry.Shape.Width > 0 ? Entry.Shape.Width : Entry.FieldLength;
    Shape.Type = ValueTypeOf(Entry.Shape.Type);
    Shape.Decimals = Entry.Shape.Decimals;
    Shape.Row = Entry.Row;
    Shapes.push_back(Shape);
  }
  return Shapes;
}

// Parsing alone would miss an unknown name, which is looked up only during evaluation. Result is
// written only on success, and exceptions other than LanguageError are not caught.
std::string ExpressionProblem(const std::string& Text, const std::vector<forms::FormField>& Fields,
                              values::Value* Result) {
  try {
    const language::ExpressionPtr Parsed = language::ParseExpressionText(Text);
    BlankRecord Record(Fields);
    const values::Value Value = language::Evaluate(*Parsed, Record);
    if (Result) *Result = Value;
    return "";
  } catch (const language::LanguageError& Error) {
    return Error.what();
  }
}

}  // namespace generator
