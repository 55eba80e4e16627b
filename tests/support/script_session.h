// Test helpers: a fresh program start on the script backend, keys scripted
// for it, and a scratch directory that a test works in.
#pragma once

#include <string>
#include <vector>

#include "platform/scan_codes.h"
#include "platform/script_backend.h"

namespace testing_support {

// Installs a new script backend and puts every layer back to program start.
// Keys are scripted through Script(); the screen is read through it too.
class ScriptSession {
 public:
  ScriptSession();
  ~ScriptSession();
  platform::ScriptBackend& Script() { return Backend; }

 private:
  platform::ScriptBackend Backend;
};

// Text pieces are typed a byte at a time; a character 0 plus scan code is one key.
void ScriptKeys(platform::ScriptBackend& Script, const std::vector<std::string>& Keys);

// Creates a fresh temporary directory, makes it current, and removes it with
// everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return Dir; }
  // Writes a file with exactly these bytes.
  void WriteFile(const std::string& Name, const std::string& Bytes) const;
  // The file's bytes; empty when it does not exist.
  std::string ReadFile(const std::string& Name) const;
  bool Exists(const std::string& Name) const;

 private:
  std::string Dir;
  std::string PreviousDir;
};

}  // namespace testing_support
