#include "runner/work_area.h"

namespace runner {

std::optional<language::Value> WorkArea::FieldValue(const std::string&) const { return std::nullopt; }

}  // namespace runner
