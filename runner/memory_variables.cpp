/*
 * Keeps variables in a stack of frames, one for each running program, with public ones in a map of
 * their own. Find and Assign search from the newest frame down and then the public map, so the
 * nearest name wins. Making or releasing a variable calls Changed, whose new stamp tells holders
 * of Find's pointers to look again.
 */
#include "runner/memory_variables.h"

#include "language/errors.h"

namespace runner {

void MemoryVariables::CheckRoomForOneMore() const {
  std::size_t Count = Publics.size();
  for (const Frame& F : Frames) Count += F.size();
  if (Count >= MemoryVariableLimit) throw language::LanguageError("Out of memory variable slots (at most 2,048)");
}

const values::Value* MemoryVariables::Find(const std::string& Name) const {
  for (auto It = Frames.rbegin(); It != Frames.rend(); ++It) {
    const auto Found = It->find(Name);
    // A declared name without a value ends the search with null, so a caller's variable of that
    // name stays hidden.
    if (Found != It->end()) return Found->second ? &*Found->second : nullptr;
  }
  const auto Public = Publics.find(Name);
  return Public == Publics.end() ? nullptr : &Public->second;
}

void MemoryVariables::Assign(const std::string& Name, values::Value V) {
  for (auto It = Frames.rbegin(); It != Frames.rend(); ++It) {
    const auto Found = It->find(Name);
    if (Found != It->end()) {
      Found->second = std::move(V);
      return;
    }
  }
  if (const auto Public = Publics.find(Name); Public != Publics.end()) {
    Public->second = std::move(V);
    return;
  }
  // Must come before operator[], which would already have added the entry when the limit throws.
  CheckRoomForOneMore();
  Frames.back()[Name] = std::move(V);
  Changed();
}

void MemoryVariables::CreatePrivate(const std::string& Name, values::Value V) {
  Frame& Current = Frames.back();
  if (Current.find(Name) == Current.end()) {
    CheckRoomForOneMore();
    Changed();
  }
  Current[Name] = std::move(V);
}

void MemoryVariables::DeclarePrivate(const std::string& Name) {
  Frame& Current = Frames.back();
  if (Current.find(Name) != Current.end()) return;
  CheckRoomForOneMore();
  Current[Name] = std::nullopt;
  Changed();
}

void MemoryVariables::DeclarePublic(const std::string& Name) {
  if (Publics.find(Name) != Publics.end()) return;
  CheckRoomForOneMore();
  Publics[Name] = values::Value::Boolean(false);
  Changed();
}

void MemoryVariables::Release(const std::string& Name) {
  Changed();
  // Only the nearest variable goes; one it was hiding is seen again.
  for (auto It = Frames.rbegin(); It != Frames.rend(); ++It)
    if (It->erase(Name)) return;
  Publics.erase(Name);
}

void MemoryVariables::ReleaseProgramVariables() {
  Frames.back().clear();
  Changed();
}

void MemoryVariables::ReleaseEverything() {
  Changed();
  for (Frame& F : Frames) F.clear();
  Publics.clear();
}

}  // namespace runner
