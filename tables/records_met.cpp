#include "tables/records_met.h"

#include <algorithm>

namespace tables {

void RecordsMet::Forget() {
  Few.clear();
  Many.clear();
}

bool RecordsMet::MetAgain(std::uint32_t Record, std::uint32_t Records) {
  if (Many.empty()) {
    if (std::find(Few.begin(), Few.end(), Record) != Few.end()) return true;
    Few.push_back(Record);
    if (Few.size() <= FewAtMost) return false;
    Many.assign(static_cast<std::size_t>(std::max(Records, Record)) + 1, false);
    for (const std::uint32_t Met : Few) Many[Met] = true;
    Few.clear();
    return false;
  }
  // A save in the walk may have added records since the bits were set up.
  if (Record >= Many.size()) Many.resize(static_cast<std::size_t>(Record) + 1, false);
  if (Many[Record]) return true;
  Many[Record] = true;
  return false;
}

}  // namespace tables
