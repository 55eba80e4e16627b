#include "runner/session.h"

#include <sys/statvfs.h>

#include "platform/file_lookup.h"
#include "platform/text_conversion.h"
#include "values/calendar.h"

namespace runner {

Session::Session(RunOptions Given) : Options(std::move(Given)) { values::UseDateStyle({}); }

std::shared_ptr<const language::Program> Session::LoadProgram(const std::string& FoundName) {
  // Makes an empty slot for a new name. If reading throws, the slot stays empty and the next call
  // tries again; once filled, later changes to the file are not seen.
  auto& Slot = Programs[FoundName];
  if (!Slot) Slot = language::ReadProgram(FoundName, Options.Encoding);
  return Slot;
}

std::optional<values::Value> Session::NameValue(const std::string& Name) {
  if (auto Field = Table.FieldValue(Name)) return Field;
  return MemoryValue(Name);
}

std::optional<values::Value> Session::MemoryValue(const std::string& Name) {
  if (const values::Value* V = Memory.Find(Name)) return *V;
  return std::nullopt;
}

std::optional<values::Value> Session::AliasedValue(const std::string& Alias, const std::string& Name) {
  if (Table.IsOpen() && Alias == Table.Alias()) return Table.FieldValue(Name);
  return std::nullopt;
}

// The same search as the three above, its findings kept in the expression:
// the field's place (or that there is none) while the table's shape stays,
// the variable while no name has changed its meaning. A name that is neither
// is searched for again each time, so that a variable made meanwhile is seen.
std::optional<values::Value> Session::VariableValue(const language::Expression& E) {
  language::NameBinding& Binding = E.Binding;
  if (E.Alias != "M") {
    if (Binding.Fields != Table.Shape()) {
      const bool OurAlias = E.Alias.empty() || (Table.IsOpen() && E.Alias == Table.Alias());
      Binding.Field = OurAlias ? Table.FieldIndex(E.Name) : -1;
      Binding.Fields = Table.Shape();
    }
    if (Binding.Field >= 0) return Table.FieldValue(Binding.Field);
    if (!E.Alias.empty()) return std::nullopt;
  }
  return BoundMemoryValue(E);
}

std::optional<values::Value> Session::BoundMemoryValue(const language::Expression& E) {
  language::NameBinding& Binding = E.Binding;
  if (Binding.Variables != Memory.Stamp() || !Binding.Variable) {
    Binding.Variable = Memory.Find(E.Name);
    Binding.Variables = Memory.Stamp();
  }
  if (!Binding.Variable) return std::nullopt;
  return *Binding.Variable;
}

values::Value Session::AskTable(language::TableQuery Query) {
  using language::TableQuery;
  using values::Value;
  switch (Query) {
    case TableQuery::Eof: return Value::Boolean(Table.AtEnd());
    case TableQuery::Bof: return Value::Boolean(Table.AtBeginning());
    case TableQuery::RecordNumber: return Value::Numeric(Table.RecordNumber());
    case TableQuery::RecordCount: return Value::Numeric(Table.RecordCount());
    case TableQuery::Found: return Value::Boolean(Table.Found());
    case TableQuery::Deleted: return Value::Boolean(Table.Deleted());
  }
  return Value::Boolean(false);
}

platform::TimeOfDay Session::Now() { return platform::Now(); }

double Session::FreeDiskSpace() {
  struct statvfs Disk {};
  // A failed query counts as no free space. The product is taken in double so that a large disk
  // cannot overflow an integer.
  if (statvfs(".", &Disk) != 0) return 0;
  return static_cast<double>(Disk.f_bavail) * static_cast<double>(Disk.f_frsize);
}

bool Session::FileExists(const std::string& Name) { return platform::FindFile(Name).has_value(); }

}  // namespace runner
