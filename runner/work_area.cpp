#include "runner/work_area.h"

#include "language/errors.h"

namespace runner {

std::optional<language::Value> WorkArea::FieldValue(const std::string&) const { return std::nullopt; }

void WorkArea::AssignField(const std::string& Name, const language::Value&) {
  throw language::LanguageError("No database is in use: " + Name);
}

}  // namespace runner
