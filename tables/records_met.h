// The records one walk of an index has met. Its order check catches an entry
// met again right after itself, but among equal keys the entries stand in the
// order they were added, not by record number, so a damaged body can hold a
// record twice further apart in such a run; only a memory of the walk sees it.
#pragma once

#include <cstdint>
#include <vector>

namespace tables {

class RecordsMet {
 public:
  // Forgets every record: a new walk begins.
  void Forget();
  // Says whether the walk met Record before, and remembers it. Records is
  // the table's count, which bounds every record number a walk is given.
  bool MetAgain(std::uint32_t Record, std::uint32_t Records);

 private:
  // A short walk (a SEEK and a step or two, as a program's search makes)
  // keeps its records in a list; a longer one in one bit a record, set up
  // once the list is full, so that neither costs more than its walk.
  static constexpr std::size_t FewAtMost = 64;
  std::vector<std::uint32_t> Few;
  std::vector<bool> Many;
};

}  // namespace tables
