// Memory variables and their scope. A variable belongs to the program that
// created it (STORE, =) and is seen by that program and every program it
// calls; it is released when its program returns. PRIVATE hides a caller's
// variable of the same name until this program returns; PUBLIC makes one
// that lives until it is released or CLEAR ALL.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "language/name_binding.h"
#include "values/value.h"

namespace runner {

// At most this many variables live at once, in every program's frame and
// the public ones together: far above what a real program holds (dBASE
// allowed 256), and low enough that a loop making names by macro cannot take
// all the machine's memory (each value may hold 65,535 bytes).
inline constexpr std::size_t MemoryVariableLimit = 2048;

class MemoryVariables {
 public:
  MemoryVariables() { Frames.emplace_back(); }
  // A copy would hold the same stamp over variables at other addresses.
  MemoryVariables(const MemoryVariables&) = delete;
  MemoryVariables& operator=(const MemoryVariables&) = delete;
  MemoryVariables(MemoryVariables&&) = default;
  MemoryVariables& operator=(MemoryVariables&&) = default;

  // A program starts and returns. (A new frame may move the others, and
  // what Find gave with them.)
  void EnterProgram() {
    Frames.emplace_back();
    Changed();
  }
  void LeaveProgram() {
    if (Frames.size() > 1) Frames.pop_back();
    Changed();
  }

  // Names are upper-cased. Nothing when no such variable is seen.
  const values::Value* Find(const std::string& Name) const;
  // The variable seen by that name takes the value; with none, a new one of
  // the running program. Making a variable past MemoryVariableLimit throws
  // LanguageError, and nothing changes.
  void Assign(const std::string& Name, values::Value V);
  // A new variable of the running program whatever callers have (STORE
  // AUTOMEM's missing ones, PRIVATE then assigned).
  void CreatePrivate(const std::string& Name, values::Value V);
  void DeclarePrivate(const std::string& Name);
  void DeclarePublic(const std::string& Name);
  void Release(const std::string& Name);
  void ReleaseProgramVariables();  // RELEASE ALL: the running program's
  void ReleaseEverything();        // CLEAR ALL

  // New whenever a name may come to mean another variable or none, or what
  // Find gave may have moved: a variable made, hidden or released, a program
  // starting or returning. Assigning to a variable that is seen already
  // keeps the stamp, and what Find gave for it stays where it was.
  language::NameStamp Stamp() const { return NamesStamp; }

 private:
  // A declared PRIVATE name has no value until it is assigned.
  using Frame = std::map<std::string, std::optional<values::Value>>;
  std::vector<Frame> Frames;
  std::map<std::string, values::Value> Publics;
  language::NameStamp NamesStamp = language::NewNameStamp();
  void Changed() { NamesStamp = language::NewNameStamp(); }
  // Throws when one more variable would pass the limit.
  void CheckRoomForOneMore() const;
};

}  // namespace runner
